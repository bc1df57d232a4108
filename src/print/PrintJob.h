#pragma once
// A print job: its own copy of a document's lines with a highlighter and a font, divided into
// pages, any of which it draws onto a printer or another canvas.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "highlight/Highlighter.h"
#include "platform/Colors.h"
#include "print/Canvas.h"
#include "print/PrintHeaderFooter.h"
#include "print/PrintMargins.h"
#include "print/PrinterInfo.h"

namespace morvel {

enum PrintStatus { psDocument = 0, psPage = 1 };

class PrintJob;
using PrintLineEvent = std::function<void(PrintJob& sender, int lineNumber, int pageNumber)>;
using PrintStatusEvent =
    std::function<void(PrintJob& sender, PrintStatus status, int pageNumber, bool& abort)>;
// Gives a canvas on the screen for counting pages outside a print run; null when there is none.
using ScreenCanvasSource = std::function<std::unique_ptr<Canvas>()>;

class PrintJob {
public:
    PrintJob();
    virtual ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    morvel::Header& Header() { return m_header; }
    morvel::Footer& Footer() { return m_footer; }
    PrintMargins& Margins() { return m_margins; }
    morvel::PrinterInfo& PrinterInfo() { return m_printerInfo; }

    const std::vector<std::string>& Lines() const { return m_lines; }
    // Copies the lines, each tab-expanded with the current TabWidth.
    void SetLines(const std::vector<std::string>& lines);
    const CanvasFont& Font() const { return m_font; }
    void SetFont(const CanvasFont& font);
    CustomHighlighter* Highlighter() const { return m_highlighter; }
    // Not owned.
    void SetHighlighter(CustomHighlighter* highlighter);
    // The editor's state in the order an editor is copied: lines (expanded with the tab width
    // held so far), highlighter, font, then the tab width.
    void AssignEditor(const std::vector<std::string>& lines, CustomHighlighter* highlighter,
                      const CanvasFont& font, int tabWidth);

    const std::string& Title() const { return m_title; }
    void SetTitle(const std::string& value) { m_title = value; }
    const std::string& DocTitle() const { return m_docTitle; }
    void SetDocTitle(const std::string& value) { m_docTitle = value; }
    bool Wrap() const { return m_wrap; }
    void SetWrap(bool value) { m_wrap = value; }
    bool Highlight() const { return m_highlight; }
    void SetHighlight(bool value) { m_highlight = value; }
    bool Colors() const { return m_colors; }
    void SetColors(bool value) { m_colors = value; }
    bool LineNumbers() const { return m_lineNumbers; }
    void SetLineNumbers(bool value) { m_lineNumbers = value; }
    bool LineNumbersInMargin() const { return m_lineNumbersInMargin; }
    void SetLineNumbersInMargin(bool value) { m_lineNumbersInMargin = value; }
    int LineOffset() const { return m_lineOffset; }
    void SetLineOffset(int value) { m_lineOffset = value; }
    int PageOffset() const { return m_pageOffset; }
    void SetPageOffset(int value) { m_pageOffset = value; }
    int TabWidth() const { return m_tabWidth; }
    void SetTabWidth(int value) { m_tabWidth = value; }
    morvel::Color Color() const { return m_color; }
    void SetColor(morvel::Color value) { m_color = value; }
    void SetOnPrintLine(PrintLineEvent handler) { m_onPrintLine = std::move(handler); }
    void SetOnPrintStatus(PrintStatusEvent handler) { m_onPrintStatus = std::move(handler); }

    // The printer of print runs and of the printer information; not owned. Null: no printer.
    void SetPrinter(Printer* printer);
    void SetScreenCanvasSource(ScreenCanvasSource source) { m_screenCanvas = std::move(source); }

    // Tells a holder of a reference (a preview) that the job is being destroyed. Returns a key
    // for RemoveFreeNotification.
    int AddFreeNotification(std::function<void(PrintJob& sender)> handler);
    void RemoveFreeNotification(int key);

