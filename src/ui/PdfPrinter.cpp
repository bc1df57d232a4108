/*
 * A Printer backed by QPdfWriter. The constructor derives printer metrics for the page size and
 * resolution. BeginDoc opens a writer on the device and a painter on the writer, with margins
 * taken from those metrics. NewPage and EndDoc advance and finish the document, and Abort drops it
 * unfinished. The QtCanvas draws through the painter member, so drawing only reaches the PDF
 * between BeginDoc and EndDoc or Abort.
 */
#include "ui/PdfPrinter.h"

#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextStream>
#include <cmath>
#include <cstdlib>

#include "platform/Errors.h"

namespace morvel {

PdfPrinter::PdfPrinter(QIODevice* device, QPageSize pageSize, int resolution, TextEncoding encoding)
    : m_device(device), m_pageSize(std::move(pageSize)), m_canvas(&m_painter, encoding) {
    const PrinterMetrics a4 = PrinterInfo::FixedA4();
    // A4 at the fixed printer's own resolution takes its metrics unchanged, so that case has no
    // rounding at all.
    if (m_pageSize.id() == QPageSize::A4 && resolution == a4.xPixelsPerInch) {
        m_metrics = a4;
        return;
    }
    const QSizeF inches = m_pageSize.size(QPageSize::Inch);
    // The A4 strips are treated as 300-dpi pixels and rescaled so that their width in inches stays
    // the same. For example, at 600 dpi the scale is 2 and each strip doubles. Letter at 300 dpi
    // gives 8.5 × 11 inches, which is 2550 × 3300 pixels.
    const double scale = resolution / 300.0;  // the A4 strips, kept in inches
    m_metrics.xPixelsPerInch = resolution;
    m_metrics.yPixelsPerInch = resolution;
    m_metrics.physicalWidth = static_cast<int>(std::lround(inches.width() * resolution));
    m_metrics.physicalHeight = static_cast<int>(std::lround(inches.height() * resolution));
    m_metrics.leftOffset = static_cast<int>(std::lround(a4.leftOffset * scale));
    m_metrics.topOffset = static_cast<int>(std::lround(a4.topOffset * scale));
    // The right and bottom strips are what the A4 sheet leaves over beside its printable area and
    // its left or top offset.
    const int rightOffset =
        static_cast<int>(std::lround((a4.physicalWidth - a4.printableWidth - a4.leftOffset) * scale));
    const int bottomOffset =
        static_cast<int>(std::lround((a4.physicalHeight - a4.printableHeight - a4.topOffset) * scale));
    m_metrics.printableWidth = m_metrics.physicalWidth - m_metrics.leftOffset - rightOffset;
    m_metrics.printableHeight = m_metrics.physicalHeight - m_metrics.topOffset - bottomOffset;
}

PdfPrinter::~PdfPrinter() {
    if (m_painter.isActive()) m_painter.end();
}

QPageSize PdfPrinter::SystemPageSize() {
    QString name = QString::fromLocal8Bit(qgetenv("PAPERSIZE")).trimmed();
    if (name.isEmpty()) {
        QFile file(QStringLiteral("/etc/papersize"));
        if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QTextStream stream(&file);
            while (!stream.atEnd() && name.isEmpty()) {
                const QString line = stream.readLine().trimmed();
                // A blank line trims to an empty name and does not start with '#', so the name
                // stays empty and reading goes on to the next line.
                if (!line.startsWith(u'#')) name = line;
            }
        }
    }
    static const std::pair<const char*, QPageSize::PageSizeId> known[] = {
        {"a3", QPageSize::A3},
        {"a4", QPageSize::A4},
        {"a5", QPageSize::A5},
        {"b5", QPageSize::B5},
        {"letter", QPageSize::Letter},
        {"legal", QPageSize::Legal},
        {"executive", QPageSize::Executive},
        {"tabloid", QPageSize::Tabloid},
    };
    for (const auto& [key, id] : known) {
        // The comparison ignores case, so "A4" and "Letter" match as well.
        if (name.compare(QLatin1String(key), Qt::CaseInsensitive) == 0) return QPageSize(id);
    }
    return QPageSize(QPageSize::A4);
}

void PdfPrinter::BeginDoc(const std::string& title) {
    m_writer = std::make_unique<QPdfWriter>(m_device);
    m_writer->setResolution(m_metrics.xPixelsPerInch);
    m_writer->setTitle(QString::fromStdString(title));
    m_writer->setCreator(QStringLiteral("Morvel 1.02"));
    // QPageLayout margins are given in points, 72 per inch. At 300 dpi a 100-pixel strip becomes
    // 24 points.
    const double toPoints = 72.0 / m_metrics.xPixelsPerInch;
    const QMarginsF margins(
        m_metrics.leftOffset * toPoints, m_metrics.topOffset * toPoints,
        (m_metrics.physicalWidth - m_metrics.printableWidth - m_metrics.leftOffset) * toPoints,
        (m_metrics.physicalHeight - m_metrics.printableHeight - m_metrics.topOffset) * toPoints);
    // With these margins the painter's origin is the top-left of the printable area, as on the
    // paper printer.
    m_writer->setPageLayout(QPageLayout(m_pageSize, QPageLayout::Portrait, margins, QPageLayout::Point));
    // Clearing the flag here keeps an earlier aborted run from making this one report an abort.
    m_aborted = false;
    if (!m_painter.begin(m_writer.get())) {
        throw PlatformError("Cannot write the PDF document.");
    }
    // Beginning the painter opens the first page, so the count starts at one.
    m_pages = 1;
}

void PdfPrinter::NewPage() {
    // Before BeginDoc, or after EndDoc or Abort, there is no writer or active painter, and the
    // call does nothing.
    if (!m_writer || !m_painter.isActive()) return;
    m_writer->newPage();
    ++m_pages;
}

void PdfPrinter::EndDoc() {
    // Ending the painter is what finishes writing the PDF to the device, so a failure here means
    // the document is incomplete.
    if (m_painter.isActive() && !m_painter.end()) {
        throw PlatformError("Cannot write the PDF document.");
    }
    m_writer.reset();
}

// This records the abort for Aborted and stops painting. Whatever bytes were already written
// remain on the device.
void PdfPrinter::Abort() {
    m_aborted = true;
    if (m_painter.isActive()) m_painter.end();
    m_writer.reset();
}

}  // namespace morvel
