/*
 * Builds a modal, fixed-size about dialog: a header row with the program icon, the title and a
 * picture link, a bold label above read-only licence text, and a bottom row with two links on
 * either side of the OK button. The dialog filters the label's events, and every fifth
 * double-click on it, counted since the dialog was last shown, shows the unscrambled credits
 * message through the DialogService. The same DialogService reference is handed to each LinkLabel.
 */
#include "ui/AboutWindow.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <string>

#include "platform/Scrambler.h"
#include "ui/Dialogs.h"
#include "ui/Icons.h"
#include "ui/LinkLabel.h"

namespace morvel {

namespace {

// Targets of the three LinkLabels; the mail address also gets a "mailto:" prefix for its link,
// serves as that label's tooltip and closes the licence text.
const char* const siteAddress = "https://morvel.palvern.example/";
const char* const mailAddress = "morvel@palvern.example";
const char* const networkLibraryAddress = "https://curl.se/libcurl/";

// The credits, kept scrambled so that they do not show in the program's strings.
const char* const creditsText1 = "TNe\?l_%!t(.|(M*^h8s=qe/UA!3H12sdoTS";
const char* const creditsText2 = "W(_1fe13\?|(~";
// Kept plain and placed between the two unscrambled texts by CreditsMessage.
const char* const creditsSentence = "The rights in this software belong to the ";

QString LicenceText() {
    // The blank and space-only entries act as spacer lines in the read-only text.
    const QStringList lines = {
        QStringLiteral("Thank You For Choosing Morvel"),
        QString(50, QLatin1Char('-')),
        QStringLiteral("    "),
        QStringLiteral(" "),
        QStringLiteral(" "),
        QString(),
        QStringLiteral("    "),
        QString(),
        QStringLiteral("    "),
        QStringLiteral(" "),
        QStringLiteral(" "),
        QString(),
        QStringLiteral("   Morvel is the property of The Palvern Team, which reserves all rights in it "),
        QStringLiteral("and may withhold or withdraw at any time the authorization to use and to "),
        QStringLiteral("distribute it."),
        QString(),
        QStringLiteral("The Palvern Team"),
        QString::fromLatin1(mailAddress),
    };
    // Joined with newlines for QPlainTextEdit::setPlainText.
    return lines.join(QLatin1Char('\n'));
}

QPixmap NetworkPicture() {
    // A 120 by 36 transparent badge: a rounded frame, a 24-pixel tinted icon at 6,6 and bold text
    // in the 82-pixel-wide area starting at x 36.
    QPixmap picture(120, 36);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0xB7, 0xCB, 0xEA));
    painter.setBrush(QColor(0xEE, 0xF3, 0xFB));
    // Shrunk by one pixel on the right and bottom so that the frame's outline stays inside the
    // pixmap.
    painter.drawRoundedRect(picture.rect().adjusted(0, 0, -1, -1), 6, 6);
    painter.drawPixmap(6, 6, TintedPixmap(QStringLiteral("network-workgroup"), 24));
    painter.setPen(QColor(0x2A, 0x5D, 0xB0));
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(36, 0, 82, 36), Qt::AlignVCenter, QStringLiteral("libcurl"));
    return picture;
}

}  // namespace

AboutWindow::AboutWindow(DialogService& dialogs, QWidget* parent) : QDialog(parent), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("About Morvel"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_label = new QLabel(QStringLiteral("License Agreement:"), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    QFont bold = m_label->font();
    bold.setBold(true);
    m_label->setFont(bold);
    // Lets eventFilter see the label's double-clicks.
    m_label->installEventFilter(this);

    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setPlainText(LicenceText());
    memo->setFixedSize(377, 150);

    auto* logo = new QLabel(this);
    logo->setPixmap(PaintAppIcon(48));
    auto* title = new QLabel(QStringLiteral("<b style='font-size:15px'>Morvel 1.02</b><br>"
                                            "Coloured source code for the web, documents and paper"),
                             this);
    title->setWordWrap(true);

    auto* picture =
        new LinkLabel(dialogs, NetworkPicture(), QString::fromLatin1(networkLibraryAddress), this);
    picture->setObjectName(QStringLiteral("ProUrlImage1"));
    picture->setToolTip(QStringLiteral("libcurl Homepage"));

    auto* site =
        new LinkLabel(dialogs, QStringLiteral("Visit Our Site"), QString::fromLatin1(siteAddress), this);
    site->setObjectName(QStringLiteral("ProUrlLabel1"));
    site->setToolTip(QString::fromLatin1(siteAddress));
    auto* mail = new LinkLabel(dialogs, QStringLiteral("Send Us Mail"),
                               QStringLiteral("mailto:") + QString::fromLatin1(mailAddress), this);
    mail->setObjectName(QStringLiteral("ProUrlLabel2"));
    mail->setToolTip(QString::fromLatin1(mailAddress));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("SpeedButton1"));
    ok->setDefault(true);
    ok->setMinimumWidth(80);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* header = new QHBoxLayout;
    header->addWidget(logo);
    header->addWidget(title, 1);
    header->addWidget(picture, 0, Qt::AlignTop);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(site);
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addStretch();
    bottom->addWidget(mail);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(7, 7, 7, 7);
    layout->addLayout(header);
    layout->addWidget(m_label);
    layout->addWidget(memo);
    layout->addLayout(bottom);
    // The dialog cannot be resized; the layout places the widgets within 391 by 287 pixels.
    setFixedSize(391, 287);
}

QString AboutWindow::CreditsMessage() {
    // Copied into std::string so that UnscrambleText changes the copies and the stored constants
    // stay as they are.
    std::string first = creditsText1;
    std::string second = creditsText2;
    UnscrambleText(first);
    UnscrambleText(second);
    // A carriage return separates the first text from the rest, and a full stop ends the message.
    return QString::fromStdString(first) + QLatin1Char('\r') + QString::fromLatin1(creditsSentence) +
           QString::fromStdString(second) + QLatin1Char('.');
}

void AboutWindow::CounterStep() {
    ++m_counter;
    // Resetting at 5 makes the message appear on the fifth, tenth and every further fifth step.
    if (m_counter == 5) {
        m_counter = 0;
        m_dialogs.Message(this, CreditsMessage());
    }
}

void AboutWindow::showEvent(QShowEvent* event) {
    // Each showing starts the count again, and the dialog is centred on the available area of its
    // screen, which is skipped when it has none.
    m_counter = 0;
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    // The event still goes to QDialog::eventFilter, whose result is returned, so counting does not
    // by itself stop the event.
    if (watched == m_label && event->type() == QEvent::MouseButtonDblClick) CounterStep();
    return QDialog::eventFilter(watched, event);
}

}  // namespace morvel
