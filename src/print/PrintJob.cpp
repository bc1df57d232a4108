/*
 * Lays out lines of text into pages and draws them, with optional syntax highlighting, wrapping,
 * line numbers, header and footer. Setting lines or highlighter marks the cached highlighter range
 * states stale, and setting lines, font or highlighter marks the page layout stale. PreparePages
 * runs through PageCount on a screen canvas or through PrintPages on the printer's canvas. It
 * measures at the printer's resolution, computes margins, the first line of each page and the
 * header and footer layout. DrawPage then draws one page on m_canvas, which each entry point sets
 * first.
 */
#include "print/PrintJob.h"

#include <algorithm>
#include <stdexcept>

#include "platform/TextFile.h"

namespace morvel {

namespace {

// Number of entries in the advance table; DrawRun draws longer runs in pieces of at most this many
// bytes.
constexpr std::size_t advanceTableSize = 1024;

bool InSet(char c, std::string_view set) {
    return set.find(c) != std::string_view::npos;
}

// Break positions using one set of break characters; empty result and false when some stretch of
// `columns` characters holds none of them.
bool BreakWithSet(std::string_view line, int columns, std::string_view set, std::vector<int>& positions) {
    const int length = static_cast<int>(line.size());
    // A line that fits needs no break; positions stay empty and the call succeeds.
    if (length <= columns) return true;
    int previous = 0;
    int candidate = 0;
    for (int i = 0; i < length; ++i) {
        const int position = i + 1;
        // A position is the offset just after the break character, so the space or comma ends its
        // row. Example: "aaa bbb ccc" with 5 columns breaks at 4 and 8, giving rows "aaa ", "bbb "
        // and "ccc".
        if (InSet(line[i], set)) candidate = position;
        if (position - previous == columns) {
            // A full row without a break character fails the whole set; positions are cleared so
            // the caller can try another set from scratch.
            if (candidate == 0) {
                positions.clear();
                return false;
            }
            positions.push_back(candidate);
            previous = candidate;
            candidate = 0;
            // Stops as soon as the rest fits into one row.
            if (length - previous <= columns) return true;
        }
    }
    return true;
}

// UTF-8 continuation bytes have the form 10xxxxxx; every other byte starts a character.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Number of columns of a text: its bytes, or in UTF-8 its characters.
int Columns(std::string_view text, bool utf8) {
    if (!utf8) return static_cast<int>(text.size());
    int columns = 0;
    for (char c : text) columns += IsContinuation(c) ? 0 : 1;
    return columns;
}

// The byte offset at which each column starts, and the end of the text last.
std::vector<int> ColumnStarts(std::string_view text, bool utf8) {
    // Example: "aé" in UTF-8 (three bytes) gives {0, 1, 3}; the last entry makes starts[n] the
    // byte length of the first n columns for every n up to the column count.
    std::vector<int> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!utf8 || !IsContinuation(text[i])) starts.push_back(static_cast<int>(i));
    }
    starts.push_back(static_cast<int>(text.size()));
    return starts;
}

}  // namespace

// The advance table starts at zero; FillAdvances sets it once Prepare knows the character width.
PrintJob::PrintJob() : m_advances(advanceTableSize, 0) {
    m_font.name = "Courier New";
    m_font.size = 10;
}

PrintJob::~PrintJob() {
    // The list is moved out before the handlers run, so a handler that removes a notification does
    // not change the list being walked; each handler runs once.
    const auto notifications = std::move(m_freeNotifications);
    for (const auto& [key, handler] : notifications) handler(*this);
}

int PrintJob::AddFreeNotification(std::function<void(PrintJob& sender)> handler) {
    m_freeNotifications.emplace_back(m_nextNotificationKey, std::move(handler));
    // Keys only grow, so a key is never reused and removes only its own handler; an unknown key
    // removes nothing.
    return m_nextNotificationKey++;
}

void PrintJob::RemoveFreeNotification(int key) {
    std::erase_if(m_freeNotifications, [key](const auto& entry) { return entry.first == key; });
}

