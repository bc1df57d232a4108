/*
 * Edits the FTP upload settings in a modal window. The constructor builds the fields and then
 * loads the stored settings through ReadFtpSettings, reporting a failure through the ErrorHandler.
 * OK calls Store, which writes Settings() with WriteFtpSettings and then accepts. The Anonymous
 * Login box swaps the login fields between the typed values, kept in m_savedUser and
 * m_savedPassword, and fixed anonymous ones. Settings can be called at any time and reflects the
 * fields as they stand.
 */
#include "ui/FtpSettingsWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/ErrorHandler.h"

namespace morvel {

namespace {

// Fixed login filled into the user and password fields while Anonymous Login is ticked.
constexpr const char* anonymousUser = "anonymous";
constexpr const char* anonymousPassword = "rerir@";

QLineEdit* MakeEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// The caption is set as the field's buddy label.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, QWidget* buddy) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setBuddy(buddy);
    return label;
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

}  // namespace

FtpSettingsWindow::FtpSettingsWindow(ErrorHandler& errors, QWidget* parent)
    : QDialog(parent), m_errors(errors) {
    setObjectName(QStringLiteral("FTPForm"));
    setWindowTitle(QStringLiteral("FTP Settings"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_host = MakeEdit(this, "Edit1");
    m_port = MakeEdit(this, "Edit2");
    // The port stays a short fixed-width field, and the host column takes the grid's spare width.
    m_port->setFixedWidth(64);
    m_user = MakeEdit(this, "Edit3");
    m_password = MakeEdit(this, "Edit4");
    m_password->setEchoMode(QLineEdit::Password);
    m_remoteDir = MakeEdit(this, "Edit5");
    m_anonymous = MakeCheck(this, "CheckBox2", QStringLiteral("Anonymous Login"));
    m_createDir = MakeCheck(this, "CheckBox1", QStringLiteral("Create DIR if it doesn't already exist"));
    m_keepLocal = MakeCheck(this, "CheckBox3", QStringLiteral("Keep Local copies of exported files"));
    // Checked only until Load replaces it with the stored value.
    m_keepLocal->setChecked(true);
    m_useTLS = MakeCheck(this, "CheckBox4", QStringLiteral("Use TLS"));
    m_useTLS->setToolTip(
        QStringLiteral("Encrypt the connection (explicit FTPS); the server's certificate is checked"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("SpeedButton1"));
    ok->setDefault(true);
    ok->setMinimumWidth(80);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    grid->addWidget(MakeLabel(this, "Label1", QStringLiteral("Host:"), m_host), 0, 0);
    grid->addWidget(m_host, 0, 1);
    grid->addWidget(MakeLabel(this, "Label5", QStringLiteral("Port:"), m_port), 0, 2);
    grid->addWidget(m_port, 0, 3);
    grid->addWidget(MakeLabel(this, "Label2", QStringLiteral("Username:"), m_user), 1, 0);
    grid->addWidget(m_user, 1, 1, 1, 3);
    grid->addWidget(MakeLabel(this, "Label3", QStringLiteral("Password:"), m_password), 2, 0);
    grid->addWidget(m_password, 2, 1, 1, 3);
    grid->addWidget(MakeLabel(this, "Label4", QStringLiteral("Remote Directory:"), m_remoteDir), 3, 0);
    grid->addWidget(m_remoteDir, 3, 1, 1, 3);
    grid->setColumnStretch(1, 1);

    auto* checks = new QGridLayout;
    checks->setVerticalSpacing(4);
    checks->addWidget(m_anonymous, 0, 0);
    checks->addWidget(m_useTLS, 0, 1);
    checks->addWidget(m_createDir, 1, 0, 1, 2);
    checks->addWidget(m_keepLocal, 2, 0, 1, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(checks, 1);
    bottom->addWidget(ok, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addLayout(grid);
    layout->addSpacing(4);
    layout->addLayout(bottom);
    // The window never gets smaller than 341 by 197, even if the layout asks for less.
    setFixedSize(sizeHint().expandedTo(QSize(341, 197)));

    // toggled also fires when setChecked changes the box from code, which Load relies on.
    connect(m_anonymous, &QCheckBox::toggled, this, [this](bool on) { AnonymousClicked(on); });
    connect(ok, &QPushButton::clicked, this, [this] { Store(); });

    // The load runs after the toggle connection is made, so a stored anonymous login goes through
    // AnonymousClicked. A read failure is shown over the caller's parent and leaves the fields at
    // their defaults.
    m_errors.Run([this] { Load(ReadFtpSettings()); }, parent);
}

void FtpSettingsWindow::showEvent(QShowEvent* event) {
    // The window is centred on its current screen's available area each time it is shown.
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

void FtpSettingsWindow::Load(const FtpSettings& settings) {
    m_host->setText(QString::fromStdString(settings.host));
    m_user->setText(QString::fromStdString(settings.user));
    m_port->setText(QString::fromStdString(settings.port));
    m_password->setText(QString::fromStdString(settings.password));
    m_remoteDir->setText(QString::fromStdString(settings.remoteDir));
    // Switching "Anonymous Login" on fills the login fields, as a click does.
    m_anonymous->setChecked(settings.anonymous);
    m_createDir->setChecked(settings.createDir);
    m_keepLocal->setChecked(settings.keepLocalCopies);
    m_useTLS->setChecked(settings.useTLS);
}

// Switching on keeps the typed login in m_savedUser and m_savedPassword, then shows the anonymous
// name and password in plain view. Switching off puts the kept values back and hides the password
// again. Example: with user "uploader", switching on shows the anonymous name, and switching off
// brings "uploader" back.
void FtpSettingsWindow::AnonymousClicked(bool on) {
    if (on) {
        m_savedUser = m_user->text();
        m_savedPassword = m_password->text();
        m_user->setText(QString::fromLatin1(anonymousUser));
        m_password->setEchoMode(QLineEdit::Normal);
        m_password->setText(QString::fromLatin1(anonymousPassword));
    } else {
        m_user->setText(m_savedUser);
        m_password->setText(m_savedPassword);
        m_password->setEchoMode(QLineEdit::Password);
    }
}

// Values are read from the widgets at call time, with the port and the other fields passed on as
// text.
FtpSettings FtpSettingsWindow::Settings() const {
    FtpSettings settings;
    settings.host = m_host->text().toStdString();
    settings.port = m_port->text().toStdString();
    settings.user = m_user->text().toStdString();
    settings.password = m_password->text().toStdString();
    settings.remoteDir = m_remoteDir->text().toStdString();
    settings.anonymous = m_anonymous->isChecked();
    settings.createDir = m_createDir->isChecked();
    settings.keepLocalCopies = m_keepLocal->isChecked();
    settings.useTLS = m_useTLS->isChecked();
    return settings;
}

void FtpSettingsWindow::SetRemoteDir(const QString& folder) {
    m_remoteDir->setText(folder);
}

void FtpSettingsWindow::Store() {
    // The error box takes this window as parent. accept runs even when writing failed, so the
    // window always closes on OK.
    m_errors.Run([this] { WriteFtpSettings(Settings()); }, this);
    accept();
}

}  // namespace morvel
