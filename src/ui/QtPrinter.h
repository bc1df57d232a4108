#pragma once
// The print engine's printer over a QPrinter: a CUPS printer or Qt's own PDF output.

#include <QPainter>
#include <QPrinter>

#include "print/PrinterInfo.h"
#include "ui/QtCanvas.h"

namespace morvel {

class QtPrinter : public Printer {
public:
    // The printer stays the caller's.
    explicit QtPrinter(QPrinter& printer, TextEncoding encoding = TextEncoding::Windows1252);
    ~QtPrinter() override;

    // Sheet, printable area, offsets and resolution of the printer; none when the system has no
    // printer and the QPrinter is not set to write a PDF.
    std::optional<PrinterMetrics> Metrics() override;
    void BeginDoc(const std::string& title) override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() override;
    morvel::Canvas& Canvas() override { return m_canvas; }

    void SetEncoding(TextEncoding encoding) { m_canvas.SetEncoding(encoding); }

    // The geometry of a QPrinter in its device pixels.
    static PrinterMetrics MetricsOf(QPrinter& printer);

private:
    QPrinter& m_printer;
    QPainter m_painter;
    QtCanvas m_canvas;
};

}  // namespace morvel
