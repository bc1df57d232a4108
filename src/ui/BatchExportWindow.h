#pragma once
// The batch export window: exports every source file of one language below a folder to HTML or
// RTF next to its source, and optionally uploads the results over FTP. The run (file search,
// export, upload) works on a thread of its own so the window stays responsive; its progress and
// the FTP client's events come back to the window's thread.

#include <QDialog>
#include <QString>
#include <atomic>
#include <memory>
#include <thread>

#include "batch/BatchExport.h"
#include "batch/FtpUpload.h"
#include "platform/FtpClient.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class QStatusBar;
class QToolButton;

namespace morvel {

class CustomExporter;
class FtpSettingsWindow;
class HighlighterSet;
class MainWindow;

class BatchExportWindow : public QDialog {
    Q_OBJECT
public:
    // Reads the last folder and source type from the settings key.
    explicit BatchExportWindow(MainWindow& main);
    ~BatchExportWindow() override;

    void SetFtpSettingsWindow(FtpSettingsWindow* ftp) { m_ftpSettings = ftp; }
    // The language names in catalogue order, filled by the main window when it is first shown.
    void FillLanguageList(const QStringList& names);

    // "Export\r\nto File" and "Export\r\nto FTP": start a run, which goes on after they return.
    void ExportToFile() { StartRun(false); }
    void ExportToFtp() { StartRun(true); }
    // "Disconnect": aborts a transfer and ends the connection.
    void Disconnect();
    bool Running() const { return m_worker.joinable(); }

signals:
    // A run has ended and the controls are enabled again.
    void runFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void done(int result) override;

private:
    struct RunOutcome;
    void BuildControls();
    void StartRun(bool upload);
    void RunJob(BatchRequest request, CustomExporter* exporter, bool upload, FtpSettings settings);
    void LocalExportDone(std::size_t files, double seconds);
    void RunFinished(const std::shared_ptr<RunOutcome>& outcome);
    void SetControlsEnabled(bool enabled);
    void ShowMessage(const BatchMessage& message);
    void LanguageChosen(int index);
    void Log(const QString& line);
    // Calls action on the window's thread, at once when already there.
    template <class F>
    void Post(F action);

    // The FTP client's events, on the window's thread.
    void FtpStatus(int code, const QString& text);
    void FtpConnected();
    void FtpDisconnected();

    MainWindow& m_main;
    FtpSettingsWindow* m_ftpSettings = nullptr;
    int m_lastSourceType = 0;
    bool m_shown = false;

    QLineEdit* m_folder = nullptr;
    QToolButton* m_browse = nullptr;
    QCheckBox* m_subdirectories = nullptr;
    QComboBox* m_sourceType = nullptr;
    QWidget* m_formatGroup = nullptr;
    QRadioButton* m_html = nullptr;
    QToolButton* m_exportFile = nullptr;
    QToolButton* m_exportFtp = nullptr;
    QToolButton* m_settingsButton = nullptr;
    QToolButton* m_close = nullptr;
    QToolButton* m_disconnect = nullptr;
    QLabel* m_stateLabel = nullptr;
    QLabel* m_fileNumber = nullptr;
    QProgressBar* m_progress = nullptr;
    QPlainTextEdit* m_log = nullptr;
    QStatusBar* m_status = nullptr;

    // The window's exporter pair, kept between files and runs.
    std::unique_ptr<CustomExporter> m_exporterHTML;
    std::unique_ptr<CustomExporter> m_exporterRTF;
    // The run's copies of the main window's highlighters: the main editor may paint with the
    // originals while a run scans on its own thread.
    std::unique_ptr<HighlighterSet> m_runHighlighters;

    FtpClient m_ftp;
    bool m_userAbort = false;
    bool m_disconnectRequested = false;
    // What the abort message says about a transfer cut short.
    QString m_abortMessage;

    std::thread m_worker;
    std::atomic<bool> m_cancel{false};
};

}  // namespace morvel
