#pragma once
// Headers and footers of printed pages: text items on one or more lines, with macros for page
// number, page count, title, date and time, and an optional rule, box or shaded band.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Colors.h"
#include "print/Canvas.h"

namespace morvel {

class PrintMargins;

enum FrameType { ftLine = 1, ftBox = 2, ftShaded = 4 };

class FrameTypes {
public:
    constexpr FrameTypes() = default;
    constexpr FrameTypes(FrameType type) : m_bits(type) {}
    constexpr bool Contains(FrameType type) const { return (m_bits & type) != 0; }
    constexpr bool Empty() const { return m_bits == 0; }
    constexpr friend FrameTypes operator|(FrameTypes a, FrameTypes b) {
        return FrameTypes(a.m_bits | b.m_bits);
    }
    constexpr friend bool operator==(FrameTypes a, FrameTypes b) = default;

private:
    constexpr explicit FrameTypes(unsigned bits) : m_bits(bits) {}
    unsigned m_bits = 0;
};
constexpr FrameTypes operator|(FrameType a, FrameType b) {
    return FrameTypes(a) | FrameTypes(b);
}

enum Alignment { taLeftJustify, taRightJustify, taCenter };

enum class HeaderFooterKind { Header, Footer };

struct HeaderFooterItem {
    std::string text;  // may hold macros
    CanvasFont font;
    int lineNumber = 1;
    Alignment alignment = taLeftJustify;
    int index = 0;
};

struct LineInfo {
    int lineHeight = 0;  // tallest "W" among the line's fonts
    int maxAscent = 0;   // largest ascent among them: the line's common baseline
};

// What the macros of one page expand to.
struct MacroValues {
    int pageNumber = 0;
    int pageCount = 0;
    bool romanNumbers = false;
    std::string title;
    std::string date;
    std::string time;
};

// "$PAGENUM$" and the other macros of an item text replaced; unknown ones stay as written.
std::string ExpandMacros(std::string_view text, const MacroValues& values);
// Roman numerals; empty for zero and negative numbers.
std::string RomanNumeral(int number);

class HeaderFooter {
public:
    // Date and time texts captured at the start of a run.
    using ClockTexts = std::function<std::pair<std::string, std::string>()>;

    explicit HeaderFooter(HeaderFooterKind kind);
    virtual ~HeaderFooter() = default;
    HeaderFooter(const HeaderFooter&) = delete;
    HeaderFooter& operator=(const HeaderFooter&) = delete;

    HeaderFooterKind Kind() const { return m_kind; }
    morvel::FrameTypes FrameTypes() const { return m_frameTypes; }
    void SetFrameTypes(morvel::FrameTypes value) { m_frameTypes = value; }
    Color ShadedColor() const { return m_shadedColor; }
    void SetShadedColor(Color value) { m_shadedColor = value; }
    Color LineColor() const { return m_lineColor; }
    void SetLineColor(Color value) { m_lineColor = value; }
    const CanvasFont& DefaultFont() const { return m_defaultFont; }
    // Items already added keep their own fonts.
    void SetDefaultFont(const CanvasFont& font) { m_defaultFont = font; }
    bool RomanNumbers() const { return m_romanNumbers; }
    void SetRomanNumbers(bool value) { m_romanNumbers = value; }
    bool MirrorPosition() const { return m_mirrorPosition; }
    void SetMirrorPosition(bool value) { m_mirrorPosition = value; }

    // Adds an item with a copy of the font, or of DefaultFont when font is null; line numbers
    // are 1 or greater and need not be consecutive. Returns the item's index.
    int AddItem(const std::string& text, const CanvasFont* font, Alignment alignment, int lineNumber);
    void ClearItems();
    int Count() const { return static_cast<int>(m_items.size()); }
    const HeaderFooterItem& Item(int index) const { return *m_items.at(index); }

    void Assign(const HeaderFooter& source);

    // Keeps every item font's point size and sets its resolution.
    void SetItemFontResolution(int pixelsPerInch);

    // Layout for a run: lines renumbered without gaps, heights in the canvas's pixels, and the
    // date and time captured once for every page.
    void PrepareForRun(Canvas& canvas, int pageCount, const std::string& title, const PrintMargins& margins);
    void PrintOn(Canvas& canvas, int pageNumber);

    // Total height including the internal margins; -1 when there are no items.
    int FrameHeight() const { return m_frameHeight; }
    int LineCount() const { return static_cast<int>(m_lines.size()); }
    const LineInfo& Line(int index) const { return m_lines.at(index); }

    // Replaces the platform clock (tests fix the date and time with it).
    void SetClockTexts(ClockTexts clock) { m_clock = std::move(clock); }

private:
    void DrawFrame(Canvas& canvas, int frameTop);

    HeaderFooterKind m_kind;
    morvel::FrameTypes m_frameTypes = ftLine;
    Color m_shadedColor = clSilver;
    Color m_lineColor = clBlack;
    CanvasFont m_defaultFont;
    bool m_romanNumbers = false;
    bool m_mirrorPosition = false;
    std::vector<std::unique_ptr<HeaderFooterItem>> m_items;
    std::vector<LineInfo> m_lines;
    int m_frameHeight = -1;

    int m_pageCount = 0;
    std::string m_title;
    std::string m_date;
    std::string m_time;
    const PrintMargins* m_margins = nullptr;
    ClockTexts m_clock;
};

class Header : public HeaderFooter {
public:
    Header() : HeaderFooter(HeaderFooterKind::Header) {}
};

class Footer : public HeaderFooter {
public:
    Footer() : HeaderFooter(HeaderFooterKind::Footer) {}
};

}  // namespace morvel