    // Makes the canvas the target, refreshes the printer information and lays out the pages;
    // true when highlighting is usable.
    bool PreparePages(Canvas& canvas);
    // Counts the pages on a screen canvas when they are not counted; 0 without one.
    int PageCount();
    // Draws page `page` onto the canvas that PreparePages was last given.
    void PaintPage(Canvas& canvas, int page);
    // Prints pages first..last to the printer; last < 0 means the last page.
    void PrintPages(int first, int last);
    void PrintDocument() { PrintPages(1, -1); }

    // Layout of the last preparation.
    int CharWidth() const { return m_charWidth; }
    int LineHeight() const { return m_lineHeight; }
    int ColumnCount() const { return m_columns; }
    int TextWidth() const { return m_textWidth; }
    // Zero-based index of the first line of page n (from 1).
    int FirstLineOfPage(int page) const { return m_pages.at(page - 1); }

    // In a UTF-8 document (utf8) a column is a character, not a byte.
    static std::string ExpandTabs(std::string_view line, int tabWidth, bool utf8 = false);
    // Where the rows of a wrapped line end (a position p ends a row after character p, counted
    // from 1): at the last of tab, space, comma, hyphen within `columns` characters, else at
    // ")", "." or ";", else every `columns` characters.
    static std::vector<int> BreakPositions(std::string_view line, int columns, bool utf8 = false);

protected:
    virtual void NotifyPrintStatus(PrintStatus status, int pageNumber, bool& abort);
    virtual void NotifyPrintLine(int lineNumber, int pageNumber);

private:
    bool Prepare();
    void ComputeRanges();
    void CalculatePages();
    void DrawPage(int page);
    void WriteLine(int index);
    void WriteLineNumber();
    void DrawHighlightedLine(int index, const std::vector<int>& breaks);
    void DrawPlainLine(const std::string& line);
    void DrawRun(int x, int y, std::string_view text);
    int LineWidth(Canvas& canvas, std::string_view line) const;
    int ColumnsOf(std::string_view text) const;
    void FillAdvances();

    morvel::Header m_header;
    morvel::Footer m_footer;
    PrintMargins m_margins;
    morvel::PrinterInfo m_printerInfo;
    std::vector<std::string> m_lines;
    std::vector<RangeValue> m_ranges;  // range in force at the start of each line
    CanvasFont m_font;
    std::string m_title;
    std::string m_docTitle;
    bool m_utf8 = false;  // the lines are UTF-8: columns count characters
    bool m_wrap = true;
    bool m_highlight = true;
    bool m_colors = false;
    bool m_lineNumbers = false;
    bool m_lineNumbersInMargin = false;
    int m_lineOffset = 0;
    int m_pageOffset = 0;
    int m_tabWidth = 8;
    morvel::Color m_color = clWhite;
    CustomHighlighter* m_highlighter = nullptr;
    PrintLineEvent m_onPrintLine;
    PrintStatusEvent m_onPrintStatus;
    Printer* m_printer = nullptr;
    ScreenCanvasSource m_screenCanvas;
    std::vector<std::pair<int, std::function<void(PrintJob&)>>> m_freeNotifications;
    int m_nextNotificationKey = 1;

    Canvas* m_canvas = nullptr;
    std::vector<int> m_pages;  // first line of every page
    int m_pageCount = 0;
    TextMetrics m_metrics;
    int m_charWidth = 0;
    std::vector<int> m_advances;
    int m_lineHeight = 0;
    int m_textWidth = 0;
    int m_columns = 0;
    int m_y = 0;
    int m_lineNumber = 0;
    bool m_rangesValid = false;
    bool m_pagesCounted = false;
    bool m_printing = false;
    bool m_abort = false;
    bool m_printerAborted = false;
    bool m_canHighlight = false;
    morvel::Color m_baseColor = clBlack;
};

}  // namespace morvel
