/*
 * Implements the name order with byte weights. Compare walks two names byte by byte by weight,
 * optionally skipping hyphens and apostrophes. CompareNames runs the skipping pass first and uses
 * the full pass only to break ties. The case helpers change ASCII letters only.
 */
#include "platform/NameOrder.h"

#include <string>

namespace morvel {

namespace {

// Sort weight of one byte: white space and punctuation first, then digits, then letters without
// regard to case, then bytes above 127 in their code order.
int Weight(unsigned char c) noexcept {
    if (c >= 'a' && c <= 'z') {
        c = static_cast<unsigned char>(c - 'a' + 'A');
    }
    if (c >= 'A' && c <= 'Z') {
        // The ranges stack, so any letter outweighs any digit and any digit outweighs punctuation:
        // 'a' becomes 'A' and weighs 0x341, '9' weighs 0x239, and a space weighs 0x120.
        return 0x300 + c;
    }
    if (c >= '0' && c <= '9') {
        return 0x200 + c;
    }
    if (c >= 128) {
        return 0x400 + c;
    }
    return 0x100 + c;
}

int Compare(std::string_view a, std::string_view b, bool skipHyphens) noexcept {
    std::size_t i = 0;
    std::size_t j = 0;
    for (;;) {
        if (skipHyphens) {
            while (i < a.size() && (a[i] == '-' || a[i] == '\'')) ++i;
            while (j < b.size() && (b[j] == '-' || b[j] == '\'')) ++j;
        }
        if (i == a.size() || j == b.size()) {
            // When a name runs out, the shorter sorts first and the result is -1, 0 or 1, so "ab"
            // comes before "abc".
            return (i == a.size() ? 0 : 1) - (j == b.size() ? 0 : 1);
        }
        const int d = Weight(static_cast<unsigned char>(a[i])) - Weight(static_cast<unsigned char>(b[j]));
        if (d != 0) {
            return d;
        }
        ++i;
        ++j;
    }
}

}  // namespace

int CompareNames(std::string_view a, std::string_view b) noexcept {
    const int first = Compare(a, b, true);
    // "co-op" and "coop" tie in the first pass; in the second, '-' (0x12D) against 'o' (0x34F)
    // puts "co-op" first.
    return first != 0 ? first : Compare(a, b, false);
}

std::string AsciiUpper(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

std::string AsciiLower(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        // Subtracting 32 maps ASCII lower case to upper case; bytes above 127 are compared as they
        // are.
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

}  // namespace morvel
