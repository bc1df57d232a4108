#pragma once
// A canvas with fixed, round metrics that records what is drawn, so that layouts can be
// checked in exact pixels: glyphs are 6/10 of the pixel height wide, the ascent 8/10 of it, the
// external leading 1/10 ("Courier New" 10 points at 300 pixels per inch: height 42, ascent 33,
// descent 9, leading 4, width 25).

#include <cstdlib>
#include <string>
#include <vector>

#include "print/Canvas.h"
#include "print/PrinterInfo.h"

namespace morvel::test {

struct DrawnText {
    int x = 0;
    int y = 0;
    std::string text;
    CanvasFont font;
    Brush brush;
    TextAlign align = TextAlign::Top;
    bool advances = false;  // drawn with the fixed advance table
};

struct DrawnShape {
    enum Kind { Fill, Rectangle, Line } kind = Fill;
    Rect rect;  // for a line: left/top the start, right/bottom the end
    Pen pen;
    Brush brush;
};

class FakeCanvas : public Canvas {
public:
    static int PixelHeight(const CanvasFont& font) { return std::abs(font.Height()); }
    static int GlyphWidth(const CanvasFont& font) { return PixelHeight(font) * 6 / 10; }

    TextMetrics Metrics() override {
        const int h = PixelHeight(Font());
        TextMetrics m;
        m.height = h;
        m.ascent = h * 8 / 10;
        m.descent = h - m.ascent;
        m.externalLeading = h / 10;
        m.averageCharWidth = GlyphWidth(Font());
        return m;
    }
    int TextWidth(std::string_view text) override {
        return static_cast<int>(text.size()) * GlyphWidth(Font());
    }
    int TextHeight(std::string_view) override { return PixelHeight(Font()); }
    void TextOut(int x, int y, std::string_view text) override {
        texts.push_back({x, y, std::string(text), Font(), Brush(), TextAlignment(), false});
    }
    void TextOutAdvances(int x, int y, std::string_view text, std::span<const int> advances) override {
        if (advances.size() < text.size()) advanceOverrun = true;
        longestRun = std::max(longestRun, text.size());
        texts.push_back({x, y, std::string(text), Font(), Brush(), TextAlignment(), true});
    }
    void FillRect(const Rect& rect) override { shapes.push_back({DrawnShape::Fill, rect, Pen(), Brush()}); }
    void Rectangle(const Rect& rect) override {
        shapes.push_back({DrawnShape::Rectangle, rect, Pen(), Brush()});
    }
    void Line(int x1, int y1, int x2, int y2) override {
        shapes.push_back({DrawnShape::Line, {x1, y1, x2, y2}, Pen(), Brush()});
    }
    void IntersectClipRect(const Rect& rect) override { clips.push_back(rect); }

    void Clear() {
        texts.clear();
        shapes.clear();
    }

    std::vector<DrawnText> texts;
    std::vector<DrawnShape> shapes;
    std::vector<Rect> clips;
    std::size_t longestRun = 0;
    bool advanceOverrun = false;
    int saveDepth = 0;

protected:
    void SaveDevice() override { ++saveDepth; }
    void RestoreDevice() override { --saveDepth; }
};

// A printer that logs the calls of a print run and draws on a FakeCanvas.
class FakePrinter : public Printer {
public:
    std::optional<PrinterMetrics> Metrics() override { return metrics; }
    void BeginDoc(const std::string& title) override {
        log.push_back("begin " + title);
        canvas.Clear();
    }
    void NewPage() override { log.push_back("newpage"); }
    void EndDoc() override { log.push_back("end"); }
    void Abort() override { log.push_back("abort"); }
    morvel::Canvas& Canvas() override { return canvas; }

    std::optional<PrinterMetrics> metrics;  // empty: "no printer installed"
    FakeCanvas canvas;
    std::vector<std::string> log;
};

}  // namespace morvel::test
