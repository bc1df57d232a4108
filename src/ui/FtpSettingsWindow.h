#pragma once
// The FTP settings window: server, login and remote folder of the batch upload. The upload reads
// the window's fields, stored or not; OK stores them in the program's settings key.

#include <QDialog>
#include <QString>

#include "batch/FtpUpload.h"

class QCheckBox;
class QLineEdit;

namespace morvel {

class ErrorHandler;

class FtpSettingsWindow : public QDialog {
    Q_OBJECT
public:
    // Reads the stored settings into the fields; a stored error goes to errors.
    explicit FtpSettingsWindow(ErrorHandler& errors, QWidget* parent = nullptr);

    // The fields as they are now.
    FtpSettings Settings() const;
    void SetRemoteDir(const QString& folder);
    // "OK": stores the fields and closes the window, also when storing failed.
    void Store();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Load(const FtpSettings& settings);
    void AnonymousClicked(bool on);

    ErrorHandler& m_errors;
    QLineEdit* m_host;
    QLineEdit* m_port;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QLineEdit* m_remoteDir;
    QCheckBox* m_anonymous;
    QCheckBox* m_createDir;
    QCheckBox* m_keepLocal;
    QCheckBox* m_useTLS;
    // The login fields as they were when "Anonymous Login" was last switched on.
    QString m_savedUser;
    QString m_savedPassword;
};

}  // namespace morvel