std::string PrintJob::ExpandTabs(std::string_view line, int tabWidth, bool utf8) {
    // Lines without tabs come back as copies.
    if (line.find('\t') == std::string_view::npos) return std::string(line);
    std::string result;
    result.reserve(line.size() + 16);
    std::size_t column = 0;
    for (char c : line) {
        if (c != '\t') {
            result += c;
            // column counts characters in UTF-8 and bytes otherwise, so tab stops fall on the same
            // grid as the drawn columns.
            if (!utf8 || !IsContinuation(c)) ++column;
        } else {
            // A tab fills up to the next multiple of tabWidth: with width 4, "ab\tc" becomes "ab",
            // two spaces, then "c". A width below 2 makes each tab one space and keeps the modulo
            // from dividing by zero.
            const std::size_t spaces = tabWidth < 2 ? 1 : tabWidth - column % tabWidth;
            result.append(spaces, ' ');
            column += spaces;
        }
    }
    return result;
}

std::vector<int> PrintJob::BreakPositions(std::string_view line, int columns, bool utf8) {
    if (utf8) {
        // Break the string of each character's first byte (the break characters are ASCII),
        // then map the column positions back to byte offsets.
        const std::vector<int> starts = ColumnStarts(line, true);
        std::string firsts;
        // One byte per character, so positions in firsts are column counts; starts maps column n
        // back to the byte offset of character n.
        for (std::size_t c = 0; c + 1 < starts.size(); ++c) firsts += line[static_cast<std::size_t>(starts[c])];
        std::vector<int> positions = BreakPositions(firsts, columns, false);
        for (int& position : positions) position = starts[static_cast<std::size_t>(position)];
        return positions;
    }
    std::vector<int> positions;
    // Zero or negative columns give no breaks.
    if (columns <= 0) return positions;
    // Breaks come first after a tab, space, comma or hyphen; when some row holds none of these,
    // ')', '.' and ';' are tried; failing both, the line is cut every `columns` bytes, so 12 bytes
    // at 5 columns break at 5 and 10.
    if (BreakWithSet(line, columns, "\t ,-", positions)) return positions;
    if (BreakWithSet(line, columns, ").;", positions)) return positions;
    const int length = static_cast<int>(line.size());
    for (int previous = 0; length - previous > columns; previous += columns)
        positions.push_back(previous + columns);
    return positions;
}

void PrintJob::SetLines(const std::vector<std::string>& lines) {
    std::vector<std::string> expanded;
    expanded.reserve(lines.size());
    bool highBytes = false;
    bool valid = true;
    for (const auto& line : lines) {
        // UTF-8 mode needs at least one byte with the high bit set and every line valid UTF-8;
        // ASCII-only and invalid text are handled byte by byte.
        highBytes = highBytes || std::any_of(line.begin(), line.end(), [](char c) { return c & 0x80; });
        valid = valid && IsValidUtf8(line);
    }
    m_utf8 = highBytes && valid;
    // Tabs are expanded here, with the tab width current at this call and column counting by the
    // mode just chosen.
    for (const auto& line : lines) expanded.push_back(ExpandTabs(line, m_tabWidth, m_utf8));
    m_lines = std::move(expanded);
    m_ranges.clear();
    m_rangesValid = false;
    m_pagesCounted = false;
}

void PrintJob::SetFont(const CanvasFont& font) {
    m_font = font;
    m_pagesCounted = false;
}

void PrintJob::SetHighlighter(CustomHighlighter* highlighter) {
    m_highlighter = highlighter;
    // The range states belong to the previous highlighter, so they are recomputed.
    m_rangesValid = false;
    m_pagesCounted = false;
}

void PrintJob::AssignEditor(const std::vector<std::string>& lines, CustomHighlighter* highlighter,
                            const CanvasFont& font, int tabWidth) {
    SetLines(lines);
    SetHighlighter(highlighter);
    SetFont(font);
    SetTabWidth(tabWidth);
}

void PrintJob::SetPrinter(Printer* printer) {
    m_printer = printer;
    m_printerInfo.SetPrinter(printer);
}

