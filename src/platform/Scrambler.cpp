/*
 * Scrambles and unscrambles text in place with one routine that walks the string and replaces each
 * character from 32 to 127 by another in that range. It uses a fixed permutation XORed with a
 * running key. The key starts at the text's length and takes in each scrambled code, so both
 * directions build the same key and leave all other bytes untouched.
 */
#include "platform/Scrambler.h"

#include <array>
#include <cstdint>

namespace morvel {

namespace {

// A fixed permutation of 0..95 (37 is prime to 96) and its inverse.
struct Tables {
    std::array<std::uint8_t, 96> forward{};
    std::array<std::uint8_t, 96> inverse{};
    constexpr Tables() {
        for (int i = 0; i < 96; ++i) {
            forward[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((i * 37 + 11) % 96);
        }
        for (int i = 0; i < 96; ++i) inverse[forward[static_cast<std::size_t>(i)]] = static_cast<std::uint8_t>(i);
    }
};
constexpr Tables tables;

void Walk(std::string& text, bool scramble) {
    std::uint32_t key = static_cast<std::uint32_t>(text.size());
    const std::size_t length = text.size();
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 32 || c > 127) continue;
        const std::uint32_t n = static_cast<std::uint32_t>(length - i);
        // The rotation depends on the distance to the end, including skipped bytes, so changing
        // any byte outside 32..127 still changes the key.
        if (n % 4 != 0) key = (key << 3) | (key >> 29);
        unsigned out;
        if (scramble) {
            // XOR with a value below 32 stays within the same block of 32, so a table value 0..95
            // stays 0..95 and the output stays in 32..127.
            out = ((tables.forward[c - 32] ^ (key & 0x1F)) & 0x7F) + 32;
        } else {
            out = tables.inverse[((c - 32u) ^ (key & 0x1F)) & 0x7F] + 32u;
        }
        // The key always takes in the scrambled character: the output when scrambling, the input
        // when unscrambling. This keeps both walks in step.
        const unsigned scrambledCode = scramble ? out : c;
        key = (key & ~0xE0u) + n + (scrambledCode - 32);
        text[i] = static_cast<char>(out);
    }
}

}  // namespace

void ScrambleText(std::string& text) { Walk(text, true); }
void UnscrambleText(std::string& text) { Walk(text, false); }

}  // namespace morvel
