/*
 * Implements the print engine's Canvas on a QPainter, and only measures when the painter is null.
 * Every measuring or drawing call first runs SyncFont. SyncFont rebuilds the Qt font, its metrics,
 * the raw font and the advance cache only when the canvas font's name, size, resolution or style
 * changes. Texts arrive as bytes. Decode turns them into one UTF-16 unit per character and records
 * the offset of each character's first byte, which TextOutAdvances uses to place each glyph at the
 * cell of that byte. Pens become cosmetic under a shrinking transform, so thin lines survive the
 * preview's scaling.
 */
#include "ui/QtCanvas.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace morvel {

QtCanvas::QtCanvas(QPainter* painter, TextEncoding encoding) : m_painter(painter), m_encoding(encoding) {}

QFont QtCanvas::ToQFont(const CanvasFont& font) {
    QFont result(QString::fromStdString(font.name));
    // Font heights may be negative, so the absolute value is used, and a zero height still gives a
    // one-pixel font.
    result.setPixelSize(std::max(1, std::abs(font.Height())));
    result.setBold(font.style.Contains(fsBold));
    result.setItalic(font.style.Contains(fsItalic));
    result.setUnderline(font.style.Contains(fsUnderline));
    result.setStrikeOut(font.style.Contains(fsStrikeOut));
    // Outlines unhinted and unkerned: the same metrics on every device and at every scale.
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setKerning(false);
    result.setStyleStrategy(QFont::PreferOutline);
    return result;
}

QColor QtCanvas::ToQColor(Color color) {
    // The colour passes through ColorToRGB first, and only its red, green and blue channels reach
    // Qt.
    const Color rgb = ColorToRGB(color);
    return QColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
}

ScreenCanvasSource QtCanvas::ScreenSource(TextEncoding encoding) {
    // Each call of the returned source makes a fresh canvas without a painter, so the canvas can
    // measure but draws nothing.
    return [encoding]() -> std::unique_ptr<Canvas> { return std::make_unique<QtCanvas>(nullptr, encoding); };
}

void QtCanvas::SyncFont() {
    // The full comparison includes the colour, but sameShape below ignores it. A colour-only
    // change therefore updates m_fontFor and keeps the Qt font, its metrics and the cached
    // advances.
    if (m_fontFor && *m_fontFor == Font()) return;
    const bool sameShape = m_fontFor && m_fontFor->name == Font().name && m_fontFor->size == Font().size &&
                           m_fontFor->pixelsPerInch == Font().pixelsPerInch &&
                           m_fontFor->style == Font().style;
    m_fontFor = Font();
    if (sameShape) return;  // only the colour changed
    m_font = ToQFont(Font());
    m_metrics = std::make_unique<QFontMetricsF>(m_font);
    m_rawFont = QRawFont::fromFont(m_font);
    m_textMetrics.ascent = static_cast<int>(std::lround(m_metrics->ascent()));
    m_textMetrics.descent = static_cast<int>(std::lround(m_metrics->descent()));
    // Height is the sum of the rounded ascent and descent, so it agrees with the top-to-baseline
    // offset TextOut and TextOutAdvances use.
    m_textMetrics.height = m_textMetrics.ascent + m_textMetrics.descent;
    m_textMetrics.externalLeading = std::max(0, static_cast<int>(std::lround(m_metrics->leading())));
    m_textMetrics.averageCharWidth = static_cast<int>(std::lround(m_metrics->averageCharWidth()));
    // A new shape invalidates every cached advance, and TextWidth refills them one code at a time
    // as texts are measured.
    m_advances.fill(-1);
}

