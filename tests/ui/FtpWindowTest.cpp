// The FTP settings window and the batch window's upload against a real FTP server on 127.0.0.1.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <filesystem>

#include "UiFixture.h"
#include "platform/Registry.h"
#include "support/FtpTestServer.h"
#include "ui/BatchExportWindow.h"
#include "ui/FtpSettingsWindow.h"

namespace morvel::test {
namespace {

namespace fs = std::filesystem;

// Fixture for the FTP settings and batch export windows: fills the login fields, starts an upload
// and waits for the batch run to end, reaching each widget by object name.
class FtpWindowTest : public WindowTest {
protected:
    FtpSettingsWindow& Settings() { return *Windows().ftp; }
    BatchExportWindow& Batch() { return *Windows().batch; }
    template <class T = QWidget>
    T* SettingsControl(const char* name) {
        T* widget = Settings().findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    template <class T = QWidget>
    T* BatchControl(const char* name) {
        T* widget = Batch().findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void SetText(const char* edit, const QString& text) { SettingsControl<QLineEdit>(edit)->setText(text); }
    QString Text(const char* edit) { return SettingsControl<QLineEdit>(edit)->text(); }
    // src/a.cpp, src/sub/b.cpp, and the batch window on them as C++.
    void PrepareBatch(const std::string& bigText = "int a;\n") {
        fs::create_directories(Path("src/sub").toStdString());
        Write("src/a.cpp", bigText);
        Write("src/sub/b.cpp", "int b;\n");
        Batch().show();
        QApplication::processEvents();
        BatchControl<QLineEdit>("DirectoryEdit1")->setText(Path("src"));
        auto* list = BatchControl<QComboBox>("ComboBox1");
        list->setCurrentIndex(list->findText("C++"));
    }
    // Edit1 to Edit4 take host, port, user and password; the remote folder in Edit5 is left as it
    // is.
    void Login(const FtpTestServer& server, const QString& password = "secret") {
        SetText("Edit1", "127.0.0.1");
        SetText("Edit2", QString::number(server.Port()));
        SetText("Edit3", "tester");
        SetText("Edit4", password);
    }
    void StartUpload() { QTest::mouseClick(BatchControl<QToolButton>("SpeedButton3"), Qt::LeftButton); }
    // QSignalSpy::wait only sees a new emission, so it is skipped when the run has already ended;
    // the events processed afterwards update the log and the buttons.
    void WaitForRun(QSignalSpy& finished) {
        if (Batch().Running()) {
            ASSERT_TRUE(finished.wait(30000));
        }
        QApplication::processEvents();
    }
    QString Log() { return BatchControl<QPlainTextEdit>("Memo1")->toPlainText(); }
};

// Checking the anonymous box puts fixed values in the user and password fields and shows the
// password in clear; unchecking it brings back what was typed.
TEST_F(FtpWindowTest, SettingsStartEmptyAndAnonymousLoginRestoresTheTypedValues) {
    EXPECT_EQ(Settings().windowTitle(), "FTP Settings");
    for (const char* edit : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"})
        EXPECT_TRUE(Text(edit).isEmpty()) << edit;
    EXPECT_FALSE(SettingsControl<QCheckBox>("CheckBox2")->isChecked());
    EXPECT_FALSE(SettingsControl<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_TRUE(SettingsControl<QCheckBox>("CheckBox3")->isChecked());
    EXPECT_EQ(SettingsControl<QLineEdit>("Edit4")->echoMode(), QLineEdit::Password);

    SetText("Edit3", "alice");
    SetText("Edit4", "s3cret");
    auto* anonymous = SettingsControl<QCheckBox>("CheckBox2");
    anonymous->setChecked(true);
    EXPECT_EQ(Text("Edit3"), "anonymous");
    EXPECT_EQ(Text("Edit4"), "rerir@");
    EXPECT_EQ(SettingsControl<QLineEdit>("Edit4")->echoMode(), QLineEdit::Normal);
    anonymous->setChecked(false);
    EXPECT_EQ(Text("Edit3"), "alice");
    EXPECT_EQ(Text("Edit4"), "s3cret");
    EXPECT_EQ(SettingsControl<QLineEdit>("Edit4")->echoMode(), QLineEdit::Password);
}

TEST_F(FtpWindowTest, OkStoresTheFieldsWithTheProtectedPassword) {
    Settings().show();
    SetText("Edit1", "ftp.example.org");
    // The port is stored as the typed string, leading zero included.
    SetText("Edit2", "021");
    SetText("Edit3", "bob");
    SetText("Edit4", "hunter2");
    SetText("Edit5", "pub/docs");
    SettingsControl<QCheckBox>("CheckBox1")->setChecked(true);
    SettingsControl<QCheckBox>("CheckBox3")->setChecked(false);
    SettingsControl<QCheckBox>("CheckBox4")->setChecked(true);
    QTest::mouseClick(SettingsControl<QPushButton>("SpeedButton1"), Qt::LeftButton);
    EXPECT_FALSE(Settings().isVisible());
    {
        Registry registry;
        ASSERT_TRUE(registry.OpenKey("software\\The Palvern Team\\Morvel", false));
        EXPECT_EQ(registry.ReadString("Port"), "021");  // as typed
        // The stored password is not the plain text yet is not empty, and a fresh window set reads
        // back "hunter2" from it.
        EXPECT_EQ(registry.ReadString("Password").find("hunter2"), std::string::npos);
        EXPECT_FALSE(registry.ReadString("Password").empty());
        EXPECT_EQ(registry.ReadInteger("UseTLS"), 1);
    }
    // The next program start reads them back.
    ApplicationWindows next(dialogs);
    auto text = [&](const char* name) { return next.ftp->findChild<QLineEdit*>(name)->text(); };
    EXPECT_EQ(text("Edit1"), "ftp.example.org");
    EXPECT_EQ(text("Edit2"), "021");
    EXPECT_EQ(text("Edit3"), "bob");
    EXPECT_EQ(text("Edit4"), "hunter2");
    EXPECT_EQ(text("Edit5"), "pub/docs");
    EXPECT_TRUE(next.ftp->findChild<QCheckBox*>("CheckBox1")->isChecked());
    EXPECT_FALSE(next.ftp->findChild<QCheckBox*>("CheckBox3")->isChecked());
    EXPECT_TRUE(next.ftp->findChild<QCheckBox*>("CheckBox4")->isChecked());

    // Closing by the title bar stores nothing but keeps the fields.
    next.ftp->show();
    next.ftp->findChild<QLineEdit*>("Edit1")->setText("changed.example.org");
    next.ftp->close();
    EXPECT_EQ(text("Edit1"), "changed.example.org");
    EXPECT_EQ(next.ftp->Settings().host, "changed.example.org");
    Registry registry;
    ASSERT_TRUE(registry.OpenKey("software\\The Palvern Team\\Morvel", false));
    EXPECT_EQ(registry.ReadString("Host"), "ftp.example.org");
}

TEST_F(FtpWindowTest, ExportToFtpUploadsEveryResultAndLogsTheTransfers) {
    // The server's root lies in the fixture's files folder, so the uploaded files can be checked
    // with the filesystem.
    FtpTestServer server(m_files.Path(), {});
    PrepareBatch();
    Login(server);
    SettingsControl<QCheckBox>("CheckBox3")->setChecked(false);  // delete local copies
    QSignalSpy finished(&Batch(), &BatchExportWindow::runFinished);
    StartUpload();
    WaitForRun(finished);

    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(fs::exists(server.Root() / "a.cpp.html"));
    EXPECT_TRUE(fs::exists(server.Root() / "b.cpp.html"));
    // Both files go up over a single connection.
    EXPECT_EQ(server.Connections(), 1);
    EXPECT_EQ(Text("Edit5"), "/");                                   // an empty remote folder is the root
    EXPECT_FALSE(fs::exists(Path("src/a.cpp.html").toStdString()));  // uploaded, not kept
    EXPECT_TRUE(fs::exists(Path("src/a.cpp").toStdString()));
    const std::string uploaded = ReadAll((server.Root() / "a.cpp.html").string());
    // The log reports each upload's size in bytes, checked here against the size the server
    // received for a.cpp.html.
    EXPECT_TRUE(Log().contains(QStringLiteral("Uploading file (%1 bytes.)").arg(uploaded.size())))
        << Log().toStdString();
    EXPECT_EQ(Log().count("Upload complete."), 2);
    EXPECT_TRUE(Log().contains("Connecting..."));
    EXPECT_TRUE(Log().contains("Requesting disonnect..."));
    // The password must never appear in the transfer log.
    EXPECT_FALSE(Log().contains("secret"));
    EXPECT_FALSE(BatchControl("SpeedButton5")->isVisible());
    EXPECT_EQ(BatchControl<QLabel>("Label4")->text(), "Processing File:");
    EXPECT_TRUE(BatchControl<QStatusBar>("StatusBar1")->currentMessage().startsWith("Processed 2 files in "));
    EXPECT_TRUE(BatchControl("SpeedButton3")->isEnabled());
}

TEST_F(FtpWindowTest, MissingSettingsAndARefusedLoginKeepTheLocalResults) {
    FtpTestServer server(m_files.Path(), {});
    PrepareBatch();
    Login(server, QString());  // no password: the run ends after the local export, silently
    QSignalSpy finished(&Batch(), &BatchExportWindow::runFinished);
    StartUpload();
    WaitForRun(finished);
    EXPECT_TRUE(dialogs.boxes.empty());
    // Without a password no connection is made at all, and the exported file stays in the source
    // folder.
    EXPECT_EQ(server.Connections(), 0);
    EXPECT_TRUE(fs::exists(Path("src/a.cpp.html").toStdString()));

    // A refused login shows one error box, and the local results are kept.
    Login(server, "wrong");
    StartUpload();
    WaitForRun(finished);
    const auto boxes = dialogs.Take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, "error");
    EXPECT_EQ(boxes[0].caption, "Connection Error");
    EXPECT_EQ(boxes[0].text, "Error Connecting to Server");
    EXPECT_TRUE(fs::exists(Path("src/a.cpp.html").toStdString()));
    EXPECT_FALSE(BatchControl("SpeedButton5")->isVisible());
}

TEST_F(FtpWindowTest, DisconnectDuringATransferAbortsItAndSaysSoOnce) {
    // The throttled server keeps the upload running long enough for the disconnect button to be
    // clicked during it.
    FtpTestServer server(m_files.Path(), {.throttle = 500});
    PrepareBatch(std::string(20, '\n') + std::string(4000, 'x') + "\n");
    Login(server);
    SettingsControl<QCheckBox>("CheckBox3")->setChecked(false);
    QSignalSpy finished(&Batch(), &BatchExportWindow::runFinished);
    StartUpload();
    // Waits up to 20 s for the log to show a transfer has begun before disconnecting.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Log().contains("Uploading file ("); }, 20000));
    auto* disconnect = BatchControl<QToolButton>("SpeedButton5");
    ASSERT_TRUE(disconnect->isVisible());
    EXPECT_FALSE(BatchControl("SpeedButton2")->isEnabled());  // the window is busy, but answers
    QTest::mouseClick(disconnect, Qt::LeftButton);
    WaitForRun(finished);

    const auto boxes = dialogs.Take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, "warning");
    EXPECT_EQ(boxes[0].caption, "FTP Connection");
    EXPECT_TRUE(boxes[0].text.startsWith("FTP Connection aborted by user.")) << boxes[0].text.toStdString();
    EXPECT_FALSE(disconnect->isVisible());
    // Nothing that was not uploaded is deleted.
    EXPECT_TRUE(fs::exists(Path("src/a.cpp.html").toStdString()));
    EXPECT_TRUE(BatchControl("SpeedButton3")->isEnabled());
}

// A failure after login keeps the connection open: the disconnect button stays visible until it is
// clicked.
TEST_F(FtpWindowTest, AFailureAfterLoginLeavesTheConnectionForDisconnect) {
    FtpTestServer server(m_files.Path(), {});
    PrepareBatch();
    Login(server);
    SetText("Edit5", "missing");  // not created: changing into it fails
    QSignalSpy finished(&Batch(), &BatchExportWindow::runFinished);
    StartUpload();
    WaitForRun(finished);
    auto boxes = dialogs.Take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, "error");
    auto* disconnect = BatchControl<QToolButton>("SpeedButton5");
    EXPECT_TRUE(disconnect->isVisible());
    EXPECT_TRUE(fs::exists(Path("src/a.cpp.html").toStdString()));

    QTest::mouseClick(disconnect, Qt::LeftButton);
    QApplication::processEvents();
    boxes = dialogs.Take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, "warning");
    // Without a transfer running, the warning holds only the abort sentence, unlike the
    // mid-transfer message, which only has to start with it.
    EXPECT_EQ(boxes[0].text, "FTP Connection aborted by user.");
    EXPECT_FALSE(disconnect->isVisible());

    // The next connection clears the abort: a normal run ends without a message.
    SetText("Edit5", "/");
    StartUpload();
    WaitForRun(finished);
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(fs::exists(server.Root() / "a.cpp.html"));
}

}  // namespace
}  // namespace morvel::test
