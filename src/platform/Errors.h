#pragma once
// Error kinds shared by every layer. Platform errors carry a message for the user's error box;
// the silent-abort error unwinds to the user-interface loop and is dropped there without a word.

#include <stdexcept>
#include <string>

namespace morvel {

class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SilentAbortError : public std::exception {
public:
    const char* what() const noexcept override { return "operation aborted"; }
};

}  // namespace morvel
