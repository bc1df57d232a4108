/*
 * A scroll area that draws one page of a print job as a sheet scaled into its viewport.
 * UpdateLayout sizes the sheet by the scale mode: whole page, page width, or a percentage of the
 * page's real size at screen resolution. It centres the sheet when it is smaller than the viewport
 * and resets the scroll. UpdateScrollBars maps the mode onto the bars. In whole-page mode the
 * vertical bar selects pages; otherwise both bars show pixel offsets that m_scroll keeps as zero
 * or negative numbers. Scroll bar actions become scroll codes handled by HorizontalScroll and
 * VerticalScroll. paintEvent has the job paint the current page in printer pixels through the
 * canvas. The job is watched through a free notification, so its destruction clears the pointer.
 */
#include "ui/PrintPreview.h"

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <cstdlib>

#include "print/PrintJob.h"

namespace morvel {

namespace {

constexpr int sheetBorder = 26;  // work area around the sheet, both sides together
constexpr int sheetMargin = 12;  // work area left of and above the sheet

// a × b ÷ c, rounded.
int MulDiv(int a, int b, int c) {
    // A zero divisor gives 0 instead of a division by zero.
    if (c == 0) return 0;
    // The 64-bit product keeps a multiplication such as printer pixels times screen DPI from
    // overflowing int.
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(static_cast<long long>(c)) / 2;
    // This rounds half away from zero for every sign. For example, 7 × 1 ÷ 2 gives (7 + 1) / 2 =
    // 4, and -7 × 1 ÷ 2 gives -4.
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

// One label is shared by every preview. It is created on the first hint and deleted when the
// application quits.
QLabel* hintWindow = nullptr;

}  // namespace

PrintPreview::PrintPreview(QWidget* parent) : QAbstractScrollArea(parent) {
    resize(200, 120);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Both bars start always on; UpdateScrollBars then sets the policy of the horizontal bar per
    // scale mode.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // paintEvent fills every pixel of its clip itself, so Qt need not clear the background first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);  // the background is never erased separately
    viewport()->setAutoFillBackground(false);
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { OnScrollAction(Qt::Horizontal, action); });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { OnScrollAction(Qt::Vertical, action); });
    // Releasing a thumb applies its final position and then ends the scroll, which in whole-page
    // mode hides the page hint.
    connect(horizontalScrollBar(), &QScrollBar::sliderReleased, this, [this] {
        HorizontalScroll(scThumbPosition, horizontalScrollBar()->sliderPosition());
        HorizontalScroll(scEndScroll);
    });
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [this] {
        VerticalScroll(scThumbPosition, verticalScrollBar()->sliderPosition());
        VerticalScroll(scEndScroll);
    });
    UpdateScrollBars();
}

PrintPreview::~PrintPreview() {
    // Dropping the job removes the free notification, so a job outliving the preview never calls
    // back into it.
    SetPrintJob(nullptr);
}

QLabel* PrintPreview::ScrollHint() {
    return hintWindow;
}

// The old job's notification is removed before the new one is registered. When the job is freed,
// the callback only clears the pointer and repaints the placeholder; the layout is not recomputed
// here.
void PrintPreview::SetPrintJob(morvel::PrintJob* job) {
    if (m_printJob == job) return;
    if (m_printJob) m_printJob->RemoveFreeNotification(m_freeKey);
    m_printJob = job;
    m_freeKey = 0;
    if (m_printJob) {
        m_freeKey = m_printJob->AddFreeNotification([this](morvel::PrintJob&) {
            m_printJob = nullptr;
            viewport()->update();
        });
    }
}

void PrintPreview::SetScaleMode(PreviewScale mode) {
    if (mode == m_scaleMode) return;
    m_scaleMode = mode;
    m_scroll = {0, 0};
    UpdateLayout();
    viewport()->update();
}

// Even when the percentage is unchanged, the mode is forced to user-scaled, which resets the
// scroll and the layout only if the mode actually changes.
void PrintPreview::SetScalePercent(int percent) {
    if (percent == m_scalePercent) {
        SetScaleMode(pscUserScaled);
        return;
    }
    m_scaleMode = pscUserScaled;
    m_scroll = {0, 0};
    m_scalePercent = percent;
    UpdateLayout();
    viewport()->update();
}

void PrintPreview::SetColor(morvel::Color color) {
    if (color == m_color) return;
    m_color = color;
    viewport()->update();
}

