#pragma once
// A label that opens an address through the desktop: blue and bold, underlined and red while
// the mouse is over it; a left click released over it marks it visited and opens the address.

#include <QLabel>

namespace morvel {

class DialogService;

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(DialogService& dialogs, const QString& caption, const QString& address,
              QWidget* parent = nullptr);
    // A picture link: opens the address on a click.
    LinkLabel(DialogService& dialogs, const QPixmap& picture, const QString& address,
              QWidget* parent = nullptr);

    const QString& Address() const { return m_address; }
    bool Visited() const { return m_visited; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ShowState(bool hot);

    DialogService& m_dialogs;
    QString m_address;
    bool m_picture;
    bool m_visited = false;
    bool m_pressed = false;
};

}  // namespace morvel
