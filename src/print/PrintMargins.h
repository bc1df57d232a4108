#pragma once
// Page margins of a print job, kept in millimetres and read and written in a chosen unit, and
// their device positions in printer pixels for one page.

#include "print/PrinterInfo.h"

namespace morvel {

class Canvas;

enum UnitSystem { usMM, usCM, usInch, muThousandthsOfInches };

class PrintMargins {
public:
    morvel::UnitSystem UnitSystem() const { return m_unitSystem; }
    // Changes only how lengths are read and written; the stored margins stay.
    void SetUnitSystem(morvel::UnitSystem value) { m_unitSystem = value; }

    double Left() const { return FromMM(m_left); }
    double Right() const { return FromMM(m_right); }
    double Top() const { return FromMM(m_top); }
    double Bottom() const { return FromMM(m_bottom); }
    double Header() const { return FromMM(m_header); }
    double Footer() const { return FromMM(m_footer); }
    double LeftHFTextIndent() const { return FromMM(m_leftHFTextIndent); }
    double RightHFTextIndent() const { return FromMM(m_rightHFTextIndent); }
    double HFInternalMargin() const { return FromMM(m_hfInternalMargin); }
    double Gutter() const { return FromMM(m_gutter); }
    bool MirrorMargins() const { return m_mirrorMargins; }

    void SetLeft(double value) { m_left = ToMM(value); }
    void SetRight(double value) { m_right = ToMM(value); }
    void SetTop(double value) { m_top = ToMM(value); }
    void SetBottom(double value) { m_bottom = ToMM(value); }
    void SetHeader(double value) { m_header = ToMM(value); }
    void SetFooter(double value) { m_footer = ToMM(value); }
    void SetLeftHFTextIndent(double value) { m_leftHFTextIndent = ToMM(value); }
    void SetRightHFTextIndent(double value) { m_rightHFTextIndent = ToMM(value); }
    void SetHFInternalMargin(double value) { m_hfInternalMargin = ToMM(value); }
    void SetGutter(double value) { m_gutter = ToMM(value); }
    void SetMirrorMargins(bool value) { m_mirrorMargins = value; }

    // Copies the ten lengths, MirrorMargins and UnitSystem.
    void Assign(const PrintMargins& source);

    // Fills the device values for a page. With line numbers that do not go into the margin,
    // the text starts right of the widest number ("largestLineNumber: ") in the canvas font.
    void ComputeForPage(Canvas& canvas, int pageNumber, const PrinterInfo& printer, bool lineNumbers,
                        bool lineNumbersInMargin, int largestLineNumber);

    int DeviceLeft() const { return m_deviceLeft; }
    int DeviceRight() const { return m_deviceRight; }
    int DeviceTop() const { return m_deviceTop; }
    int DeviceBottom() const { return m_deviceBottom; }
    int DeviceHeader() const { return m_deviceHeader; }
    int DeviceFooter() const { return m_deviceFooter; }
    int DeviceLeftHFTextIndent() const { return m_deviceLeftHFTextIndent; }
    int DeviceRightHFTextIndent() const { return m_deviceRightHFTextIndent; }
    int DeviceHFInternalMargin() const { return m_deviceHFInternalMargin; }
    int DeviceGutter() const { return m_deviceGutter; }

private:
    double ToMM(double value) const;
    double FromMM(double mm) const;

    morvel::UnitSystem m_unitSystem = usMM;
    double m_left = 25;
    double m_right = 15;
    double m_top = 25;
    double m_bottom = 25;
    double m_header = 15;
    double m_footer = 15;
    double m_leftHFTextIndent = 2;
    double m_rightHFTextIndent = 2;
    double m_hfInternalMargin = 0.5;
    double m_gutter = 0;
    bool m_mirrorMargins = false;

    int m_deviceLeft = 0;
    int m_deviceRight = 0;
    int m_deviceTop = 0;
    int m_deviceBottom = 0;
    int m_deviceHeader = 0;
    int m_deviceFooter = 0;
    int m_deviceLeftHFTextIndent = 0;
    int m_deviceRightHFTextIndent = 0;
    int m_deviceHFInternalMargin = 0;
    int m_deviceGutter = 0;
};

}  // namespace morvel