void PrintPreview::SetPageBGColor(morvel::Color color) {
    if (color == m_pageBGColor) return;
    m_pageBGColor = color;
    viewport()->update();
}

void PrintPreview::SetBorderStyle(PreviewBorder style) {
    if (style == m_borderStyle) return;
    m_borderStyle = style;
    setFrameStyle(style == PreviewBorder::Single ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
}

// Without a job the preview counts one page.
int PrintPreview::PageCount() const {
    return m_printJob ? m_printJob->PageCount() : 1;
}

// Every page change announces the new number and repaints, without touching the scroll bars.
void PrintPreview::ChangePage() {
    emit OnPreviewPage(m_pageNumber);
    viewport()->update();
}

void PrintPreview::ShowFirstPage() {
    m_pageNumber = 1;
    ChangePage();
}

void PrintPreview::ShowPreviousPage() {
    --m_pageNumber;
    // The page number is clamped only while a job is set.
    if (m_printJob && m_pageNumber < 1) m_pageNumber = 1;
    ChangePage();
}

void PrintPreview::ShowNextPage() {
    ++m_pageNumber;
    if (m_printJob && m_pageNumber > m_printJob->PageCount()) m_pageNumber = m_printJob->PageCount();
    ChangePage();
}

void PrintPreview::ShowLastPage() {
    if (m_printJob) m_pageNumber = m_printJob->PageCount();
    ChangePage();
}

int PrintPreview::PageHeightFor(int width) const {
    // Without a job, height is 141/100 of the width, so a width of 200 gives 282.
    if (!m_printJob) return MulDiv(width, 141, 100);
    auto& info = m_printJob->PrinterInfo();
    return MulDiv(width, info.PhysicalHeight(), info.PhysicalWidth());
}

int PrintPreview::PageWidthFor(int height) const {
    if (!m_printJob) return MulDiv(height, 100, 141);
    auto& info = m_printJob->PrinterInfo();
    return MulDiv(height, info.PhysicalWidth(), info.PhysicalHeight());
}

// At 100 percent the sheet is its physical size in inches at the screen's logical DPI. For
// example, 2480 printer pixels at 300 dpi on a 96-dpi screen give MulDiv(2480, 96, 300) = 794.
int PrintPreview::PageWidth100() const {
    if (!m_printJob) return 0;
    auto& info = m_printJob->PrinterInfo();
    return MulDiv(info.PhysicalWidth(), logicalDpiX(), info.XPixelsPerInch());
}

int PrintPreview::PageHeight100() const {
    if (!m_printJob) return 0;
    auto& info = m_printJob->PrinterInfo();
    return MulDiv(info.PhysicalHeight(), logicalDpiY(), info.YPixelsPerInch());
}

void PrintPreview::UpdateLayout() {
    // Without a job the sheet size and origin keep their last values, and paintEvent draws the
    // placeholder instead.
    if (!m_printJob) return;
    const int clientWidth = viewport()->width();
    const int clientHeight = viewport()->height();
    switch (m_scaleMode) {
        // The sheet fits inside the viewport minus the border at the page's ratio. For a 600 × 400
        // viewport the space is 574 × 374; at 141:100, PageWidthFor(374) = 265 fits within 574, so
        // the sheet is 265 × 374.
        case pscWholePage: {
            int width = clientWidth - sheetBorder;
            int height = clientHeight - sheetBorder;
            if (PageWidthFor(height) < width) {
                width = PageWidthFor(height);
            } else {
                height = PageHeightFor(width);
            }
            m_sheetSize = {width, height};
            break;
        }
        case pscPageWidth:
            m_sheetSize.setWidth(clientWidth - sheetBorder);
            m_sheetSize.setHeight(PageHeightFor(m_sheetSize.width()));
            break;
        case pscUserScaled:
            // Integer division truncates here, so 50 percent of 794 gives 397.
            m_sheetSize = {PageWidth100() * m_scalePercent / 100, PageHeight100() * m_scalePercent / 100};
            break;
    }
    // The virtual area is the sheet plus 26 pixels of border, with the sheet 12 pixels in from the
    // left and top. On an axis where the area is smaller than the viewport, half the spare space
    // is added, which centres it.
    m_virtualSize = m_sheetSize + QSize(sheetBorder, sheetBorder);
    m_sheetOrigin = {sheetMargin, sheetMargin};
    if (m_virtualSize.width() < clientWidth) m_sheetOrigin.rx() += (clientWidth - m_virtualSize.width()) / 2;
    if (m_virtualSize.height() < clientHeight)
        m_sheetOrigin.ry() += (clientHeight - m_virtualSize.height()) / 2;
    m_scroll = {0, 0};
    UpdateScrollBars();
}

void PrintPreview::UpdateScrollBars() {
    // While this flag is set, OnScrollAction ignores the actions that reprogramming the bars may
    // trigger.
    m_updatingBars = true;
    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();
    const int clientWidth = viewport()->width();
    const int clientHeight = viewport()->height();
    // a bar that cannot scroll stays visible but disabled
    const auto set = [](QScrollBar* bar, int minimum, int maximum, int page, int position) {
        bar->setRange(minimum, std::max(minimum, maximum));
        bar->setPageStep(std::max(1, page));
        bar->setValue(position);
        bar->setSliderPosition(position);
        bar->setEnabled(maximum > minimum);
    };
    // In whole-page mode the horizontal bar is hidden. The vertical bar runs from 1 to the page
    // count, one page per step, with the current page as its value.
    if (m_scaleMode == pscWholePage) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const int pages = std::max(1, PageCount());
        set(vertical, 1, pages, 1, m_printJob ? m_pageNumber : 1);
        vertical->setSingleStep(1);
    } else {
        // In page-width mode the sheet always fits the width, so only user scaling shows a
        // horizontal bar.
        setHorizontalScrollBarPolicy(m_scaleMode == pscPageWidth ? Qt::ScrollBarAlwaysOff
                                                                 : Qt::ScrollBarAlwaysOn);
        set(vertical, 0, m_virtualSize.height() - clientHeight, clientHeight, -m_scroll.y());
        vertical->setSingleStep(std::max(1, clientHeight / 10));
        set(horizontal, 0, m_virtualSize.width() - clientWidth, clientWidth, -m_scroll.x());
        horizontal->setSingleStep(std::max(1, clientWidth / 10));
    }
    m_updatingBars = false;
}

