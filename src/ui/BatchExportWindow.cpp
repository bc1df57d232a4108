/*
 * Runs the batch export dialog, in which the constructor builds the controls, prepares an HTML and
 * an RTF exporter and routes the FTP client's callbacks through Post to the window's thread.
 * StartRun checks the request, disables the controls, copies the chosen language's highlighter and
 * starts RunJob on m_worker. RunJob collects the files, exports them, optionally uploads them, and
 * posts each progress step and finally a shared RunOutcome back. RunFinished joins the thread,
 * reports the outcome, closes a connection that Disconnect asked to close and enables the controls
 * again. Running() is true from the thread's start until that join, and closing, reject and a
 * second start are refused meanwhile.
 */
#include "ui/BatchExportWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <chrono>

#include "export/ExporterHTML.h"
#include "export/ExporterRTF.h"
#include "highlight/Catalogue.h"
#include "platform/Errors.h"
#include "platform/Registry.h"
#include "ui/Dialogs.h"
#include "ui/FtpSettingsWindow.h"
#include "ui/Icons.h"
#include "ui/MainWindow.h"

namespace morvel {

namespace {

// Qt style sheet for the dialog; its selectors match the object names and the flat property set in
// BuildControls and MakeButton, so renaming a control drops its style.
const char* const windowStyle = R"(
QToolButton[flat="true"] { border: 1px solid #c8ced8; border-radius: 5px; padding: 2px 4px; color: #1d2733;
                           background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfcfe, stop:1 #eef1f6); }
QToolButton[flat="true"]:hover { background: #dfe9f8; border-color: #b7cbea; }
QToolButton[flat="true"]:pressed { background: #c8daf3; }
QToolButton[flat="true"]:disabled { color: #9aa3ad; border-color: #dde2ea; }
QGroupBox#RadioGroup1 { border: 1px solid #c8ced8; border-radius: 5px; margin-top: 7px; padding: 2px 6px 0 6px; }
QGroupBox#RadioGroup1::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; color: #3b4653; }
QStatusBar#StatusBar1 { background: #eef1f6; border-top: 1px solid #c8ced8; }
QLabel#Label5 { font-weight: bold; }
)";

// Thrown on the run's thread when the window goes away in the middle of a run.
struct RunCancelled {};

// The flat property ties the button to the style sheet's QToolButton[flat="true"] rules, and the
// fixed 40-pixel height leaves room for the two-line captions.
QToolButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QString& icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setProperty("flat", true);
    button->setText(caption);
    button->setIcon(TintedIcon(icon));
    button->setIconSize(QSize(22, 22));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setFixedHeight(40);
    return button;
}

// The seconds with the user's decimal separator, in up to 15 significant digits.
QString Summary(std::size_t files, double seconds) {
    // The system locale supplies the decimal separator and group separators are turned off, so
    // under a comma locale 1234.5 seconds reads "Processed 3 files in 1234,5 seconds.".
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return QStringLiteral("Processed %1 files in %2 seconds.")
        .arg(QString::number(files), locale.toString(seconds, 'g', 15));
}

}  // namespace

// Filled on the worker thread and read by RunFinished on the window's thread; RunFinished checks
// cancelled, error, files, failures and uploadRan in that order, so the first one that is set
// decides the report.
struct BatchExportWindow::RunOutcome {
    std::string language;
    std::size_t files = 0;
    BatchResult result;
    bool uploadRan = false;
    FtpUploadResult upload;
    FtpSettings settings;
    // Taken before UploadOutputs receives the settings, so RunFinished can tell whether a remote
    // folder in settings came from the upload rather than from the user.
    bool remoteDirWasEmpty = false;
    bool cancelled = false;
    std::exception_ptr error;
};

template <class F>
void BatchExportWindow::Post(F action) {
    // AutoConnection calls action directly on the window's thread and queues it to the window's
    // event loop otherwise, so action must hold copies of its data, as the lambdas here capture by
    // value.
    QMetaObject::invokeMethod(this, std::move(action), Qt::AutoConnection);
}

BatchExportWindow::BatchExportWindow(MainWindow& main) : QDialog(&main), m_main(main) {
    setObjectName(QStringLiteral("ProcDir"));
    setWindowTitle(QStringLiteral("Batch Export"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setStyleSheet(QString::fromLatin1(windowStyle));
    // BuildControls must come first, because the settings read at the end writes into m_folder.
    BuildControls();

    m_exporterHTML = std::make_unique<ExporterHTML>();
    m_exporterRTF = std::make_unique<ExporterRTF>();
    // Both exporters are prepared once here and kept between runs; StartRun only gives the chosen
    // one a highlighter.
    for (CustomExporter* exporter : {m_exporterHTML.get(), m_exporterRTF.get()})
        SetUpBatchExporter(*exporter);

    // The client may call these handlers from the run's thread, so each one only posts; the status
    // text becomes a QString before posting, so the queued call owns its copy.
    m_ftp.OnStatus = [this](int code, const std::string& text) {
        Post([this, code, text = QString::fromStdString(text)] { FtpStatus(code, text); });
    };
    m_ftp.OnConnected = [this] { Post([this] { FtpConnected(); }); };
    m_ftp.OnDisconnected = [this] { Post([this] { FtpDisconnected(); }); };
    // Only write transfers, the uploads, are logged; other work modes are dropped.
    m_ftp.OnWorkBegin = [this](FtpWorkMode mode, std::int64_t bytes) {
        if (mode == FtpWorkMode::Write)
            Post([this, bytes] { Log(QString::fromStdString(FtpWorkBeginLogLine(bytes))); });
    };
    m_ftp.OnWorkEnd = [this](FtpWorkMode mode) {
        if (mode == FtpWorkMode::Write) Post([this] { Log(QString::fromLatin1(ftpUploadCompleteLine)); });
    };

    // The last folder and source type; a value of another type reads as missing.
    Registry registry;
    // If the key cannot be opened, the folder stays empty and m_lastSourceType keeps 0.
    if (registry.OpenKey(settingsKey, true)) {
        try {
            m_folder->setText(QString::fromStdString(registry.ReadString("LastBatchDir")));
        } catch (const RegistryError&) {
        }
        try {
            // A missing LastSourceType gives 0, the first list entry; showEvent deals with a
            // stored index that is out of range.
            m_lastSourceType =
                registry.ValueExists("LastSourceType") ? registry.ReadInteger("LastSourceType") : 0;
        } catch (const RegistryError&) {
            m_lastSourceType = 0;
        }
    }
}

BatchExportWindow::~BatchExportWindow() {
    // A run stops between two files (every output is written whole) or its transfer is cut.
    m_cancel = true;
    m_ftp.Abort();
    // Joining here keeps the worker from using m_ftp, the exporters or the widgets after they are
    // destroyed.
    if (m_worker.joinable()) m_worker.join();
    // The handlers capture this, so they are cleared before the client's own teardown, which runs
    // after this body.
    m_ftp.OnStatus = nullptr;
    m_ftp.OnConnected = nullptr;
    m_ftp.OnDisconnected = nullptr;
    m_ftp.OnWorkBegin = nullptr;
    m_ftp.OnWorkEnd = nullptr;
}

void BatchExportWindow::BuildControls() {
    auto* sourceLabel = new QLabel(QStringLiteral("Source Files are in"), this);
    sourceLabel->setObjectName(QStringLiteral("Label1"));
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("DirectoryEdit1"));
    m_browse = new QToolButton(this);
    m_browse->setObjectName(QStringLiteral("DirectoryEdit1Button"));
    m_browse->setIcon(TintedIcon(QStringLiteral("folder")));
    m_browse->setToolTip(QStringLiteral("Browse for the folder"));
    sourceLabel->setBuddy(m_folder);
    m_subdirectories = new QCheckBox(QStringLiteral("Include Subdirectories"), this);
    m_subdirectories->setObjectName(QStringLiteral("CheckBox1"));
    m_subdirectories->setChecked(true);

    auto* typeLabel = new QLabel(QStringLiteral("Source Type:"), this);
    typeLabel->setObjectName(QStringLiteral("Label3"));
    m_sourceType = new QComboBox(this);
    m_sourceType->setObjectName(QStringLiteral("ComboBox1"));
    m_sourceType->setEditable(false);
    m_sourceType->setMaxVisibleItems(16);
    typeLabel->setBuddy(m_sourceType);

    auto* formatGroup = new QGroupBox(QStringLiteral("Export Format:"), this);
    formatGroup->setObjectName(QStringLiteral("RadioGroup1"));
    // Kept so SetControlsEnabled can disable both radio buttons through their group.
    m_formatGroup = formatGroup;
    m_html = new QRadioButton(QStringLiteral("HTML"), formatGroup);
    m_html->setObjectName(QStringLiteral("RadioGroup1Html"));
    auto* rtf = new QRadioButton(QStringLiteral("RTF"), formatGroup);
    rtf->setObjectName(QStringLiteral("RadioGroup1Rtf"));
    m_html->setChecked(true);
    // The button group makes the two formats exclusive; StartRun reads only m_html, so an
    // unchecked HTML means RTF.
    auto* formats = new QButtonGroup(formatGroup);
    formats->addButton(m_html, 0);
    formats->addButton(rtf, 1);
    auto* formatLayout = new QHBoxLayout(formatGroup);
    formatLayout->setContentsMargins(8, 4, 8, 2);
    formatLayout->addWidget(m_html);
    formatLayout->addWidget(rtf);

    m_exportFile =
        MakeButton(this, "SpeedButton1", QStringLiteral("Export\nto File"), QStringLiteral("document-send"));
    m_exportFtp = MakeButton(this, "SpeedButton3", QStringLiteral("Export\nto FTP"),
                             QStringLiteral("network-workgroup"));
    m_settingsButton = MakeButton(this, "SpeedButton4", QStringLiteral("FTP\nSettings"),
                                  QStringLiteral("document-page-setup"));
    m_disconnect =
        MakeButton(this, "SpeedButton5", QStringLiteral("Disconnect"), QStringLiteral("application-exit"));
    // Hidden until FtpConnected shows it; FtpDisconnected hides it again.
    m_disconnect->hide();
    m_close = MakeButton(this, "SpeedButton2", QStringLiteral("Close"), QStringLiteral("application-exit"));

    // FtpStatus replaces this caption with the client's status text, and FtpDisconnected restores
    // "Processing File:" and "---".
    m_stateLabel = new QLabel(QStringLiteral("Processing File:"), this);
    m_stateLabel->setObjectName(QStringLiteral("Label4"));
    m_fileNumber = new QLabel(QStringLiteral("---"), this);
    m_fileNumber->setObjectName(QStringLiteral("Label5"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    // The 0–100 range is only the idle state; onStart sets the maximum to the file count, and
    // onFileDone sets the value to the files done.
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(14);
    m_log = new QPlainTextEdit(this);
    m_log->setObjectName(QStringLiteral("Memo1"));
    m_log->setReadOnly(true);
    m_log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_log->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_log->setMinimumHeight(60);
    m_log->setMaximumHeight(80);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);

    auto* folderRow = new QHBoxLayout;
    folderRow->setSpacing(2);
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(m_browse);

    auto* typeBox = new QVBoxLayout;
    typeBox->setSpacing(2);
    typeBox->addWidget(typeLabel);
    typeBox->addWidget(m_sourceType);
    auto* typeRow = new QHBoxLayout;
    typeRow->addLayout(typeBox, 1);
    typeRow->addSpacing(8);
    typeRow->addWidget(formatGroup, 0, Qt::AlignBottom);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    buttons->addWidget(m_exportFile);
    buttons->addWidget(m_exportFtp);
    buttons->addWidget(m_settingsButton);
    buttons->addStretch();
    buttons->addWidget(m_disconnect);
    buttons->addWidget(m_close);

    auto* stateRow = new QHBoxLayout;
    stateRow->addWidget(m_stateLabel);
    stateRow->addWidget(m_fileNumber);
    stateRow->addStretch();

    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 8, 10, 4);
    body->setSpacing(5);
    body->addWidget(sourceLabel);
    body->addLayout(folderRow);
    body->addWidget(m_subdirectories);
    body->addLayout(typeRow);
    body->addSpacing(3);
    body->addLayout(buttons);
    body->addLayout(stateRow);
    body->addWidget(m_progress);
    body->addWidget(m_log, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(body, 1);
    layout->addWidget(m_status);
    // The size is at least 396×308 and grows in each direction to the layout's size hint, so
    // larger fonts do not clip the controls.
    setFixedSize(QSize(396, 308).expandedTo(sizeHint()));

    connect(m_browse, &QToolButton::clicked, this, [this] {
        if (const auto folder = m_main.Dialogs().ChooseFolder(this, QStringLiteral("Source Files are in"),
                                                              m_folder->text())) {
            m_folder->setText(*folder);
        }
    });
    // activated fires only on a user's choice, so LanguageChosen's reset to index 0 and
    // showEvent's restore do not call it again.
    connect(m_sourceType, &QComboBox::activated, this, [this](int index) { LanguageChosen(index); });
    ErrorHandler& errors = m_main.Errors();
    // StartRun rethrows after re-enabling the controls, and these handlers are wrapped by the
    // ErrorHandler's Guard, which receives this window too.
    connect(m_exportFile, &QToolButton::clicked, this, errors.Guard([this](bool) { ExportToFile(); }, this));
    connect(m_exportFtp, &QToolButton::clicked, this, errors.Guard([this](bool) { ExportToFtp(); }, this));
    connect(m_settingsButton, &QToolButton::clicked, this, [this] {
        // Without a settings window the button does nothing.
        if (m_ftpSettings != nullptr) m_ftpSettings->exec();
    });
    connect(m_disconnect, &QToolButton::clicked, this, [this] { Disconnect(); });
    connect(m_close, &QToolButton::clicked, this, [this] { close(); });
}

// showEvent's first-time restore indexes into this list, so it has to be filled before the dialog
// is first shown.
void BatchExportWindow::FillLanguageList(const QStringList& names) {
    m_sourceType->clear();
    m_sourceType->addItems(names);
}

void BatchExportWindow::showEvent(QShowEvent* event) {
    // The stored index is applied once, at the first show, and later shows keep the user's current
    // choice; a stored 5 with only 4 names gives -1, no selection.
    if (!m_shown) {
        m_shown = true;
        // An index outside the list selects nothing.
        m_sourceType->setCurrentIndex(
            m_lastSourceType >= 0 && m_lastSourceType < m_sourceType->count() ? m_lastSourceType : -1);
    }
    // Every show centres the dialog again on its screen's available area.
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

void BatchExportWindow::closeEvent(QCloseEvent* event) {
    // The controls are disabled during a run; the title bar's close button waits as well.
    if (Running()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape calls reject; refusing it during a run keeps the dialog open, as closeEvent does.
void BatchExportWindow::reject() {
    if (!Running()) QDialog::reject();
}

// Each close through QDialog saves the folder and source type; with no selection the index -1 is
// stored, which showEvent turns back into no selection, and a key that cannot be opened skips the
// write.
void BatchExportWindow::done(int result) {
    m_main.Errors().Run(
        [this] {
            Registry registry;
            if (!registry.OpenKey(settingsKey, true)) return;
            registry.WriteString("LastBatchDir", m_folder->text().toStdString());
            registry.WriteInteger("LastSourceType", m_sourceType->currentIndex());
        },
        this);
    QDialog::done(result);
}

void BatchExportWindow::LanguageChosen(int index) {
    // A choice that maps to the general source type is refused with a message and the selection
    // returns to the first entry; any other choice is kept.
    if (FindSourceType(m_sourceType->itemText(index).toStdString()) != &sourceTypes[generalSourceType])
        return;
    ShowMessage(GeneralNotImplementedMessage());
    m_sourceType->setCurrentIndex(0);
}

void BatchExportWindow::ShowMessage(const BatchMessage& message) {
    const QString text = QString::fromStdString(message.text);
    const QString caption = QString::fromStdString(message.caption);
    DialogService& dialogs = m_main.Dialogs();
    switch (message.icon) {
        case MessageIcon::Error:
            dialogs.Error(this, caption, text);
            break;
        case MessageIcon::Warning:
            dialogs.Warning(this, caption, text);
            break;
        case MessageIcon::Information:
            dialogs.Information(this, caption, text);
            break;
    }
}

// The Disconnect button is not in this list, so it stays usable while a run has every other
// control disabled.
void BatchExportWindow::SetControlsEnabled(bool enabled) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_close, m_folder, m_browse, m_sourceType, m_subdirectories,
                                         m_formatGroup, m_exportFile, m_exportFtp, m_settingsButton}) {
        control->setEnabled(enabled);
    }
}

void BatchExportWindow::StartRun(bool upload) {
    if (Running()) return;
    BatchRequest request;
    request.directory = m_folder->text().toStdString();
    if (m_sourceType->currentIndex() >= 0) request.language = m_sourceType->currentText().toStdString();
    request.includeSubdirectories = m_subdirectories->isChecked();
    request.format = m_html->isChecked() ? BatchFormat::HTML : BatchFormat::RTF;
    // CheckBatchRequest may refuse the request with a message before anything has changed.
    if (const std::optional<BatchMessage> refusal = CheckBatchRequest(request)) {
        ShowMessage(*refusal);
        return;
    }

    // From here on any exception must enable the controls again, which the catch below does before
    // passing it on.
    SetControlsEnabled(false);
    m_status->clearMessage();
    try {
        CustomExporter* exporter =
            request.format == BatchFormat::HTML ? m_exporterHTML.get() : m_exporterRTF.get();
        const SourceType* row = FindSourceType(request.language);
        CustomHighlighter* highlighter = m_main.Highlighters().Find(row->component);
        if (highlighter == nullptr) throw PlatformError("No highlighter for " + request.language + ".");
        // The user's colours of the language go into the main window's highlighter, and the run
        // scans with a copy of it.
        ReadStoredColors(*highlighter, request.language);
        // The copy set is made at the first run and reused; each run assigns the current colours
        // into the copy again, so changes between runs are picked up.
        if (!m_runHighlighters) m_runHighlighters = std::make_unique<HighlighterSet>();
        CustomHighlighter* copy = m_runHighlighters->Find(row->component);
        copy->Assign(*highlighter);
        exporter->SetHighlighter(copy);
        FtpSettings settings;
        // The settings are read on this thread and passed by value, so the worker never reads the
        // settings window.
        if (upload && m_ftpSettings != nullptr) settings = m_ftpSettings->Settings();
        // Cleared before each start so the worker begins with no stop requested.
        m_cancel = false;
        // Request and settings are copied into the thread; from here the thread is joinable, so
        // Running() stays true until RunFinished joins it.
        m_worker = std::thread(&BatchExportWindow::RunJob, this, request, exporter, upload, settings);
    } catch (...) {
        SetControlsEnabled(true);
        throw;
    }
}

// Touches widgets only through Post; the outcome is shared, so the queued RunFinished call still
// holds it after this function has returned.
void BatchExportWindow::RunJob(BatchRequest request, CustomExporter* exporter, bool upload,
                               FtpSettings settings) {
    auto outcome = std::make_shared<RunOutcome>();
    outcome->language = request.language;
    const auto start = std::chrono::steady_clock::now();
    // Called for each path the scan reports and before each file; RunCancelled unwinds out of
    // CollectSourceFiles or ExportFiles to the catch below.
    const auto checkCancel = [this] {
        if (m_cancel) throw RunCancelled();
    };
    try {
        const std::vector<std::string> files =
            CollectSourceFiles(request, [&](const std::string&) { checkCancel(); });
        outcome->files = files.size();
        // With no files nothing is exported, and RunFinished shows the no-files message because
        // files is 0.
        if (!files.empty()) {
            BatchProgress progress;
            progress.onStart = [this](std::size_t total) {
                Post([this, total] { m_progress->setMaximum(static_cast<int>(total)); });
            };
            progress.onFile = [&, this](std::size_t number, const std::string&) {
                checkCancel();
                Post([this, number] { m_fileNumber->setText(QString::number(number)); });
            };
            progress.onFileDone = [this](std::size_t done, const std::string&, bool) {
                Post([this, done] { m_progress->setValue(static_cast<int>(done)); });
            };
            outcome->result = ExportFiles(files, *exporter, request.format, BatchOptions{}, progress);
            // Only a run without failures reports its time and uploads; any failure skips both.
            if (outcome->result.failures.empty()) {
                // The time runs from before the file search to the end of the export, so the
                // upload is not counted.
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                // Posted before the upload starts, so the summary appears while files are still
                // being sent.
                Post([this, count = files.size(), seconds] { LocalExportDone(count, seconds); });
                if (upload) {
                    outcome->remoteDirWasEmpty = settings.remoteDir.empty();
                    outcome->upload = UploadOutputs(m_ftp, settings, outcome->result.outputs);
                    outcome->settings = settings;
                    outcome->uploadRan = true;
                }
            }
        }
    } catch (const RunCancelled&) {
        outcome->cancelled = true;
    } catch (...) {
        // Any other exception is carried to the window's thread as an exception_ptr and reported
        // there.
        outcome->error = std::current_exception();
    }
    // The last call this run posts, so RunFinished runs after every progress and log update the
    // run queued.
    Post([this, outcome] { RunFinished(outcome); });
}

// Sets the counter and the bar back to idle when the export part ends; the summary stays in the
// status bar until StartRun clears it.
void BatchExportWindow::LocalExportDone(std::size_t files, double seconds) {
    m_status->showMessage(Summary(files, seconds));
    m_main.update();
    m_fileNumber->setText(QStringLiteral("---"));
    m_progress->setValue(0);
}

void BatchExportWindow::RunFinished(const std::shared_ptr<RunOutcome>& outcome) {
    // This call is the worker's last action, so the thread has returned or is about to.
    if (m_worker.joinable()) m_worker.join();
    // m_cancel is set only by the destructor, so a cancelled outcome reports nothing.
    if (outcome->cancelled) return;
    ErrorHandler& errors = m_main.Errors();
    if (outcome->error) {
        errors.Handle(outcome->error, this);
    } else if (outcome->files == 0) {
        ShowMessage(NoFilesFoundMessage(outcome->language));
    } else if (!outcome->result.failures.empty()) {
        // An empty file stops the run without a message.
        const std::string& message = outcome->result.failures.front().message;
        // Only the first failure's message is shown, however many files failed.
        if (!message.empty()) errors.Handle(std::make_exception_ptr(PlatformError(message)), this);
    } else if (outcome->uploadRan) {
        const FtpUploadResult& upload = outcome->upload;
        // The folder the upload used is written back only when the user had left the remote folder
        // empty, so a folder the user typed is never replaced.
        if (outcome->remoteDirWasEmpty && m_ftpSettings != nullptr && !outcome->settings.remoteDir.empty()) {
            m_ftpSettings->SetRemoteDir(QString::fromStdString(outcome->settings.remoteDir));
        }
        switch (upload.outcome) {
            case FtpUploadOutcome::Uploaded:
            case FtpUploadOutcome::MissingSettings:
                break;
            case FtpUploadOutcome::ConnectFailed:
                m_main.Dialogs().Error(this, QString::fromLatin1(ftpConnectErrorCaption),
                                       QString::fromLatin1(ftpConnectErrorText));
                break;
            case FtpUploadOutcome::BadPort:
            case FtpUploadOutcome::Failed:
                // After "Disconnect" the failure is the abort's, which its own message reports.
                if (!m_disconnectRequested) {
                    errors.Handle(std::make_exception_ptr(PlatformError(upload.message)), this);
                }
                break;
            case FtpUploadOutcome::Aborted:
                // Kept for FtpDisconnected's warning; it is cleared at the end of this method, so
                // it only reaches a FtpDisconnected call made before then.
                m_abortMessage = QString::fromStdString(upload.message);
                break;
        }
    }
    // A Disconnect pressed during the run is finished here, now that the worker no longer uses the
    // client; m_userAbort makes the resulting disconnect show the abort warning.
    if (m_disconnectRequested) {
        m_disconnectRequested = false;
        if (m_ftp.Connected()) {
            m_userAbort = true;
            m_ftp.Quit();
        }
    }
    m_abortMessage.clear();
    SetControlsEnabled(true);
    // Emitted after the controls are enabled, so listeners see the window ready for another run.
    emit runFinished();
}

void BatchExportWindow::Disconnect() {
    // Abort goes out at once and cuts a transfer the worker is doing; during a run, closing the
    // connection waits for RunFinished.
    m_ftp.Abort();
    if (Running()) {
        // The run's thread ends its transfer; the connection is closed when the run is back.
        m_disconnectRequested = true;
        m_userAbort = true;
        return;
    }
    try {
        if (m_ftp.Connected()) {
            // Set before Quit so FtpDisconnected shows the abort warning; FtpConnected clears it
            // for the next connection.
            m_userAbort = true;
            m_ftp.Quit();
        }
    } catch (const std::exception&) {
        // Ending a connection that is already broken is no error.
    }
}

void BatchExportWindow::Log(const QString& line) {
    m_log->appendPlainText(line);
    // Scrolls to the bottom after each append, so the newest line stays in view.
    m_log->verticalScrollBar()->setValue(m_log->verticalScrollBar()->maximum());
}

void BatchExportWindow::FtpStatus(int code, const QString& text) {
    m_fileNumber->clear();
    m_stateLabel->setText(text);
    for (const std::string& line : FtpStatusLogLines(code, text.toStdString()))
        Log(QString::fromStdString(line));
}

void BatchExportWindow::FtpConnected() {
    // A new connection starts with no abort pending, so a flag left from an earlier Disconnect
    // raises no warning later.
    m_userAbort = false;
    m_disconnect->show();
}

void BatchExportWindow::FtpDisconnected() {
    m_stateLabel->setText(QStringLiteral("Processing File:"));
    m_fileNumber->setText(QStringLiteral("---"));
    m_disconnect->hide();
    // Only a disconnect the user asked for is warned about, and the flag is cleared first so one
    // request gives one warning; a saved transfer message takes the place of the fixed abort text.
    if (m_userAbort) {
        m_userAbort = false;
        m_main.Dialogs().Warning(
            this, QString::fromLatin1(ftpAbortCaption),
            m_abortMessage.isEmpty() ? QString::fromLatin1(ftpAbortText) : m_abortMessage);
    }
}

}  // namespace morvel
