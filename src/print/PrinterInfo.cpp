/*
 * Reads the printer's sheet geometry on first use and converts millimetre distances into printer
 * pixels counted from the printable area. Values refreshes lazily, and SetPrinter marks the values
 * stale so the next read goes to the new printer.
 */
#include "print/PrinterInfo.h"

#include <cmath>

namespace morvel {

namespace {
// Nearest integer, halves to the even neighbour.
int RoundEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}
}  // namespace

PrinterMetrics PrinterInfo::FixedA4() {
    PrinterMetrics a4;
    a4.physicalWidth = 2481;
    a4.physicalHeight = 3507;
    a4.printableWidth = 2358;
    a4.printableHeight = 3407;
    a4.leftOffset = 65;
    a4.topOffset = 50;
    a4.xPixelsPerInch = 300;
    a4.yPixelsPerInch = 300;
    return a4;
}

void PrinterInfo::SetPrinter(Printer* printer) {
    m_printer = printer;
    m_updated = false;
}

void PrinterInfo::Refresh() {
    // Set first so that Values does not refresh again; a null printer or an empty Metrics falls
    // back to the fixed A4 sheet.
    m_updated = true;
    std::optional<PrinterMetrics> metrics;
    if (m_printer != nullptr) metrics = m_printer->Metrics();
    m_values = metrics ? *metrics : FixedA4();
}

const PrinterMetrics& PrinterInfo::Values() const {
    if (!m_updated) const_cast<PrinterInfo*>(this)->Refresh();
    return m_values;
}

float PrinterInfo::XPixelsPerMM() const {
    return static_cast<float>(Values().xPixelsPerInch / 25.4);
}
float PrinterInfo::YPixelsPerMM() const {
    return static_cast<float>(Values().yPixelsPerInch / 25.4);
}

int PrinterInfo::PixelsFromLeft(double mm) const {
    // The offset is subtracted because the printer canvas starts at the printable area; on the A4
    // sheet the right offset is 2481 − 2358 − 65 = 58.
    return RoundEven(mm * XPixelsPerMM() - LeftOffset());
}
int PrinterInfo::PixelsFromRight(double mm) const {
    return RoundEven(mm * XPixelsPerMM() - RightOffset());
}
int PrinterInfo::PixelsFromTop(double mm) const {
    return RoundEven(mm * YPixelsPerMM() - TopOffset());
}
int PrinterInfo::PixelsFromBottom(double mm) const {
    return RoundEven(mm * YPixelsPerMM() - BottomOffset());
}

}  // namespace morvel