QString QtCanvas::Decode(std::string_view text, std::vector<int>* byteOffsets) const {
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    if (byteOffsets) byteOffsets->clear();
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        char32_t codePoint = 0;
        std::size_t length = 1;
        // In Windows-1252 every byte is one character; in UTF-8 only bytes below 0x80 are.
        if (m_encoding == TextEncoding::Windows1252 || byte < 0x80) {
            codePoint = m_encoding == TextEncoding::Windows1252 ? Windows1252ToCodePoint(byte) : byte;
        } else {
            // one UTF-8 sequence; a broken one shows as a replacement character per byte
            length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            if (length == 1 || i + length > text.size() || !IsValidUtf8(text.substr(i, length))) {
                length = 1;
                codePoint = 0xFFFD;
            } else {
                // Example: for the bytes C3 A9, length is 2 and the mask 0x7F >> 2 keeps 0x03 of
                // the lead byte; one continuation step then gives (0x03 << 6) | 0x29 = 0xE9.
                codePoint = byte & (0x7F >> length);
                for (std::size_t k = 1; k < length; ++k) codePoint = (codePoint << 6) | (text[i + k] & 0x3F);
            }
        }
        // one UTF-16 unit per character keeps glyphs and positions in step
        if (codePoint > 0xFFFF) codePoint = 0xFFFD;
        result.append(QChar(static_cast<char16_t>(codePoint)));
        // One offset is pushed for each appended unit, so byteOffsets always has the same length
        // as the result.
        if (byteOffsets) byteOffsets->push_back(static_cast<int>(i));
        i += length;
    }
    return result;
}

TextMetrics QtCanvas::Metrics() {
    SyncFont();
    return m_textMetrics;
}

int QtCanvas::TextWidth(std::string_view text) {
    SyncFont();
    // the sum of whole-pixel advances, so that n characters of a monospace font are n times one
    int width = 0;
    for (const QChar c : Decode(text)) {
        const char16_t code = c.unicode();
        // Codes below 256 are measured once and cached until SyncFont clears the cache; other
        // codes are measured on every call.
        if (code < m_advances.size()) {
            int& advance = m_advances[code];
            // Example: with a monospace advance of 7.6, each character rounds to 8, so ten
            // characters measure 80 and not the 76 of an unrounded sum.
            if (advance < 0) advance = static_cast<int>(std::lround(m_metrics->horizontalAdvance(c)));
            width += advance;
        } else {
            width += static_cast<int>(std::lround(m_metrics->horizontalAdvance(c)));
        }
    }
    return width;
}

int QtCanvas::TextHeight(std::string_view) {
    SyncFont();
    return m_textMetrics.height;
}

void QtCanvas::TextOut(int x, int y, std::string_view text) {
    if (m_painter == nullptr || text.empty()) return;
    SyncFont();
    // With Baseline alignment, y is the baseline, so the top moves up by the ascent. drawText
    // takes a baseline point, so the ascent is added back when drawing.
    const int top = TextAlignment() == TextAlign::Baseline ? y - m_textMetrics.ascent : y;
    const QString decoded = Decode(text);
    if (Brush().style == BrushStyle::Solid) {
        // The background width comes from TextWidth, the sum of whole-pixel advances, so the fill
        // covers exactly what a caller measured for the same text.
        m_painter->fillRect(QRectF(x, top, TextWidth(text), m_textMetrics.height), ToQColor(Brush().color));
    }
    m_painter->setFont(m_font);
    m_painter->setPen(ToQColor(Font().color));
    m_painter->drawText(QPointF(x, top + m_textMetrics.ascent), decoded);
}