void PrintJob::NotifyPrintStatus(PrintStatus status, int pageNumber, bool& abort) {
    // abort is cleared first, so it holds only what the handler set in this call.
    abort = false;
    if (m_onPrintStatus) m_onPrintStatus(*this, status, pageNumber, abort);
    // An abort request stops the printer only while PrintPages runs, and only once;
    // m_printerAborted also makes PrintPages skip EndDoc.
    if (abort && m_printing && !m_printerAborted && m_printer != nullptr) {
        m_printerAborted = true;
        m_printer->Abort();
    }
}

void PrintJob::NotifyPrintLine(int lineNumber, int pageNumber) {
    if (m_onPrintLine) m_onPrintLine(*this, lineNumber, pageNumber);
}

void PrintJob::FillAdvances() {
    // Every byte gets the average character width, which puts text on a fixed grid where column n
    // starts n * m_charWidth to the right.
    std::fill(m_advances.begin(), m_advances.end(), m_charWidth);
}

bool PrintJob::PreparePages(Canvas& canvas) {
    m_canvas = &canvas;
    // Prepare reads the printer's resolution, so the printer information is refreshed first.
    m_printerInfo.Refresh();
    return Prepare();
}

bool PrintJob::Prepare() {
    Canvas& canvas = *m_canvas;
    // The font colour is kept as the base colour for plain text and for tokens without their own
    // foreground.
    m_baseColor = m_font.color;
    // Fonts take the printer's resolution with their point sizes, so that on a screen canvas
    // too everything is measured in printer pixels, as it will be printed.
    const int resolution = m_printerInfo.YPixelsPerInch();
    m_header.SetItemFontResolution(resolution);
    m_footer.SetItemFontResolution(resolution);
    m_font.SetPixelsPerInch(resolution);
    canvas.SetFont(m_font);

    // Taken after SetFont, so these are the metrics of the job's font at the printer resolution.
    m_metrics = canvas.Metrics();
    m_charWidth = m_metrics.averageCharWidth;
    FillAdvances();

    // The layout uses the margins of page 1; the last argument is the largest line number printed,
    // the line count plus the offset.
    m_margins.ComputeForPage(canvas, 1, m_printerInfo, m_lineNumbers, m_lineNumbersInMargin,
                             static_cast<int>(m_lines.size()) + m_lineOffset);
    // Pages are counted before the header and footer are prepared, since their page-count macro
    // needs m_pageCount.
    CalculatePages();
    m_header.PrepareForRun(canvas, m_pageCount, m_title, m_margins);
    m_footer.PrepareForRun(canvas, m_pageCount, m_title, m_margins);
    m_canHighlight = m_highlight && m_highlighter != nullptr && !m_lines.empty();
    return m_canHighlight;
}

void PrintJob::ComputeRanges() {
    // Valid ranges, a missing highlighter or no lines leave the table as it is.
    if (m_rangesValid || m_highlighter == nullptr || m_lines.empty()) return;
    m_ranges.assign(m_lines.size(), 0);
    m_highlighter->ClearRangeState();
    m_ranges[0] = m_highlighter->RangeState();
    // m_ranges[i] is the highlighter's range state at the start of line i, found by running it
    // over every earlier line, so drawing can begin on any page without rescanning from the top.
    for (std::size_t i = 1; i < m_lines.size(); ++i) {
        m_highlighter->StartLine(m_lines[i - 1], static_cast<int>(i - 1));
        m_highlighter->SkipToLineEnd();
        m_ranges[i] = m_highlighter->RangeState();
    }
    m_rangesValid = true;
}

