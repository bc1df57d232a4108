#pragma once
// The print preview control: one page of a print job as a sheet of paper on a grey work area,
// scaled to the whole page, to the page width or by a percentage, drawn through the print
// job's own page drawing so it shows exactly what is printed.

#include <QAbstractScrollArea>

#include "platform/Colors.h"
#include "ui/QtCanvas.h"

class QLabel;

namespace morvel {

class PrintJob;

enum PreviewScale { pscWholePage, pscPageWidth, pscUserScaled };

enum class PreviewBorder { None, Single };

class PrintPreview : public QAbstractScrollArea {
    Q_OBJECT
public:
    // The scroll bar requests a preview answers, as a window's scroll messages name them.
    enum ScrollCode {
        scLineUp,
        scLineDown,
        scPageUp,
        scPageDown,
        scThumbPosition,
        scThumbTrack,
        scTop,
        scBottom,
        scEndScroll
    };

    explicit PrintPreview(QWidget* parent = nullptr);
    ~PrintPreview() override;

    morvel::PrintJob* PrintJob() const { return m_printJob; }
    // Not owned; forgotten when the job is destroyed. Nothing is recomputed: call RefreshPreview.
    void SetPrintJob(morvel::PrintJob* job);
    PreviewScale ScaleMode() const { return m_scaleMode; }
    void SetScaleMode(PreviewScale mode);
    int ScalePercent() const { return m_scalePercent; }
    void SetScalePercent(int percent);
    // The work area around the sheet.
    morvel::Color Color() const { return m_color; }
    void SetColor(morvel::Color color);
    morvel::Color PageBGColor() const { return m_pageBGColor; }
    void SetPageBGColor(morvel::Color color);
    PreviewBorder BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(PreviewBorder style);
    bool ShowScrollHint() const { return m_showScrollHint; }
    void SetShowScrollHint(bool value) { m_showScrollHint = value; }
    // The text drawn on screen decodes bytes this way.
    void SetEncoding(TextEncoding encoding) { m_canvas.SetEncoding(encoding); }

    int PageNumber() const { return m_pageNumber; }
    void RefreshPreview();
    void ShowFirstPage();
    void ShowPreviousPage();
    void ShowNextPage();
    void ShowLastPage();

    // Layout, in screen pixels.
    QSize SheetSize() const { return m_sheetSize; }
    QSize VirtualSize() const { return m_virtualSize; }
    QPoint SheetOrigin() const { return m_sheetOrigin; }
    QPoint ScrollPosition() const { return m_scroll; }
    // The sheet's rectangle in the viewport as painted now.
    QRect SheetRect() const;

    void HorizontalScroll(ScrollCode code, int thumbPosition = 0);
    void VerticalScroll(ScrollCode code, int thumbPosition = 0);

    // The hint window of whole-page thumb dragging, shared by every preview; null before first use.
    static QLabel* ScrollHint();

signals:
    void OnPreviewPage(int pageNumber);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int PageHeightFor(int width) const;
    int PageWidthFor(int height) const;
    int PageWidth100() const;
    int PageHeight100() const;
    int PageCount() const;
    void UpdateLayout();
    void UpdateScrollBars();
    void ScrollToX(int x);
    void ScrollToY(int y);
    void ChangePage();
    void ShowHint();
    void HideHint();
    void OnScrollAction(Qt::Orientation orientation, int action);

    morvel::PrintJob* m_printJob = nullptr;
    int m_freeKey = 0;
    PreviewScale m_scaleMode = pscUserScaled;
    int m_scalePercent = 100;
    morvel::Color m_color = clAppWorkSpace;
    morvel::Color m_pageBGColor = clWhite;
    PreviewBorder m_borderStyle = PreviewBorder::Single;
    bool m_showScrollHint = true;
    QSize m_sheetSize;
    QSize m_virtualSize;
    QPoint m_sheetOrigin;
    QPoint m_scroll;
    int m_pageNumber = 1;
    bool m_updatingBars = false;
    QtCanvas m_canvas;
};

}  // namespace morvel
