/*
 * Lays out and draws the header or footer band of printed pages. PrepareForRun must run before
 * PrintOn. It captures the date and time once and keeps a pointer to the margins. It also sorts
 * the items by line, renumbers the lines from 1 without gaps and measures each line's height and
 * baseline on the canvas. For each page, PrintOn then draws the frame, expands every item's macros
 * with that page's number and places the text left, right or centred between the text indents, on
 * its line's common baseline.
 */
#include "print/PrintHeaderFooter.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include "print/PrintMargins.h"

namespace morvel {

namespace {

// Case-insensitive comparison byte by byte through std::toupper, so "$pagenum$" matches
// "$PAGENUM$"; texts of different length never match.
bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// Today's date and the current time in the user's locale (short date, long time).
std::pair<std::string, std::string> LocalClockTexts() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::locale("") takes the locale named by the environment and throws std::runtime_error when
    // that name is unknown; the classic locale set first is what remains then.
    std::locale locale = std::locale::classic();
    try {
        locale = std::locale("");
    } catch (const std::runtime_error&) {
        // an unknown locale in the environment leaves the classic formats
    }
    std::ostringstream date;
    date.imbue(locale);
    // %x and %X are the locale's date and time representations; put_time formats them with the
    // facets of the imbued locale.
    date << std::put_time(&local, "%x");
    std::ostringstream time;
    time.imbue(locale);
    time << std::put_time(&local, "%X");
    return {date.str(), time.str()};
}

}  // namespace

// Greedy subtraction from the largest value down; the subtractive pairs in the table make 1994
// come out as M, CM, XC, IV, that is "MCMXCIV". Zero and negative numbers never pass a comparison
// and give an empty string; no upper limit applies, so 4000 gives "MMMM".
std::string RomanNumeral(int number) {
    static constexpr std::array<std::pair<int, const char*>, 13> numerals{{{1000, "M"},
                                                                           {900, "CM"},
                                                                           {500, "D"},
                                                                           {400, "CD"},
                                                                           {100, "C"},
                                                                           {90, "XC"},
                                                                           {50, "L"},
                                                                           {40, "XL"},
                                                                           {10, "X"},
                                                                           {9, "IX"},
                                                                           {5, "V"},
                                                                           {4, "IV"},
                                                                           {1, "I"}}};
    std::string result;
    for (const auto& [value, symbol] : numerals) {
        while (number >= value) {
            result += symbol;
            number -= value;
        }
    }
    return result;
}

std::string ExpandMacros(std::string_view text, const MacroValues& values) {
    // Empty text and text of only spaces and control bytes expand to an empty string, not to the
    // whitespace itself.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; }))
        return {};
    // Maps one whole macro, both dollar signs included, to its value; returns false for an unknown
    // name so the caller keeps the text as written.
    const auto valueOf = [&values](std::string_view macro, std::string& out) {
        if (EqualNoCase(macro, "$PAGENUM$")) {
            // With romanNumbers the page number is written as a Roman numeral, page 4 as "IV"; the
            // page count always stays decimal.
            out = values.romanNumbers ? RomanNumeral(values.pageNumber) : std::to_string(values.pageNumber);
        } else if (EqualNoCase(macro, "$PAGECOUNT$")) {
            out = std::to_string(values.pageCount);
        } else if (EqualNoCase(macro, "$TITLE$")) {
            out = values.title;
        } else if (EqualNoCase(macro, "$DATE$")) {
            out = values.date;
        } else if (EqualNoCase(macro, "$TIME$")) {
            out = values.time;
        } else if (EqualNoCase(macro, "$DATETIME$")) {
            out = values.date + " " + values.time;
        } else if (EqualNoCase(macro, "$TIMEDATE$")) {
            out = values.time + " " + values.date;
        } else {
            return false;
        }
        return true;
    };
    std::string result;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '$') {
            result += text[i++];
            continue;
        }
        // Each '$' is paired with the next one; a '$' with none after it is copied with the rest
        // of the text unchanged.
        const std::size_t close = text.find('$', i + 1);
        if (close == std::string_view::npos) {
            result += text.substr(i);
            break;
        }
        std::string value;
        // For "Page $PAGENUM$ of $PAGECOUNT$" on page 3 of 10 the result is "Page 3 of 10".
        if (valueOf(text.substr(i, close - i + 1), value)) {
            result += value;
            i = close + 1;
        } else {
            // the closing "$" may open the next macro, as in "$X$PAGENUM$"
            result += text.substr(i, close - i);
            // Copying stops before the closing '$' so it is scanned again as an opening one; "$$"
            // thus comes out as "$$".
            i = close;
        }
    }
    return result;
}