void PrintJob::CalculatePages() {
    Canvas& canvas = *m_canvas;
    ComputeRanges();
    m_pages.clear();

    m_textWidth = m_margins.DeviceRight() - m_margins.DeviceLeft();
    std::string ws;
    int count = 0;
    // Finds the largest number of "W" narrower than the text area. Example: a width of 100 and a
    // "W" of 12 stop at count 9 (108), giving 8 columns; an exact fit is not counted, so a "W" of
    // 10 gives 9.
    while (canvas.TextWidth(ws) < m_textWidth) {
        ws += 'W';
        ++count;
    }
    m_columns = std::max(count - 1, 0);
    // The text width shrinks to those columns, so wrapping is decided against the grid that is
    // drawn.
    m_textWidth = canvas.TextWidth(std::string(m_columns, 'W'));
    m_lineHeight = m_metrics.height + m_metrics.externalLeading;

    m_pages.push_back(0);
    int y = m_margins.DeviceTop();
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (y + m_lineHeight > m_margins.DeviceBottom() && i > 0) {
            m_pages.push_back(static_cast<int>(i));
            y = m_margins.DeviceTop();
        }
        if (m_wrap && LineWidth(canvas, m_lines[i]) > m_textWidth) {
            // A wrapped line takes one extra row per break position, the same positions WriteLine
            // computes.
            y += m_lineHeight * static_cast<int>(BreakPositions(m_lines[i], m_columns, m_utf8).size());
        }
        y += m_lineHeight;
    }
    // m_pages always holds the entry 0, so a text without lines still makes one page.
    m_pageCount = static_cast<int>(m_pages.size());
    m_pagesCounted = true;
}

int PrintJob::PageCount() {
    if (m_pagesCounted) return m_pageCount;
    // Without a screen-canvas factory, or when it returns none, the count is 0 and stays
    // uncounted.
    std::unique_ptr<Canvas> screen = m_screenCanvas ? m_screenCanvas() : nullptr;
    if (!screen) return 0;
    PreparePages(*screen);
    // The screen canvas is destroyed on return, so the job must not keep pointing at it.
    m_canvas = nullptr;
    m_pagesCounted = true;
    return m_pageCount;
}

void PrintJob::PaintPage(Canvas& canvas, int page) {
    // With m_printing false an abort request from the status handler never reaches the printer.
    // PaintPage does not prepare; it draws with the layout of the last preparation.
    m_abort = false;
    m_printing = false;
    m_canvas = &canvas;
    DrawPage(page);
}

void PrintJob::PrintPages(int first, int last) {
    if (m_printer == nullptr) throw PlatformError("No printer is installed.");
    // Resets m_printing on every way out, an exception included.
    struct PrintingFlag {
        bool& flag;
        ~PrintingFlag() { flag = false; }
    } printingFlag{m_printing};
    m_printing = true;
    m_abort = false;
    m_printerAborted = false;

    // An empty document title falls back to the title.
    m_printer->BeginDoc(m_docTitle.empty() ? m_title : m_docTitle);
    // The handler may abort before the first page; then no page is drawn.
    NotifyPrintStatus(psDocument, first, m_abort);
    if (!m_abort) {
        PreparePages(m_printer->Canvas());
        // A negative last means through the last page; first is used as given.
        if (last < 0) last = m_pageCount;
        for (int page = first; page <= last && !m_abort; ++page) {
            DrawPage(page);
            // A new page only between pages, never after the last one or after an abort.
            if (!m_abort && page < last) m_printer->NewPage();
        }
    }
    bool closingAbort = false;
    // The closing notice has its own abort flag, so an earlier abort does not carry into it; a
    // handler setting it still aborts the printer and skips EndDoc.
    NotifyPrintStatus(psDocument, last, closingAbort);
    if (!m_printerAborted) m_printer->EndDoc();
}

void PrintJob::DrawPage(int page) {
    Canvas& canvas = *m_canvas;
    // An abort here skips the whole page, header and footer included.
    NotifyPrintStatus(psPage, page, m_abort);
    if (m_abort) return;

    // Margins are computed again for each page by its number.
    m_margins.ComputeForPage(canvas, page, m_printerInfo, m_lineNumbers, m_lineNumbersInMargin,
                             static_cast<int>(m_lines.size()) + m_lineOffset);
    // The body area is filled with the background colour before header, text and footer are drawn.
    canvas.SetBrush({m_color, BrushStyle::Solid});
    canvas.FillRect(
        {m_margins.DeviceLeft(), m_margins.DeviceTop(), m_margins.DeviceRight(), m_margins.DeviceBottom()});
    m_header.PrintOn(canvas, page + m_pageOffset);

    // Pages outside 1..m_pageCount get header and footer but no text. A page's lines run up to the
    // next page's first line or to the end of the text.
    if (m_pageCount > 0 && page >= 1 && page <= m_pageCount) {
        m_y = m_margins.DeviceTop();
        const int firstLine = m_pages[page - 1];
        const int endLine = page < m_pageCount ? m_pages[page] : static_cast<int>(m_lines.size());
        for (int i = firstLine; i < endLine; ++i) {
            // m_lineNumber is 1-based; WriteLineNumber and the highlighter read it.
            m_lineNumber = i + 1;
            WriteLine(i);
            NotifyPrintLine(m_lineNumber, page);
        }
    }
    m_footer.PrintOn(canvas, page + m_pageOffset);
}

