/*
 * Adapts a QPrinter owned by the caller to the print engine's Printer. MetricsOf reads the
 * printer's geometry in device pixels. BeginDoc, NewPage, EndDoc and Abort drive one QPainter, and
 * the engine draws through the canvas built on that painter. BeginDoc must come first: until the
 * painter is active, NewPage and EndDoc do nothing.
 */
#include "ui/QtPrinter.h"

#include <QPrinterInfo>
#include <cmath>

#include "platform/Errors.h"

namespace morvel {

QtPrinter::QtPrinter(QPrinter& printer, TextEncoding encoding)
    : m_printer(printer), m_canvas(&m_painter, encoding) {}

QtPrinter::~QtPrinter() {
    if (m_painter.isActive()) m_painter.end();
}

PrinterMetrics QtPrinter::MetricsOf(QPrinter& printer) {
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const auto round = [](double value) { return static_cast<int>(std::lround(value)); };
    PrinterMetrics metrics;
    metrics.physicalWidth = round(paper.width());
    metrics.physicalHeight = round(paper.height());
    metrics.printableWidth = round(page.width());
    metrics.printableHeight = round(page.height());
    // Offsets place the printable area relative to the sheet. Example: a page rect starting at 100
    // on a paper rect starting at 0 gives an offset of 100.
    metrics.leftOffset = round(page.left() - paper.left());
    metrics.topOffset = round(page.top() - paper.top());
    metrics.xPixelsPerInch = printer.logicalDpiX();
    metrics.yPixelsPerInch = printer.logicalDpiY();
    return metrics;
}

std::optional<PrinterMetrics> QtPrinter::Metrics() {
    // Output written to a file needs no system printer, so only native output is refused when none
    // is installed.
    if (m_printer.outputFormat() == QPrinter::NativeFormat && QPrinterInfo::availablePrinters().isEmpty()) {
        return std::nullopt;
    }
    return MetricsOf(m_printer);
}

void QtPrinter::BeginDoc(const std::string& title) {
    m_printer.setDocName(QString::fromStdString(title));
    // A painter that cannot begin turns into a PlatformError, and no document is started.
    if (!m_painter.begin(&m_printer)) throw PlatformError("The printer could not start the document.");
}

void QtPrinter::NewPage() {
    if (m_painter.isActive() && !m_printer.newPage())
        throw PlatformError("The printer could not start a new page.");
}

void QtPrinter::EndDoc() {
    if (m_painter.isActive() && !m_painter.end())
        throw PlatformError("The printer could not finish the document.");
}

void QtPrinter::Abort() {
    m_printer.abort();
    // The painter is ended after the abort, so the destructor finds nothing left to end.
    if (m_painter.isActive()) m_painter.end();
}

}  // namespace morvel