void QtCanvas::TextOutAdvances(int x, int y, std::string_view text, std::span<const int> advances) {
    if (m_painter == nullptr || text.empty()) return;
    SyncFont();
    // Advances are given per byte, and both the text and the advances are cut to the shorter of
    // the two lengths.
    const std::size_t count = std::min(text.size(), advances.size());
    text = text.substr(0, count);
    std::vector<int> byteOffsets;
    const QString decoded = Decode(text, &byteOffsets);

    std::vector<int> cellX(count + 1, x);  // x of every byte cell, and the end
    // Example: x = 5 with advances {10, 10, 10} for 'a' followed by a two-byte character gives
    // cells {5, 15, 25, 35}. The fill is then 30 pixels wide, and the glyphs sit at 5 and 15.
    for (std::size_t i = 0; i < count; ++i) cellX[i + 1] = cellX[i] + advances[i];
    if (Brush().style == BrushStyle::Solid) {
        m_painter->fillRect(QRect(x, y, cellX[count] - x, m_textMetrics.height), ToQColor(Brush().color));
    }
    // Without a valid raw font, only the background is drawn.
    if (!m_rawFont.isValid()) return;

    int glyphCount = static_cast<int>(decoded.size());
    QList<quint32> glyphs(glyphCount);
    if (!m_rawFont.glyphIndexesForChars(decoded.constData(), static_cast<int>(decoded.size()), glyphs.data(),
                                        &glyphCount)) {
        return;
    }
    glyphs.resize(glyphCount);
    QList<QPointF> positions(glyphCount);
    const qreal baseline = y + m_textMetrics.ascent;
    // Each glyph goes to the cell of its character's first byte, so the advances of a character's
    // later bytes only shift the glyphs after it.
    for (int i = 0; i < glyphCount; ++i) positions[i] = QPointF(cellX[byteOffsets[i]], baseline);

    QGlyphRun run;
    run.setRawFont(m_rawFont);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    run.setUnderline(Font().style.Contains(fsUnderline));
    run.setStrikeOut(Font().style.Contains(fsStrikeOut));
    m_painter->setPen(ToQColor(Font().color));
    // The positions are already absolute, so the run is drawn at the origin.
    m_painter->drawGlyphRun(QPointF(0, 0), run);
}

QPen QtCanvas::MakePen() const {
    QPen pen(ToQColor(Pen().color));
    // Widths below one are raised to one. MakePen reads the painter's transform, and every caller
    // has already returned when the painter is null.
    pen.setWidth(std::max(1, Pen().width));
    // Scaled down, as in the preview, a printer pixel would vanish: keep at least a screen pixel.
    const QTransform transform = m_painter->combinedTransform();
    // Example: the preview at 25% has m11 = m22 = 0.25, so the pen is cosmetic and its width
    // counts in screen pixels. At a scale of 1 or more, the width stays in page pixels.
    pen.setCosmetic(std::min(std::abs(transform.m11()), std::abs(transform.m22())) < 1.0);
    return pen;
}

void QtCanvas::FillRect(const Rect& rect) {
    // Empty rectangles and a clear brush draw nothing; any other brush style fills solid in the
    // brush colour.
    if (m_painter == nullptr || rect.Empty() || Brush().style == BrushStyle::Clear) return;
    m_painter->fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), ToQColor(Brush().color));
}

void QtCanvas::Rectangle(const Rect& rect) {
    if (m_painter == nullptr) return;
    if (Brush().style == BrushStyle::Solid) {
        m_painter->fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), ToQColor(Brush().color));
    }
    if (Pen().style == PenStyle::Solid) {
        // Example: for the rect 0,0,10,10 the path runs from 0.5 to 9.5, which centres a one-pixel
        // stroke on rows and columns 0 and 9. Mitered joins keep the corners square.
        QPen pen = MakePen();
        pen.setJoinStyle(Qt::MiterJoin);
        m_painter->setPen(pen);
        m_painter->setBrush(Qt::NoBrush);
        // the outline lies inside the rectangle, on its last pixel row and column
        m_painter->drawRect(QRectF(rect.left + 0.5, rect.top + 0.5, rect.Width() - 1, rect.Height() - 1));
    }
}

void QtCanvas::Line(int x1, int y1, int x2, int y2) {
    if (m_painter == nullptr || Pen().style == PenStyle::Clear) return;
    QPen pen = MakePen();
    pen.setCapStyle(Qt::FlatCap);
    m_painter->setPen(pen);
    // The half-pixel shift centres a one-pixel stroke on row y, and flat caps keep it from running
    // past x1 and x2.
    m_painter->drawLine(QPointF(x1, y1 + 0.5), QPointF(x2, y2 + 0.5));
}

void QtCanvas::IntersectClipRect(const Rect& rect) {
    if (m_painter == nullptr) return;
    const QRect clip(rect.left, rect.top, rect.Width(), rect.Height());
    // The first clip replaces the unclipped state, and later clips narrow it. RestoreDevice after
    // a SaveDevice brings back the earlier clip.
    m_painter->setClipRect(clip, m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void QtCanvas::SaveDevice() {
    if (m_painter) m_painter->save();
}

void QtCanvas::RestoreDevice() {
    if (m_painter) m_painter->restore();
}

}  // namespace morvel