// The clock defaults to the platform's local date and time; SetClockTexts replaces it.
HeaderFooter::HeaderFooter(HeaderFooterKind kind) : m_kind(kind), m_clock(LocalClockTexts) {
    m_defaultFont.name = "Arial";
    m_defaultFont.size = 10;
    m_defaultFont.color = clBlack;
}

int HeaderFooter::AddItem(const std::string& text, const CanvasFont* font, Alignment alignment,
                          int lineNumber) {
    auto item = std::make_unique<HeaderFooterItem>();
    item->text = text;
    // The font is copied, so later changes to DefaultFont or to the caller's font leave this item
    // as it is.
    item->font = font != nullptr ? *font : m_defaultFont;
    item->alignment = alignment;
    item->lineNumber = lineNumber;
    // index records the order of adding; the stable sort in PrepareForRun keeps this order among
    // items on the same line.
    item->index = static_cast<int>(m_items.size());
    m_items.push_back(std::move(item));
    return m_items.back()->index;
}

void HeaderFooter::ClearItems() {
    // Only the items go; the line layout and frame height from the last PrepareForRun remain until
    // the next one.
    m_items.clear();
}

void HeaderFooter::Assign(const HeaderFooter& source) {
    // Without this check ClearItems would empty the source before its items are copied.
    if (&source == this) return;
    ClearItems();
    m_kind = source.m_kind;
    m_frameTypes = source.m_frameTypes;
    m_shadedColor = source.m_shadedColor;
    m_lineColor = source.m_lineColor;
    // Items are re-added in their current order, each with its own font, so the copies get fresh
    // indexes 0, 1, 2 and so on. Date, time, margins, line layout and clock are not copied, so the
    // target needs its own PrepareForRun.
    for (const auto& item : source.m_items)
        AddItem(item->text, &item->font, item->alignment, item->lineNumber);
    m_defaultFont = source.m_defaultFont;
    m_romanNumbers = source.m_romanNumbers;
    m_mirrorPosition = source.m_mirrorPosition;
}

void HeaderFooter::SetItemFontResolution(int pixelsPerInch) {
    for (auto& item : m_items) item->font.SetPixelsPerInch(pixelsPerInch);
}

void HeaderFooter::PrepareForRun(Canvas& canvas, int pageCount, const std::string& title,
                                 const PrintMargins& margins) {
    // Save and Restore bracket the font changes made for measuring, so the canvas's font comes
    // back unchanged.
    canvas.Save();
    // Captured once per run so every page shows the same date and time.
    std::tie(m_date, m_time) = m_clock();
    m_pageCount = pageCount;
    // Only the address is kept: PrintOn and DrawFrame read these margins later, so they must
    // outlive the printing of every page.
    m_margins = &margins;
    m_title = title;

    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const auto& a, const auto& b) { return a->lineNumber < b->lineNumber; });
    m_lines.clear();
    std::vector<bool> beginsLine(m_items.size());
    int previous = 0;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        HeaderFooterItem& item = *m_items[i];
        beginsLine[i] = i == 0 || item.lineNumber != previous;
        previous = item.lineNumber;
        if (beginsLine[i]) m_lines.emplace_back();
        item.lineNumber = static_cast<int>(m_lines.size());
    }

    if (m_items.empty()) {
        // -1 marks a band without items; PrintOn then draws nothing, frame included.
        m_frameHeight = -1;
    } else {
        m_frameHeight = 0;
        int lineStart = 0;
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            const HeaderFooterItem& item = *m_items[i];
            LineInfo& line = m_lines[item.lineNumber - 1];
            // At a line's first item m_frameHeight is the sum of the heights of the lines before
            // it, which is that line's top.
            if (beginsLine[i]) lineStart = m_frameHeight;
            canvas.SetFont(item.font);
            const int height = canvas.TextHeight("W");
            const TextMetrics metrics = canvas.Metrics();
            line.lineHeight = std::max(line.lineHeight, height);
            line.maxAscent = std::max(line.maxAscent, metrics.height - metrics.descent);
            m_frameHeight = std::max(m_frameHeight, lineStart + height);
        }
        m_frameHeight += 2 * margins.DeviceHFInternalMargin();
    }
    canvas.Restore();
}