void PrintPreview::ScrollToX(int x) {
    // The offset is clamped between the viewport size minus the virtual size and 0. A 500-pixel
    // viewport over an 800-pixel area allows -300 to 0.
    x = std::min(0, std::max(x, viewport()->width() - m_virtualSize.width()));
    if (x == m_scroll.x()) return;
    const int distance = x - m_scroll.x();
    m_scroll.setX(x);
    UpdateScrollBars();
    // A shift of more than half the viewport repaints everything. A smaller one moves the existing
    // pixels and repaints only the uncovered strip.
    if (std::abs(distance) > viewport()->width() / 2) {
        viewport()->update();
    } else {
        viewport()->scroll(distance, 0);
    }
}

void PrintPreview::ScrollToY(int y) {
    y = std::min(0, std::max(y, viewport()->height() - m_virtualSize.height()));
    if (y == m_scroll.y()) return;
    const int distance = y - m_scroll.y();
    m_scroll.setY(y);
    UpdateScrollBars();
    if (std::abs(distance) > viewport()->height() / 2) {
        viewport()->update();
    } else {
        viewport()->scroll(0, distance);
    }
}

void PrintPreview::HorizontalScroll(ScrollCode code, int thumbPosition) {
    // In whole-page mode the sheet never scrolls sideways.
    if (m_scaleMode == pscWholePage) return;
    const int client = viewport()->width();
    switch (code) {
        case scLineUp:
            // Line steps move a tenth of the viewport and page steps move half of it, independent
            // of the bars' own step sizes.
            ScrollToX(m_scroll.x() + client / 10);
            break;
        case scLineDown:
            ScrollToX(m_scroll.x() - client / 10);
            break;
        case scPageUp:
            ScrollToX(m_scroll.x() + client / 2);
            break;
        case scPageDown:
            ScrollToX(m_scroll.x() - client / 2);
            break;
        case scThumbPosition:
        case scThumbTrack:
            ScrollToX(-thumbPosition);
            break;
        case scTop:
            ScrollToX(0);
            break;
        case scBottom:
            // Asking for the whole virtual width lets ScrollToX clamp to the far edge.
            ScrollToX(-m_virtualSize.width());
            break;
        case scEndScroll:
            break;
    }
}

