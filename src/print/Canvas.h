#pragma once
// The drawing surface the print engine lays pages out on. The engine measures and draws only
// through this interface; a printer, a PDF writer, a preview widget or a test stand behind it.
// Text is bytes: the canvas decides how they are decoded and keeps one glyph per byte when
// drawing with advances, so byte columns and drawn columns agree.

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Colors.h"
#include "platform/Fonts.h"

namespace morvel {

// A font as a canvas draws it: a point size at a resolution. Text measured on a screen canvas
// with the printer's resolution has the size, in printer pixels, that it has on the printer.
struct CanvasFont {
    CanvasFont() = default;
    CanvasFont(std::string fontName, int points, int resolution = 96, Color fontColor = clBlack,
               FontStyles styles = {})
        : name(std::move(fontName)),
          size(points),
          pixelsPerInch(resolution),
          color(fontColor),
          style(styles) {}

    std::string name = "Arial";
    int size = 10;  // points
    int pixelsPerInch = 96;
    Color color = clBlack;
    FontStyles style;

    // Character height in pixels, negative as a platform font states it.
    int Height() const;
    // Changes the resolution and keeps the point size.
    void SetPixelsPerInch(int value) { pixelsPerInch = value; }
    bool operator==(const CanvasFont&) const = default;

    // A font given by its character height at a resolution (height -13 at 96 is 10 points).
    static CanvasFont FromHeight(std::string name, int height, int pixelsPerInch, Color color = clBlack);
    static CanvasFont FromFont(const Font& font, int pixelsPerInch = 96);
};

struct TextMetrics {
    int height = 0;  // ascent + descent
    int ascent = 0;
    int descent = 0;
    int externalLeading = 0;
    int averageCharWidth = 0;
};

// Rectangle edges; right and bottom lie just outside, as a platform rectangle has them.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
    bool operator==(const Rect&) const = default;
};

enum class PenStyle { Solid, Clear };
enum class BrushStyle { Solid, Clear };
enum class TextAlign { Top, Baseline };

struct Pen {
    Color color = clBlack;
    PenStyle style = PenStyle::Solid;
    int width = 1;
    bool operator==(const Pen&) const = default;
};

struct Brush {
    Color color = clWhite;
    BrushStyle style = BrushStyle::Solid;
    bool operator==(const Brush&) const = default;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    const CanvasFont& Font() const { return m_font; }
    void SetFont(const CanvasFont& font) { m_font = font; }
    const morvel::Pen& Pen() const { return m_pen; }
    void SetPen(const morvel::Pen& pen) { m_pen = pen; }
    const morvel::Brush& Brush() const { return m_brush; }
    void SetBrush(const morvel::Brush& brush) { m_brush = brush; }
    TextAlign TextAlignment() const { return m_textAlign; }
    void SetTextAlignment(TextAlign align) { m_textAlign = align; }

    // Pushes and pops font, pen, brush, text alignment and clip region.
    void Save();
    void Restore();

    // Metrics of the current font.
    virtual TextMetrics Metrics() = 0;
    virtual int TextWidth(std::string_view text) = 0;
    virtual int TextHeight(std::string_view text) = 0;

    // Text in the current font and font colour at (x, y): the top or the baseline by the text
    // alignment. A solid brush fills the background behind the text.
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    // Text whose byte i takes exactly advances[i] pixels, top-aligned at (x, y); a solid brush
    // fills the cells behind it. advances holds at least one entry per byte.
    virtual void TextOutAdvances(int x, int y, std::string_view text, std::span<const int> advances) = 0;
    // Fills with the brush, without outline.
    virtual void FillRect(const Rect& rect) = 0;
    // Outline with the pen (unless clear) filled with the brush (unless clear).
    virtual void Rectangle(const Rect& rect) = 0;
    // A line with the pen, the end point excluded.
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    // Restricts drawing further to the rectangle.
    virtual void IntersectClipRect(const Rect& rect) = 0;

protected:
    // Hooks for the device's own state (clip region) around Save and Restore.
    virtual void SaveDevice() = 0;
    virtual void RestoreDevice() = 0;

private:
    struct State {
        CanvasFont font;
        morvel::Pen pen;
        morvel::Brush brush;
        TextAlign textAlign;
    };
    CanvasFont m_font;
    morvel::Pen m_pen;
    morvel::Brush m_brush;
    TextAlign m_textAlign = TextAlign::Top;
    std::vector<State> m_saved;
};

}  // namespace morvel
