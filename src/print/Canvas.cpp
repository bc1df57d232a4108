/*
 * Converts font sizes between points and device pixels, and keeps a stack of drawing states. Font,
 * pen, brush and text alignment are pushed by Save and popped by Restore, each paired with the
 * device-level save or restore. MulDiv does all point and pixel conversion with rounding.
 */
#include "print/Canvas.h"

#include <cstdlib>
#include <utility>

namespace morvel {

namespace {
// a × b ÷ c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
    // A zero divisor gives 0, so a font with pixelsPerInch 0 gets size 0 instead of a division
    // fault.
    if (c == 0) return 0;
    long long product = static_cast<long long>(a) * b;
    long long divisor = c;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    // The divisor is made positive first, so the sign lives in the product alone. Example:
    // MulDiv(-3, 1, 2) gives (3 + 1) / 2 = 2, which becomes -2.
    const long long magnitude = (std::llabs(product) + divisor / 2) / divisor;
    return static_cast<int>(product >= 0 ? magnitude : -magnitude);
}
}  // namespace

int CanvasFont::Height() const {
    // The result is negative, in pixels. Example: size 10 at 96 pixels per inch gives 960 / 72 =
    // 13.33, so -13.
    return -MulDiv(size, pixelsPerInch, 72);
}

CanvasFont CanvasFont::FromHeight(std::string name, int height, int pixelsPerInch, Color color) {
    CanvasFont font;
    font.name = std::move(name);
    font.pixelsPerInch = pixelsPerInch;
    // The height's sign is dropped. Example: -13 at 96 gives 13 × 72 / 96 = 9.75, which rounds to
    // 10 points.
    font.size = MulDiv(std::abs(height), 72, pixelsPerInch);
    font.color = color;
    return font;
}

CanvasFont CanvasFont::FromFont(const morvel::Font& font, int pixelsPerInch) {
    // The height is used only when the size is not positive and a height is set. Otherwise the
    // size is copied as it is.
    if (font.size > 0 || font.height == 0) {
        CanvasFont result;
        result.name = font.name;
        result.size = font.size;
        result.pixelsPerInch = pixelsPerInch;
        result.color = font.color;
        result.style = font.style;
        return result;
    }
    CanvasFont result = FromHeight(font.name, font.height, pixelsPerInch, font.color);
    result.style = font.style;
    return result;
}

void Canvas::Save() {
    m_saved.push_back({m_font, m_pen, m_brush, m_textAlign});
    SaveDevice();
}

void Canvas::Restore() {
    // Restore on an empty stack does nothing, including the device restore, so device saves and
    // restores stay paired.
    if (m_saved.empty()) return;
    State state = std::move(m_saved.back());
    m_saved.pop_back();
    m_font = std::move(state.font);
    m_pen = state.pen;
    m_brush = state.brush;
    m_textAlign = state.textAlign;
    RestoreDevice();
}

}  // namespace morvel