void PrintPreview::VerticalScroll(ScrollCode code, int thumbPosition) {
    if (m_scaleMode != pscWholePage) {
        const int client = viewport()->height();
        switch (code) {
            case scLineUp:
                ScrollToY(m_scroll.y() + client / 10);
                break;
            case scLineDown:
                ScrollToY(m_scroll.y() - client / 10);
                break;
            case scPageUp:
                ScrollToY(m_scroll.y() + client / 2);
                break;
            case scPageDown:
                ScrollToY(m_scroll.y() - client / 2);
                break;
            case scThumbPosition:
            case scThumbTrack:
                ScrollToY(-thumbPosition);
                break;
            case scTop:
                ScrollToY(0);
                break;
            case scBottom:
                ScrollToY(-m_virtualSize.height());
                break;
            case scEndScroll:
                break;
        }
        return;
    }
    // In whole-page mode the codes change the page instead of a pixel offset.
    if (!m_printJob) return;
    const int pages = m_printJob->PageCount();
    switch (code) {
        case scLineUp:
        case scPageUp:
            m_pageNumber = std::max(1, m_pageNumber - 1);
            break;
        case scLineDown:
        case scPageDown:
            m_pageNumber = std::min(pages, m_pageNumber + 1);
            break;
        case scTop:
            m_pageNumber = 1;
            break;
        case scBottom:
            m_pageNumber = pages;
            break;
        case scThumbTrack:
        case scThumbPosition:
            // The thumb position is the page number itself, because the bar's range here is 1 to
            // the page count.
            m_pageNumber = thumbPosition;
            // The hint appears only while the thumb is being dragged, and only when it is enabled.
            if (code == scThumbTrack && m_showScrollHint) ShowHint();
            break;
        case scEndScroll:
            HideHint();
            break;
    }
    // In this mode m_scroll.y only records the page; SheetRect ignores it, so the sheet stays in
    // place.
    m_scroll.setY(1 - m_pageNumber);
    UpdateScrollBars();
    emit OnPreviewPage(m_pageNumber);
    viewport()->update();
}

void PrintPreview::ShowHint() {
    if (hintWindow == nullptr) {
        hintWindow = new QLabel(nullptr, Qt::ToolTip);
        hintWindow->setAlignment(Qt::AlignCenter);
        hintWindow->setAutoFillBackground(true);
        // The label has no parent, so it is deleted explicitly when the application quits.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            delete hintWindow;
            hintWindow = nullptr;
        });
    }
    const QString text = QStringLiteral("Page: %1").arg(m_pageNumber);
    // The tooltip palette is taken only when the label is hidden, not on every drag step.
    if (!hintWindow->isVisible()) hintWindow->setPalette(QToolTip::palette());
    hintWindow->setText(text);
    const QFontMetrics metrics(hintWindow->font());
    const QSize size(metrics.horizontalAdvance(text) + 6, metrics.height() + 4);
    // The hint is right-aligned 4 pixels inside the preview's right edge and 10 pixels below its
    // top, in screen coordinates.
    const QPoint topRight = mapToGlobal(QPoint(width() - 4, 10));
    hintWindow->setGeometry(topRight.x() - size.width(), topRight.y(), size.width(), size.height());
    hintWindow->show();
}

void PrintPreview::HideHint() {
    if (hintWindow) hintWindow->hide();
}

void PrintPreview::OnScrollAction(Qt::Orientation orientation, int action) {
    // Actions caused by UpdateScrollBars itself are ignored.
    if (m_updatingBars) return;
    QScrollBar* bar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    ScrollCode code;
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            code = scLineUp;
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            code = scLineDown;
            break;
        case QAbstractSlider::SliderPageStepSub:
            code = scPageUp;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            code = scPageDown;
            break;
        case QAbstractSlider::SliderToMinimum:
            code = scTop;
            break;
        case QAbstractSlider::SliderToMaximum:
            code = scBottom;
            break;
        case QAbstractSlider::SliderMove:
            code = scThumbTrack;
            break;
        // Other actions, such as SliderNoAction, are ignored.
        default:
            return;
    }
    const int position = bar->sliderPosition();
    if (orientation == Qt::Horizontal) {
        HorizontalScroll(code, position);
        // Setting the thumb back to the position the preview accepted makes it snap to the clamped
        // offset or page.
        bar->setSliderPosition(-m_scroll.x());
    } else {
        VerticalScroll(code, position);
        bar->setSliderPosition(m_scaleMode == pscWholePage ? m_pageNumber : -m_scroll.y());
    }
}

void PrintPreview::wheelEvent(QWheelEvent* event) {
    // One notch is 120 units, and each notch is one line step; in whole-page mode that is one
    // page.
    const int steps = event->angleDelta().y() / 120;
    for (int i = 0; i < std::abs(steps); ++i) VerticalScroll(steps > 0 ? scLineUp : scLineDown);
    event->accept();
}