void HeaderFooter::DrawFrame(Canvas& canvas, int frameTop) {
    // Without frame types nothing is drawn: no box, shading or rule.
    if (m_frameTypes.Empty()) return;
    const bool box = m_frameTypes.Contains(ftBox);
    const bool shaded = m_frameTypes.Contains(ftShaded);
    // A box without shading is an outline over a clear brush, shading without a box is a fill with
    // a clear pen, and both make an outlined fill; the rectangle spans the left to the right
    // margin over the whole frame height.
    canvas.SetPen({m_lineColor, box ? PenStyle::Solid : PenStyle::Clear, 1});
    canvas.SetBrush({m_shadedColor, shaded ? BrushStyle::Solid : BrushStyle::Clear});
    if (box || shaded) {
        canvas.Rectangle(
            {m_margins->DeviceLeft(), frameTop, m_margins->DeviceRight(), frameTop + m_frameHeight});
    }
    if (m_frameTypes.Contains(ftLine)) {
        canvas.SetPen({m_lineColor, PenStyle::Solid, 1});
        // DeviceHeader is the bottom edge of a header frame and DeviceFooter the top edge of a
        // footer frame, so the rule separates the band from the body text.
        const int y =
            m_kind == HeaderFooterKind::Header ? m_margins->DeviceHeader() : m_margins->DeviceFooter();
        canvas.Line(m_margins->DeviceLeft(), y, m_margins->DeviceRight(), y);
    }
}

void HeaderFooter::PrintOn(Canvas& canvas, int pageNumber) {
    // Nothing is drawn before a PrepareForRun has stored margins, nor when that run found no
    // items.
    if (m_frameHeight <= 0 || m_margins == nullptr) return;
    canvas.Save();
    // A header frame ends at the header line and grows upward; a footer frame starts at the footer
    // line and grows downward.
    const int frameTop = m_kind == HeaderFooterKind::Header ? m_margins->DeviceHeader() - m_frameHeight
                                                            : m_margins->DeviceFooter();
    DrawFrame(canvas, frameTop);
    // After the frame the brush is made clear, so text does not paint its background over the
    // shading.
    canvas.SetBrush({canvas.Brush().color, BrushStyle::Clear});

    const MacroValues values{pageNumber, m_pageCount, m_romanNumbers, m_title, m_date, m_time};
    int lineTop = frameTop + m_margins->DeviceHFInternalMargin();
    int currentLine = 1;
    for (const auto& item : m_items) {
        canvas.SetFont(item->font);
        // Items are sorted and their lines renumbered consecutively, so a change of line is always
        // a step to the next line, and adding the height of the line left behind gives the new
        // line's top.
        if (item->lineNumber != currentLine) {
            lineTop += m_lines[currentLine - 1].lineHeight;
            currentLine = item->lineNumber;
        }
        const std::string text = ExpandMacros(item->text, values);
        Alignment alignment = item->alignment;
        // Even pages swap left and right alignment; centred items stay centred. pageNumber here is
        // the number as printed, offset included.
        if (m_mirrorPosition && pageNumber % 2 == 0) {
            if (alignment == taLeftJustify) {
                alignment = taRightJustify;
            } else if (alignment == taRightJustify) {
                alignment = taLeftJustify;
            }
        }
        const int width = canvas.TextWidth(text);
        int x = m_margins->DeviceLeftHFTextIndent();
        if (alignment == taRightJustify) {
            x = m_margins->DeviceRightHFTextIndent() - width;
        } else if (alignment == taCenter) {
            // Example: text indents of 100 and 900 and a width of 200 give x = (100 + 900 - 200) /
            // 2 = 400.
            x = (m_margins->DeviceLeftHFTextIndent() + m_margins->DeviceRightHFTextIndent() - width) / 2;
        }
        const TextAlign previous = canvas.TextAlignment();
        // The baseline sits at the line's largest ascent below its top, so items in different
        // fonts share one baseline; the alignment is set back after each item.
        canvas.SetTextAlignment(TextAlign::Baseline);
        canvas.TextOut(x, lineTop + m_lines[currentLine - 1].maxAscent, text);
        canvas.SetTextAlignment(previous);
    }
    canvas.Restore();
}

}  // namespace morvel
