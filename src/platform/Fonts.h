#pragma once
// Font descriptions without any toolkit: a name, a size and a style set.

#include <cstdint>
#include <string>

namespace morvel {

enum FontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// A set of font styles. Its integer form (StyleBits) is the sum of the member values.
class FontStyles {
public:
    constexpr FontStyles() = default;
    constexpr FontStyles(FontStyle style) : m_bits(style) {}
    static constexpr FontStyles FromBits(int bits) { return FontStyles(static_cast<std::uint8_t>(bits & 0x0F)); }

    constexpr bool Contains(FontStyle style) const { return (m_bits & style) != 0; }
    constexpr bool Empty() const { return m_bits == 0; }
    constexpr int Bits() const { return m_bits; }
    constexpr FontStyles With(FontStyle style) const { return FontStyles(m_bits | style); }
    constexpr FontStyles Without(FontStyle style) const { return FontStyles(m_bits & ~style); }
    constexpr friend FontStyles operator|(FontStyles a, FontStyles b) { return FontStyles(a.m_bits | b.m_bits); }
    constexpr friend bool operator==(FontStyles a, FontStyles b) = default;

private:
    constexpr explicit FontStyles(int bits) : m_bits(static_cast<std::uint8_t>(bits)) {}
    std::uint8_t m_bits = 0;
};

constexpr FontStyles operator|(FontStyle a, FontStyle b) { return FontStyles(a) | FontStyles(b); }

struct Font {
    std::string name = "Courier New";
    int size = 10;          // points; 0 when only the pixel height is known
    int height = 0;         // pixels, negative for a character height as a platform font gives it
    std::uint32_t color = 0;
    FontStyles style;
};

}  // namespace morvel
