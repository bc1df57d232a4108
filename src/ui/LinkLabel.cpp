/*
 * Makes a QLabel act as a link that hands its address to DialogService::OpenDocument. ShowState
 * sets the look: red and underlined while the mouse is over it, purple once visited, blue
 * otherwise; picture links keep their look. A click counts only when a left press is followed by a
 * left release inside the label.
 */
#include "ui/LinkLabel.h"

#include <QMouseEvent>

#include "ui/Dialogs.h"

namespace morvel {

LinkLabel::LinkLabel(DialogService& dialogs, const QString& caption, const QString& address, QWidget* parent)
    : QLabel(caption, parent), m_dialogs(dialogs), m_address(address), m_picture(false) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    font.setBold(true);
    setFont(font);
    setCursor(Qt::PointingHandCursor);
    ShowState(false);
}

LinkLabel::LinkLabel(DialogService& dialogs, const QPixmap& picture, const QString& address, QWidget* parent)
    : QLabel(parent), m_dialogs(dialogs), m_address(address), m_picture(true) {
    setPixmap(picture);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::ShowState(bool hot) {
    if (m_picture) return;
    // font() and palette() return copies, so each is changed and then set back.
    QFont current = font();
    current.setUnderline(hot);
    setFont(current);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, hot         ? QColor(Qt::red)
                                           : m_visited ? QColor(0x80, 0x00, 0x80)
                                                       : QColor(Qt::blue));
    setPalette(palette);
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    ShowState(true);
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
    ShowState(false);
    QLabel::leaveEvent(event);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the label, or one without a matching left press, opens nothing and draws
    // the link cold.
    const bool click = m_pressed && event->button() == Qt::LeftButton;
    m_pressed = false;
    if (click && rect().contains(event->position().toPoint())) {
        m_visited = true;
        // The cursor is still inside, so the link stays hot; it shows purple once the mouse
        // leaves.
        ShowState(true);
        m_dialogs.OpenDocument(m_address);
    } else {
        ShowState(false);
    }
    QLabel::mouseReleaseEvent(event);
}

}  // namespace morvel
