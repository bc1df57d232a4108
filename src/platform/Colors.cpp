/*
 * Maps stored colour values to plain RGB and to their position in the user's colour list. Plain
 * values pass through with the top byte dropped. System colours are looked up in a fixed 25-entry
 * table by their low byte. clNone and system values that fail the checks give black.
 */
#include "platform/Colors.h"

namespace morvel {

// Sixteen plain colours, then the 25 system colours in index order, then clNone: 42 entries.
const std::array<NamedColor, 42> colorTable = {{
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clScrollBar", clScrollBar},
    {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption},
    {"clInactiveCaption", clInactiveCaption},
    {"clMenu", clMenu},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clMenuText", clMenuText},
    {"clWindowText", clWindowText},
    {"clCaptionText", clCaptionText},
    {"clActiveBorder", clActiveBorder},
    {"clInactiveBorder", clInactiveBorder},
    {"clAppWorkSpace", clAppWorkSpace},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText},
    {"clBtnText", clBtnText},
    {"clInactiveCaptionText", clInactiveCaptionText},
    {"clBtnHighlight", clBtnHighlight},
    {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight},
    {"clInfoText", clInfoText},
    {"clInfoBk", clInfoBk},
    {"clNone", clNone},
}};

namespace {

// Classic desktop scheme, as 0x00BBGGRR.
constexpr std::array<Color, 25> systemColors = {
    0xC8D0D4,  // clScrollBar
    0xA56E3A,  // clBackground
    0x6A240A,  // clActiveCaption
    0x808080,  // clInactiveCaption
    0xC8D0D4,  // clMenu
    0xFFFFFF,  // clWindow
    0x000000,  // clWindowFrame
    0x000000,  // clMenuText
    0x000000,  // clWindowText
    0xFFFFFF,  // clCaptionText
    0xC8D0D4,  // clActiveBorder
    0xC8D0D4,  // clInactiveBorder
    0x808080,  // clAppWorkSpace
    0x6A240A,  // clHighlight
    0xFFFFFF,  // clHighlightText
    0xC8D0D4,  // clBtnFace
    0x808080,  // clBtnShadow
    0x808080,  // clGrayText
    0x000000,  // clBtnText
    0xC8D0D4,  // clInactiveCaptionText
    0xFFFFFF,  // clBtnHighlight
    0x404040,  // cl3DDkShadow
    0xC8D0D4,  // cl3DLight
    0x000000,  // clInfoText
    0xE1FFFF,  // clInfoBk
};

}  // namespace

Color ColorToRGB(Color color) noexcept {
    // clSystemColor is the top bit. The low byte indexes systemColors, whose entries follow the
    // clScrollBar + n order.
    if (color & clSystemColor) {
        const Color index = color & 0xFF;
        // Bits 8 to 30 must be clear and the index below 25. clWindow, 0x80000005, gives 0xFFFFFF,
        // while 0x80000100 and 0x80000019 give black.
        return index < systemColors.size() && (color & 0x7FFFFF00) == 0 ? systemColors[index] : clBlack;
    }
    // clNone lacks the top bit, so it needs its own test. The masking below would turn 0x1FFFFFFF
    // into 0xFFFFFF.
    if (color == clNone) {
        return clBlack;
    }
    // The top byte is dropped: 0x12345678 gives 0x345678.
    return color & 0xFFFFFF;
}

std::optional<int> ColorTableIndex(Color color) noexcept {
    // A linear scan where the first equal value wins; a value outside the table, such as 0x123456,
    // gives nullopt.
    for (std::size_t i = 0; i < colorTable.size(); ++i) {
        if (colorTable[i].value == color) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

}  // namespace morvel
