#pragma once
// The about window: the licence text, links to the maker's site and mail, a picture link to the
// network library's home page, and the credits message behind five double-clicks.

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace morvel {

class DialogService;
class LinkLabel;

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(DialogService& dialogs, QWidget* parent = nullptr);

    int CreditsCounter() const { return m_counter; }
    // One double-click on the "License Agreement:" label.
    void CounterStep();
    // The credits message, unscrambled from its stored texts.
    static QString CreditsMessage();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DialogService& m_dialogs;
    QLabel* m_label;
    int m_counter = 0;
};

}  // namespace morvel
