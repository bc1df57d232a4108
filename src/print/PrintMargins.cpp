/*
 * Converts margin lengths between the chosen unit and the millimetres they are stored in, and
 * turns them into printer-pixel positions for one page. The setters pass values through ToMM and
 * the getters through FromMM, so changing the unit changes only the numbers read and written.
 * ComputeForPage must run for each page before the Device values are read, since mirroring makes
 * them depend on the page number.
 */
#include "print/PrintMargins.h"

#include <cmath>
#include <string>

#include "print/Canvas.h"

namespace morvel {

// Multiplies by the millimetres in one unit: 2 inches give 50.8 and 500 thousandths of an inch
// give 12.7, while millimetres pass through unchanged.
double PrintMargins::ToMM(double value) const {
    switch (m_unitSystem) {
        case usCM:
            return value * 10;
        case usInch:
            return value * 25.4;
        case muThousandthsOfInches:
            return value * 25.4 / 1000;
        case usMM:
            break;
    }
    return value;
}

double PrintMargins::FromMM(double mm) const {
    switch (m_unitSystem) {
        case usCM:
            return mm / 10;
        case usInch:
            return mm / 25.4;
        case muThousandthsOfInches:
            return mm * 1000 / 25.4;
        case usMM:
            break;
    }
    return mm;
}

// Only the millimetre lengths and the settings are copied; the Device values keep what the last
// ComputeForPage gave them.
void PrintMargins::Assign(const PrintMargins& source) {
    m_left = source.m_left;
    m_right = source.m_right;
    m_top = source.m_top;
    m_bottom = source.m_bottom;
    m_header = source.m_header;
    m_footer = source.m_footer;
    m_leftHFTextIndent = source.m_leftHFTextIndent;
    m_rightHFTextIndent = source.m_rightHFTextIndent;
    m_hfInternalMargin = source.m_hfInternalMargin;
    m_gutter = source.m_gutter;
    m_mirrorMargins = source.m_mirrorMargins;
    m_unitSystem = source.m_unitSystem;
}

void PrintMargins::ComputeForPage(Canvas& canvas, int pageNumber, const PrinterInfo& printer,
                                  bool lineNumbers, bool lineNumbersInMargin, int largestLineNumber) {
    const auto round = [](double value) { return static_cast<int>(std::nearbyint(value)); };
    // The gutter is the binding side: left on odd pages, right on even pages of a mirrored job.
    if (!m_mirrorMargins || pageNumber % 2 != 0) {
        // On the fixed A4 sheet a 25 mm left margin is 25 × 11.81 − 65 ≈ 230 pixels, and a 15 mm
        // right margin puts the right edge at 2358 − (15 × 11.81 − 58 ≈ 119) = 2239.
        m_deviceLeft = printer.PixelsFromLeft(m_left + m_gutter);
        m_deviceRight = printer.PrintableWidth() - printer.PixelsFromRight(m_right);
    } else {
        m_deviceLeft = printer.PixelsFromLeft(m_right);
        m_deviceRight = printer.PrintableWidth() - printer.PixelsFromRight(m_left + m_gutter);
    }
    if (lineNumbers && !lineNumbersInMargin)
        m_deviceLeft += canvas.TextWidth(std::to_string(largestLineNumber) + ": ");
    m_deviceTop = printer.PixelsFromTop(m_top);
    m_deviceBottom = printer.PrintableHeight() - printer.PixelsFromBottom(m_bottom);
    m_deviceHeader = printer.PixelsFromTop(m_header);
    m_deviceFooter = printer.PrintableHeight() - printer.PixelsFromBottom(m_footer);
    m_deviceHFInternalMargin = round(printer.YPixelsPerMM() * m_hfInternalMargin);
    m_deviceGutter = round(printer.XPixelsPerMM() * m_gutter);
    m_deviceRightHFTextIndent = m_deviceRight - round(printer.XPixelsPerMM() * m_rightHFTextIndent);
    m_deviceLeftHFTextIndent = round(printer.XPixelsPerMM() * m_leftHFTextIndent) + m_deviceLeft;
}

}  // namespace morvel