void PrintPreview::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Resizing recomputes the layout, which also scrolls back to the top-left.
    UpdateLayout();
}

QRect PrintPreview::SheetRect() const {
    const int left = m_sheetOrigin.x() + m_scroll.x();
    // In whole-page mode the vertical scroll is a page number, not an offset, so it does not move
    // the sheet.
    const int top = m_sheetOrigin.y() + (m_scaleMode == pscWholePage ? 0 : m_scroll.y());
    return QRect(left, top, m_sheetSize.width(), m_sheetSize.height());
}

void PrintPreview::paintEvent(QPaintEvent* event) {
    const QRect clip = event->rect();
    if (clip.isEmpty()) return;
    QPainter painter(viewport());
    const QColor workArea = QtCanvas::ToQColor(m_color);
    const QColor sheetColor = QtCanvas::ToQColor(m_pageBGColor);
    painter.setPen(QPen(Qt::black, 1));
    // Without a job a small fixed sheet is drawn at the margin, whatever the scale.
    if (!m_printJob) {
        painter.fillRect(clip, workArea);
        painter.setBrush(sheetColor);
        painter.drawRect(QRect(sheetMargin, sheetMargin, 42 - sheetMargin - 1, 55 - sheetMargin - 1));
        return;
    }
    const QRect sheet = SheetRect();
    const int right = sheet.left() + m_sheetSize.width();
    const int bottom = sheet.top() + m_sheetSize.height();
    // the work area is filled only around the sheet, against flicker
    for (const QRect& part : QRegion(clip).subtracted(
             QRegion(sheet.left(), sheet.top(), sheet.width() + 1, sheet.height() + 1))) {
        painter.fillRect(part, workArea);
    }
    // Two offset polylines draw a two-pixel shadow along the bottom and right edges.
    for (int offset = 1; offset <= 2; ++offset) {
        const QPoint points[] = {{sheet.left() + offset, bottom + offset},
                                 {right + offset, bottom + offset},
                                 {right + offset, sheet.top() + offset}};
        painter.drawPolyline(points, 3);
    }
    painter.save();
    // Clipping to the sheet keeps page content off the shadow and the work area.
    painter.setClipRect(QRect(sheet.left(), sheet.top(), sheet.width() + 1, sheet.height() + 1),
                        Qt::IntersectClip);
    painter.setBrush(sheetColor);
    painter.drawRect(QRect(sheet.left(), sheet.top(), sheet.width(), sheet.height()));

    // printer pixels onto the sheet, each axis scaled on its own
    auto& info = m_printJob->PrinterInfo();
    // The printer origin is placed at the sheet's printable offset in sheet pixels. For a sheet
    // 265 wide, a physical width of 2480 and a left offset of 100, this gives MulDiv(100, 265,
    // 2480) = 11.
    const int originX = sheet.left() + MulDiv(info.LeftOffset(), m_sheetSize.width(), info.PhysicalWidth());
    const int originY = sheet.top() + MulDiv(info.TopOffset(), m_sheetSize.height(), info.PhysicalHeight());
    // Mapping the physical page onto the sheet size scales each axis by the sheet size over the
    // physical size.
    painter.setViewport(originX, originY, m_sheetSize.width(), m_sheetSize.height());
    painter.setWindow(0, 0, info.PhysicalWidth(), info.PhysicalHeight());
    // The clip uses printer pixels from the printable origin, so nothing is drawn in the
    // unprintable strips.
    painter.setClipRect(QRect(0, 0, info.PrintableWidth(), info.PrintableHeight()), Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The canvas only borrows the painter for this single page.
    m_canvas.SetPainter(&painter);
    m_printJob->PaintPage(m_canvas, m_pageNumber);
    m_canvas.SetPainter(nullptr);
    painter.restore();
}

void PrintPreview::RefreshPreview() {
    // Refreshing saves the mode and percentage, then switches to 100 percent user scale. It
    // prepares the pages and lays them out again, since the page count or size may have changed,
    // and then restores the saved mode. A user-scaled mode is restored through its percentage,
    // because SetScaleMode returns early for a mode that is already set.
    const PreviewScale mode = m_scaleMode;
    const int percent = m_scalePercent;
    SetScalePercent(100);
    if (m_printJob) m_printJob->PreparePages(m_canvas);
    UpdateLayout();
    SetScaleMode(mode);
    if (mode == pscUserScaled) SetScalePercent(percent);
}

}  // namespace morvel