void PrintJob::WriteLineNumber() {
    Canvas& canvas = *m_canvas;
    const CanvasFont saved = canvas.Font();
    const Brush savedBrush = canvas.Brush();
    CanvasFont font = saved;
    // The number is drawn plain and black over a clear brush, whatever the current style and
    // colour.
    font.style = {};
    font.color = clBlack;
    canvas.SetFont(font);
    canvas.SetBrush({savedBrush.color, BrushStyle::Clear});
    const std::string text = std::to_string(m_lineNumber + m_lineOffset) + ": ";
    canvas.TextOut(m_margins.DeviceLeft() - canvas.TextWidth(text), m_y, text);
    canvas.SetBrush(savedBrush);
    canvas.SetFont(saved);
}

void PrintJob::WriteLine(int index) {
    if (m_lineNumbers) WriteLineNumber();
    const std::string& line = m_lines[index];
    std::vector<int> breaks;
    // Break positions only when wrapping and the line is wider than the text area, as in
    // CalculatePages.
    if (m_wrap && LineWidth(*m_canvas, line) > m_textWidth) breaks = BreakPositions(line, m_columns, m_utf8);
    if (m_canHighlight) {
        DrawHighlightedLine(index, breaks);
    } else {
        DrawPlainLine(line);
    }
    // One row is added here; the further rows of a wrapped line are added by the drawing
    // functions.
    m_y += m_lineHeight;
}

int PrintJob::LineWidth(Canvas& canvas, std::string_view line) const {
    // In UTF-8 the width is the character count times the grid width, as DrawRun places it, not
    // what the font measures.
    return m_utf8 ? Columns(line, true) * m_charWidth : canvas.TextWidth(line);
}

int PrintJob::ColumnsOf(std::string_view text) const { return Columns(text, m_utf8); }

void PrintJob::DrawRun(int x, int y, std::string_view text) {
    // The advance table has a fixed size; longer runs are drawn in pieces of that size. In UTF-8
    // the bytes after a character's first take no room, and a piece never splits a character.
    while (!text.empty()) {
        std::size_t piece = std::min(text.size(), m_advances.size());
        if (m_utf8) {
            while (piece > 1 && piece < text.size() && IsContinuation(text[piece])) --piece;
            std::vector<int> advances(piece);
            // Continuation bytes take 0 pixels, so a character of several bytes fills one cell.
            for (std::size_t i = 0; i < piece; ++i) advances[i] = IsContinuation(text[i]) ? 0 : m_charWidth;
            m_canvas->TextOutAdvances(x, y, text.substr(0, piece), advances);
        } else {
            m_canvas->TextOutAdvances(x, y, text.substr(0, piece), std::span<const int>(m_advances.data(), piece));
        }
        // x moves on by the piece's columns on the grid.
        x += ColumnsOf(text.substr(0, piece)) * m_charWidth;
        text.remove_prefix(piece);
    }
}

