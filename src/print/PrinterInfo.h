#pragma once
// The printer a print run goes to, and the geometry and resolution read from it.

#include <optional>
#include <string>

namespace morvel {

class Canvas;

// Sheet geometry of a printer in its own pixels.
struct PrinterMetrics {
    int physicalWidth = 0;
    int physicalHeight = 0;
    int printableWidth = 0;
    int printableHeight = 0;
    int leftOffset = 0;
    int topOffset = 0;
    int xPixelsPerInch = 0;
    int yPixelsPerInch = 0;
};

// A printing device: a real printer, a PDF file, or a test stand. Its canvas has its origin at
// the top-left corner of the printable area and counts in printer pixels.
class Printer {
public:
    virtual ~Printer() = default;
    // The current printer's geometry; empty when no printer is installed.
    virtual std::optional<PrinterMetrics> Metrics() = 0;
    virtual void BeginDoc(const std::string& title) = 0;
    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;
    // Abandons the document begun last; nothing more of it is output.
    virtual void Abort() = 0;
    // The page canvas, valid from BeginDoc to EndDoc or Abort.
    virtual morvel::Canvas& Canvas() = 0;
};

// Geometry and resolution of the current printer, read lazily, with a fixed A4 sheet at 300
// pixels per inch when there is none.
class PrinterInfo {
public:
    explicit PrinterInfo(Printer* printer = nullptr) : m_printer(printer) {}

    // The printer read by Refresh; not owned. Null stands for "no printer installed".
    void SetPrinter(Printer* printer);
    Printer* CurrentPrinter() const { return m_printer; }

    void Refresh();

    int PhysicalWidth() const { return Values().physicalWidth; }
    int PhysicalHeight() const { return Values().physicalHeight; }
    int PrintableWidth() const { return Values().printableWidth; }
    int PrintableHeight() const { return Values().printableHeight; }
    int LeftOffset() const { return Values().leftOffset; }
    int TopOffset() const { return Values().topOffset; }
    int RightOffset() const { return Values().physicalWidth - Values().printableWidth - Values().leftOffset; }
    int BottomOffset() const {
        return Values().physicalHeight - Values().printableHeight - Values().topOffset;
    }
    int XPixelsPerInch() const { return Values().xPixelsPerInch; }
    int YPixelsPerInch() const { return Values().yPixelsPerInch; }
    float XPixelsPerMM() const;
    float YPixelsPerMM() const;

    // Distance in printer pixels of a line lying mm millimetres inside an edge of the sheet,
    // measured from the same edge of the printable area.
    int PixelsFromLeft(double mm) const;
    int PixelsFromRight(double mm) const;
    int PixelsFromTop(double mm) const;
    int PixelsFromBottom(double mm) const;

    // The values used when no printer is installed: A4 at 300 pixels per inch.
    static PrinterMetrics FixedA4();

private:
    const PrinterMetrics& Values() const;

    Printer* m_printer;
    mutable bool m_updated = false;
    mutable PrinterMetrics m_values;
};

}  // namespace morvel
