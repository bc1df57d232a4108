/*
 * Builds the modal print preview dialog. A PrintPreview fills most of the window, above a
 * fixed-height panel with the scale slider, its percentage label, the colour box and the page
 * buttons, and a status bar below. The controls call straight into the preview. The preview
 * reports each page it shows through OnPreviewPage, which becomes the status message. Each time
 * the dialog is shown it centres itself, prepares the job's pages again and returns to page one.
 */
#include "ui/PreviewWindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "print/PrintJob.h"
#include "ui/Icons.h"
#include "ui/PrintPreview.h"

namespace morvel {

namespace {

// The selectors name the object names set below, so only the panel and the status bar get these
// backgrounds, while every tool button in the dialog gets the button rules.
const char* const windowStyle = R"(
QFrame#Panel1 { background: #f6f8fb; border-top: 1px solid #c8ced8; }
QToolButton { border: 1px solid transparent; border-radius: 4px; padding: 2px 4px; color: #1d2733; }
QToolButton:hover { background: #dfe9f8; border-color: #b7cbea; }
QToolButton:pressed { background: #c8daf3; }
QStatusBar#StatusBar1 { background: #eef1f6; border-top: 1px solid #c8ced8; }
)";

// Makes a flat tool button with a standard style icon beside its caption.
QToolButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        QStyle::StandardPixmap icon, bool iconRight = false) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setIconSize(QSize(14, 14));
    // Right-to-left layout puts the icon after the caption, which the Next and Last buttons use.
    if (iconRight) button->setLayoutDirection(Qt::RightToLeft);
    return button;
}

}  // namespace

PreviewWindow::PreviewWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PPreview"));
    setWindowTitle(QStringLiteral("Print Preview"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setStyleSheet(QString::fromLatin1(windowStyle));

    m_preview = new PrintPreview(this);
    m_preview->setObjectName(QStringLiteral("PrintPreview1"));
    // The preview, the slider and the label all start at 50. The slider's value is set before its
    // signal is connected, so nothing else would bring them into line at startup.
    m_preview->SetScalePercent(50);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedHeight(44);
    m_trackBar = new QSlider(Qt::Horizontal, panel);
    m_trackBar->setObjectName(QStringLiteral("TrackBar1"));
    // The scale runs from 10 to 200 percent, with a tick every 10.
    m_trackBar->setRange(10, 200);
    m_trackBar->setValue(50);
    m_trackBar->setTickPosition(QSlider::TicksBelow);
    m_trackBar->setTickInterval(10);
    m_trackBar->setFixedWidth(110);
    m_scaleLabel = new QLabel(QStringLiteral("50%"), panel);
    m_scaleLabel->setObjectName(QStringLiteral("Label1"));
    m_scaleLabel->setMinimumWidth(36);
    m_color = new QCheckBox(QStringLiteral("Color"), panel);
    m_color->setObjectName(QStringLiteral("CheckBox1"));
    // The box starts checked, but the job's colour setting changes only when the user clicks it.
    m_color->setChecked(true);
    auto* first = MakeButton(panel, "SpeedButton1", QStringLiteral("First"), QStyle::SP_MediaSkipBackward);
    auto* previous =
        MakeButton(panel, "SpeedButton2", QStringLiteral("Previous"), QStyle::SP_MediaSeekBackward);
    auto* next = MakeButton(panel, "SpeedButton3", QStringLiteral("Next"), QStyle::SP_MediaSeekForward, true);
    auto* last = MakeButton(panel, "SpeedButton4", QStringLiteral("Last"), QStyle::SP_MediaSkipForward, true);
    auto* close = MakeButton(panel, "SpeedButton5", QStringLiteral("Close"), QStyle::SP_DialogCloseButton);

    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 2, 6, 2);
    row->setSpacing(2);
    row->addWidget(m_trackBar);
    row->addWidget(m_scaleLabel);
    row->addWidget(m_color);
    row->addSpacing(4);
    row->addWidget(first);
    row->addWidget(previous);
    row->addWidget(next);
    row->addWidget(last);
    row->addStretch();
    row->addWidget(close);

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A stretch factor of 1 gives all extra height to the preview, since the panel's height is
    // fixed at 44.
    layout->addWidget(m_preview, 1);
    layout->addWidget(panel);
    layout->addWidget(m_status);
    resize(580, 418);

    // valueChanged also fires while dragging, so the scale follows the slider live. Each change
    // resets the preview's scroll position to the top-left.
    connect(m_trackBar, &QSlider::valueChanged, this, [this](int position) {
        m_preview->SetScalePercent(position);
        m_scaleLabel->setText(QString::number(position) + QLatin1Char('%'));
    });
    // clicked fires only on user action, not on programmatic changes. After the job's colours
    // change, RefreshPreview prepares the pages again and redraws them.
    connect(m_color, &QCheckBox::clicked, this, [this](bool checked) {
        if (PrintJob* job = m_preview->PrintJob()) job->SetColors(checked);
        m_preview->RefreshPreview();
    });
    connect(first, &QToolButton::clicked, m_preview, &PrintPreview::ShowFirstPage);
    connect(previous, &QToolButton::clicked, m_preview, &PrintPreview::ShowPreviousPage);
    connect(next, &QToolButton::clicked, m_preview, &PrintPreview::ShowNextPage);
    connect(last, &QToolButton::clicked, m_preview, &PrintPreview::ShowLastPage);
    connect(close, &QToolButton::clicked, this, &QDialog::close);
    // Both the buttons and the preview's own scrolling report the page number through this signal.
    connect(m_preview, &PrintPreview::OnPreviewPage, this,
            [this](int page) { m_status->showMessage(QStringLiteral(" Page: ") + QString::number(page)); });
}

// A null job detaches the preview, which then draws only its small placeholder sheet.
void PreviewWindow::SetPrintJob(PrintJob* job) {
    m_preview->SetPrintJob(job);
}

QString PreviewWindow::StatusText() const {
    return m_status->currentMessage();
}

void PreviewWindow::showEvent(QShowEvent* event) {
    // The dialog is centred on the available area of its screen before the base class shows it.
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
    // This runs after the base showEvent, so the viewport has its size before the layout is
    // computed. Pages are prepared anew on every show, so the preview follows the job's current
    // content. ShowFirstPage then writes "Page: 1" into the status bar.
    m_preview->RefreshPreview();
    m_preview->ShowFirstPage();
}

}  // namespace morvel