void PrintJob::DrawHighlightedLine(int index, const std::vector<int>& breaks) {
    Canvas& canvas = *m_canvas;
    const CanvasFont saved = canvas.Font();
    // The stored range state for this line lets the highlighter tokenize it as if it had run over
    // all lines before.
    m_highlighter->SetRangeState(m_ranges[index]);
    m_highlighter->StartLine(m_lines[index], m_lineNumber);

    const int left = m_margins.DeviceLeft();
    int rowStart = 0;
    std::size_t next = 0;  // index of the next break in `breaks`
    const std::string_view line = m_lines[index];
    while (!m_highlighter->AtLineEnd()) {
        std::string_view token = m_highlighter->TokenView();
        int start = m_highlighter->TokenStart();
        int length = static_cast<int>(token.size());
        if (m_utf8) {
            // A character that a highlighter cut into several tokens is drawn whole with the
            // token holding its first byte.
            int end = start + length;
            while (start < end && IsContinuation(line[static_cast<std::size_t>(start)])) ++start;
            while (end < static_cast<int>(line.size()) && IsContinuation(line[static_cast<std::size_t>(end)])) ++end;
            token = line.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
            length = end - start;
            if (length == 0) {
                m_highlighter->NextToken();
                continue;
            }
        }
        CanvasFont font = canvas.Font();
        Brush brush{m_color, BrushStyle::Solid};
        if (const HighlighterAttributes* attribute = m_highlighter->TokenAttribute()) {
            font.style = attribute->Style();
            // With m_colors off only the style comes from the attribute; a clNone foreground or
            // background falls back to the base colour or the page background.
            if (m_colors) {
                font.color = attribute->Foreground() == clNone ? m_baseColor : attribute->Foreground();
                brush.color = attribute->Background() == clNone ? m_color : attribute->Background();
            }
        } else {
            // a token without attribute is drawn plain, not in the previous token's style
            font.style = saved.style;
            font.color = m_baseColor;
        }
        canvas.SetFont(font);
        canvas.SetBrush(brush);

        // A token that starts at or after the next break begins a new row; rowStart is that row's
        // first byte, and a token's x is the grid width times the columns from rowStart.
        if (next < breaks.size() && start >= breaks[next]) {
            m_y += m_lineHeight;
            rowStart = start;
            ++next;
        }
        // Example: breaks {10} and a 5-byte token at 8: bytes 8 and 9 end the current row, bytes
        // 10 to 12 start the next one at the left margin, and rowStart becomes 10. Each further
        // break inside the token gives a full row of its own.
        if (next < breaks.size() && start < breaks[next] && breaks[next] < start + length) {
            // the token spans the end of the row: its pieces go onto the following rows
            DrawRun(left + ColumnsOf(line.substr(rowStart, start - rowStart)) * m_charWidth, m_y,
                    token.substr(0, breaks[next] - start));
            int segmentStart = breaks[next];
            ++next;
            while (next < breaks.size() && breaks[next] < start + length) {
                m_y += m_lineHeight;
                DrawRun(left, m_y, token.substr(segmentStart - start, breaks[next] - segmentStart));
                segmentStart = breaks[next];
                ++next;
            }
            m_y += m_lineHeight;
            DrawRun(left, m_y, token.substr(segmentStart - start));
            rowStart = segmentStart;
        } else {
            DrawRun(left + ColumnsOf(line.substr(rowStart, start - rowStart)) * m_charWidth, m_y, token);
        }
        m_highlighter->NextToken();
    }
    // Only the font is restored; the brush stays as the last token set it.
    canvas.SetFont(saved);
}

void PrintJob::DrawPlainLine(const std::string& line) {
    Canvas& canvas = *m_canvas;
    CanvasFont font = canvas.Font();
    font.color = m_baseColor;
    canvas.SetFont(font);
    canvas.SetBrush({m_color, BrushStyle::Solid});
    std::string_view rest = line;
    // At least one column, so each pass consumes text and the loop ends.
    const std::size_t columns = static_cast<std::size_t>(std::max(m_columns, 1));
    do {
        const std::vector<int> starts = ColumnStarts(rest, m_utf8);
        // Byte length of the rest's first `columns` characters, or of the whole rest when it is
        // shorter.
        const std::size_t bytes =
            static_cast<std::size_t>(starts[std::min(columns, starts.size() - 1)]);
        // Plain rows are cut every `columns` characters and drawn with the font's own advances.
        canvas.TextOut(m_margins.DeviceLeft(), m_y, rest.substr(0, bytes));
        // Without wrapping only the first row is drawn; the rest of the line is not printed.
        if (!m_wrap) break;
        rest.remove_prefix(bytes);
        // m_y advances only between rows and WriteLine adds the last; an empty line still draws
        // one empty text.
        if (!rest.empty()) m_y += m_lineHeight;
    } while (!rest.empty());
}

}  // namespace morvel
