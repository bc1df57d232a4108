#pragma once
// A length-keeping scrambling of the characters 32 to 127, used for texts that should not be
// readable at a glance in the program file (not a protection of secrets).

#include <string>

namespace morvel {

void ScrambleText(std::string& text);
void UnscrambleText(std::string& text);

}  // namespace morvel
