#pragma once
// The print engine's canvas over a QPainter: a printer, a PDF writer, a widget or an image.
// Fonts are sized in pixels of the painter's logical coordinates, so a page laid out in printer
// pixels draws the same on paper, in a PDF and scaled into the preview.

#include <QFont>
#include <QFontMetricsF>
#include <QPen>
#include <QRawFont>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/TextFile.h"
#include "print/Canvas.h"
#include "print/PrintJob.h"

class QPainter;

namespace morvel {

class QtCanvas : public Canvas {
public:
    // Without a painter the canvas only measures.
    explicit QtCanvas(QPainter* painter = nullptr, TextEncoding encoding = TextEncoding::Windows1252);

    void SetPainter(QPainter* painter) { m_painter = painter; }
    QPainter* Painter() const { return m_painter; }
    // How the bytes of texts are read.
    void SetEncoding(TextEncoding encoding) { m_encoding = encoding; }
    TextEncoding Encoding() const { return m_encoding; }

    TextMetrics Metrics() override;
    int TextWidth(std::string_view text) override;
    int TextHeight(std::string_view text) override;
    void TextOut(int x, int y, std::string_view text) override;
    void TextOutAdvances(int x, int y, std::string_view text, std::span<const int> advances) override;
    void FillRect(const Rect& rect) override;
    void Rectangle(const Rect& rect) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void IntersectClipRect(const Rect& rect) override;

    // The text as Unicode, and for every character the offset of its first byte.
    QString Decode(std::string_view text, std::vector<int>* byteOffsets = nullptr) const;

    static QFont ToQFont(const CanvasFont& font);
    static QColor ToQColor(Color color);
    // A measuring canvas for PrintJob::PageCount outside a print run.
    static ScreenCanvasSource ScreenSource(TextEncoding encoding = TextEncoding::Windows1252);

protected:
    void SaveDevice() override;
    void RestoreDevice() override;

private:
    // The Qt font of the current canvas font, rebuilt only when that changes.
    void SyncFont();
    QPen MakePen() const;

    QPainter* m_painter;
    TextEncoding m_encoding;
    std::optional<CanvasFont> m_fontFor;
    QFont m_font;
    std::unique_ptr<QFontMetricsF> m_metrics;
    QRawFont m_rawFont;
    TextMetrics m_textMetrics;
    // Whole-pixel advances of the first 256 code points, as a printer's glyph metrics give them;
    // -1 until measured.
    std::array<int, 256> m_advances{};
};

}  // namespace morvel
