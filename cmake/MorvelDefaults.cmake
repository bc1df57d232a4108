# Compiler settings every target of ours shares: C++20, full warnings, and warnings as errors
# for our own code.
function(morvel_defaults target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
