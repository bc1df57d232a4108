# Compiler settings every target of ours shares: C++20, full warnings, and warnings as errors
# for our own code (MORVEL_WERROR, off for the clang fuzz build whose warning set differs).
option(MORVEL_WERROR "Treat warnings in our code as errors" ON)

function(morvel_defaults target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    # Designated initialisers may leave members at their defaults.
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
    if(MORVEL_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
