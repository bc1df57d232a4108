#pragma once
// Colour values as the program stores them: 0x00BBGGRR for plain colours, 0x80000000 + n for the
// platform's system colour n, and clNone for "not set".

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace morvel {

using Color = std::uint32_t;

constexpr Color clBlack = 0x000000;
constexpr Color clMaroon = 0x000080;
constexpr Color clGreen = 0x008000;
constexpr Color clOlive = 0x008080;
constexpr Color clNavy = 0x800000;
constexpr Color clPurple = 0x800080;
constexpr Color clTeal = 0x808000;
constexpr Color clGray = 0x808080;
constexpr Color clSilver = 0xC0C0C0;
constexpr Color clRed = 0x0000FF;
constexpr Color clLime = 0x00FF00;
constexpr Color clYellow = 0x00FFFF;
constexpr Color clBlue = 0xFF0000;
constexpr Color clFuchsia = 0xFF00FF;
constexpr Color clAqua = 0xFFFF00;
constexpr Color clWhite = 0xFFFFFF;

constexpr Color clSystemColor = 0x80000000;
constexpr Color clScrollBar = clSystemColor + 0;
constexpr Color clBackground = clSystemColor + 1;
constexpr Color clActiveCaption = clSystemColor + 2;
constexpr Color clInactiveCaption = clSystemColor + 3;
constexpr Color clMenu = clSystemColor + 4;
constexpr Color clWindow = clSystemColor + 5;
constexpr Color clWindowFrame = clSystemColor + 6;
constexpr Color clMenuText = clSystemColor + 7;
constexpr Color clWindowText = clSystemColor + 8;
constexpr Color clCaptionText = clSystemColor + 9;
constexpr Color clActiveBorder = clSystemColor + 10;
constexpr Color clInactiveBorder = clSystemColor + 11;
constexpr Color clAppWorkSpace = clSystemColor + 12;
constexpr Color clHighlight = clSystemColor + 13;
constexpr Color clHighlightText = clSystemColor + 14;
constexpr Color clBtnFace = clSystemColor + 15;
constexpr Color clBtnShadow = clSystemColor + 16;
constexpr Color clGrayText = clSystemColor + 17;
constexpr Color clBtnText = clSystemColor + 18;
constexpr Color clInactiveCaptionText = clSystemColor + 19;
constexpr Color clBtnHighlight = clSystemColor + 20;
constexpr Color cl3DDkShadow = clSystemColor + 21;
constexpr Color cl3DLight = clSystemColor + 22;
constexpr Color clInfoText = clSystemColor + 23;
constexpr Color clInfoBk = clSystemColor + 24;
constexpr Color clNone = 0x1FFFFFFF;

struct NamedColor {
    std::string_view name;
    Color value;
};

// The 42 colours offered to the user, in the order the colour lists show them.
extern const std::array<NamedColor, 42> colorTable;

// A plain 0x00BBGGRR value: system colours come from one fixed table of classic values
// (clWindow white, clWindowText black) so that screen, exports and print agree. clNone and
// unknown system colours give black.
Color ColorToRGB(Color color) noexcept;

// Index of a colour in colorTable, if it is one of them.
std::optional<int> ColorTableIndex(Color color) noexcept;

constexpr std::uint8_t RedOf(Color rgb) noexcept { return rgb & 0xFF; }
constexpr std::uint8_t GreenOf(Color rgb) noexcept { return (rgb >> 8) & 0xFF; }
constexpr std::uint8_t BlueOf(Color rgb) noexcept { return (rgb >> 16) & 0xFF; }

}  // namespace morvel
