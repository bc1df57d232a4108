#pragma once
// The print preview window: the main window's print job in the preview control, with its scale
// on a track bar, the colour switch, page navigation and the page number in the status bar.

#include <QDialog>

class QCheckBox;
class QLabel;
class QSlider;
class QStatusBar;

namespace morvel {

class PrintJob;
class PrintPreview;

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget* parent = nullptr);

    PrintPreview& Preview() { return *m_preview; }
    void SetPrintJob(PrintJob* job);
    QString StatusText() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    PrintPreview* m_preview;
    QSlider* m_trackBar;
    QLabel* m_scaleLabel;
    QCheckBox* m_color;
    QStatusBar* m_status;
};

}  // namespace morvel
