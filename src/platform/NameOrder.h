#pragma once
// The order of every sorted name list (languages, attributes): case-insensitive, hyphens and
// apostrophes skipped in a first pass, spaces and punctuation before digits, digits before letters.

#include <string>
#include <string_view>

namespace morvel {

// Negative, zero or positive, like strcmp. Zero means "the same name" for duplicate checks.
int CompareNames(std::string_view a, std::string_view b) noexcept;

struct NameLess {
    bool operator()(std::string_view a, std::string_view b) const noexcept { return CompareNames(a, b) < 0; }
};

// ASCII upper/lower case of a byte string; other bytes are kept.
std::string AsciiUpper(std::string_view text);
std::string AsciiLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept;

}  // namespace morvel
