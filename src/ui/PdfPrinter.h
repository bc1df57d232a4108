#pragma once
// A printer that writes a PDF file: pages of a print run in printer pixels at a fixed
// resolution, the origin at the printable area as on paper.

#include <QPageSize>
#include <QPainter>
#include <memory>

#include "print/PrinterInfo.h"
#include "ui/QtCanvas.h"

class QIODevice;
class QPdfWriter;

namespace morvel {

class PdfPrinter : public Printer {
public:
    // A sheet of the page size at the resolution, with the unprintable strips of the fixed A4
    // printer; A4 gives exactly PrinterInfo::FixedA4().
    // The PDF goes to the open device, which stays the caller's.
    PdfPrinter(QIODevice* device, QPageSize pageSize, int resolution = 300,
               TextEncoding encoding = TextEncoding::Windows1252);
    ~PdfPrinter() override;

    std::optional<PrinterMetrics> Metrics() override { return m_metrics; }
    void BeginDoc(const std::string& title) override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() override;
    morvel::Canvas& Canvas() override { return m_canvas; }

    bool Aborted() const { return m_aborted; }
    int PagesStarted() const { return m_pages; }

    // The page size the system names as its default paper (PAPERSIZE, then /etc/papersize), or
    // A4 when it names none that is known.
    static QPageSize SystemPageSize();

private:
    QIODevice* m_device;
    PrinterMetrics m_metrics;
    QPageSize m_pageSize;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    QtCanvas m_canvas;
    bool m_aborted = false;
    int m_pages = 0;
};

}  // namespace morvel
