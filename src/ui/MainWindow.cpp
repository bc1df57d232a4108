/*
 * Builds and drives the main window: two bands of tool buttons, the editor with a side strip and
 * colouring panel, a context menu and a status bar, with most buttons routed to their handlers
 * through m_errors.Guard. The constructor creates the editor and the find dialogs before the build
 * steps that use them; FormCreate then loads the highlighter catalogue, exporters and print job,
 * and FormShow follows on the first show. Export, print, preview and PDF read the current text
 * through the chosen exporter or AssignEditorToPrintJob. The untitled name marks a document never
 * saved, which Save and NewDocument rely on.
 */
#include "ui/MainWindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "export/ExporterHTML.h"
#include "export/ExporterRTF.h"
#include "print/PrintJob.h"
#include "ui/AboutWindow.h"
#include "ui/BatchExportWindow.h"
#include "ui/ColoringPanel.h"
#include "ui/EditorControl.h"
#include "ui/Icons.h"
#include "ui/PdfExport.h"
#include "ui/PdfPrinter.h"
#include "ui/PreviewWindow.h"
#include "ui/QtCanvas.h"
#include "ui/QtPrinter.h"

namespace morvel {

namespace {

// The 41-pixel buttons plus the 3-pixel top and bottom margins set in MakeBand: 41 + 3 + 3 = 47.
constexpr int bandHeight = 47;
constexpr QSize wideButton(118, 41);
constexpr QSize smallButton(51, 41);

const char* const helpFileName = "morvel_help.html";

// Selectors match the object names and the band property set in the build code; renaming an object
// there drops its styling.
const char* const windowStyle = R"(
QWidget#CoolBar1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfcfe, stop:1 #eef1f6);
                   border-bottom: 1px solid #c8ced8; }
QFrame#Band1 { border-bottom: 1px solid #dde2ea; }
QToolButton[band="true"] { border: 1px solid transparent; border-radius: 5px; padding: 2px; color: #1d2733;
                           font-size: 8pt; }
QToolButton[band="true"]:hover { background: #dfe9f8; border-color: #b7cbea; }
QToolButton[band="true"]:pressed { background: #c8daf3; }
QToolButton[band="true"]:disabled { color: #9aa3ad; }
QGroupBox#RadioGroup1 { border: 1px solid #c8ced8; border-radius: 5px; margin-top: 7px; padding: 2px 6px 0 6px; }
QGroupBox#RadioGroup1::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; color: #3b4653; }
QFrame#Panel4 { background: white; border-left: 1px solid #d5dae2; }
QToolButton#Image2 { border: 1px solid transparent; border-radius: 5px; }
QToolButton#Image2:hover { background: #e8effa; border-color: #b7cbea; }
QFrame#Panel3 { background: #f6f8fb; border: none; border-left: 1px solid #d5dae2; }
QStatusBar#StatusBar1 { background: #eef1f6; border-top: 1px solid #c8ced8; }
QStatusBar#StatusBar1::item { border: none; }
QLabel#StatusPanel { padding-left: 6px; color: #1d2733; }
)";

// Wide buttons show the caption beside the icon; an empty caption gives an icon-only button whose
// hint is its tooltip. The band property is what the QToolButton[band="true"] rules select.
QToolButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint,
                        const QString& icon, bool wide) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setProperty("band", true);
    button->setAutoRaise(true);
    button->setFixedSize(wide ? wideButton : smallButton);
    button->setIcon(TintedIcon(icon));
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    button->setText(caption);
    button->setToolTip(hint);
    return button;
}

// Returns the band frame and hands back, through row, the layout of the named inner panel; callers
// reach that panel with row->parentWidget(). The stretch after the panel keeps the buttons
// left-aligned.
QFrame* MakeBand(QWidget* parent, const char* bandName, const char* panelName, QHBoxLayout*& row) {
    auto* band = new QFrame(parent);
    band->setObjectName(QString::fromLatin1(bandName));
    band->setFixedHeight(bandHeight);
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(4, 3, 4, 3);
    auto* panel = new QFrame(band);
    panel->setObjectName(QString::fromLatin1(panelName));
    panel->setFrameShape(QFrame::NoFrame);
    row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    bandLayout->addWidget(panel);
    bandLayout->addStretch();
    return band;
}

QFrame* Separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setStyleSheet(QStringLiteral("color: #d5dae2;"));
    line->setFixedHeight(30);
    return line;
}

}  // namespace

MainWindow::MainWindow(DialogService& dialogs, QWidget* parent)
    : QMainWindow(parent),
      m_dialogs(dialogs),
      m_errors(dialogs),
      m_highlighters(std::make_unique<HighlighterSet>()) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Morvel 1.02"));
    setWindowIcon(AppIcon());
    setStyleSheet(QString::fromLatin1(windowStyle));
    resize(733, 536);
    setMinimumSize(730, 533);

    // The editor and both find dialogs must exist before the build steps: BuildCentre lays out the
    // editor and passes it on, BuildPopupMenu connects to it, and the connections below use the
    // dialogs.
    m_editor = new EditorControl(this);
    m_findDialog = new FindReplaceDialog(FindReplaceDialog::Mode::Find, this);
    m_replaceDialog = new FindReplaceDialog(FindReplaceDialog::Mode::Replace, this);
    BuildToolBands();
    BuildCentre();
    BuildPopupMenu();

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(true);
    m_statusPanel = new QLabel(status);
    m_statusPanel->setObjectName(QStringLiteral("StatusPanel"));
    m_statusPanel->setFixedWidth(350);
    status->addWidget(m_statusPanel);
    setStatusBar(status);

    connect(m_editor, &EditorControl::filesDropped, this,
            m_errors.Guard([this](const QStringList& paths) { OpenDropped(paths); }, this));
    connect(m_editor, &EditorControl::saveKeyPressed, this, m_errors.Guard([this] { Save(); }, this));
    connect(m_findDialog, &FindReplaceDialog::findRequested, this,
            m_errors.Guard([this](const FindOptions& options) { Find(options); }, this));
    connect(m_replaceDialog, &FindReplaceDialog::findRequested, this,
            m_errors.Guard([this](const FindOptions& options) { Find(options); }, this));
    connect(m_replaceDialog, &FindReplaceDialog::replaceRequested, this,
            m_errors.Guard([this](const FindOptions& options) { Replace(options); }, this));

    // FormCreate runs after the build because it fills m_coloring and sets the print button's
    // hint.
    FormCreate();

    // Centres the window on the free area of the primary screen; without a primary screen no move
    // is made.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

MainWindow::~MainWindow() {
    // The editor stops listening to its highlighter before the highlighters go.
    m_editor->SetHighlighter(nullptr);
}

void MainWindow::BuildToolBands() {
    auto* coolBar = new QWidget(this);
    coolBar->setObjectName(QStringLiteral("CoolBar1"));
    // A plain QWidget paints a style-sheet background only with WA_StyledBackground set.
    coolBar->setAttribute(Qt::WA_StyledBackground, true);
    auto* bands = new QVBoxLayout(coolBar);
    bands->setContentsMargins(0, 0, 0, 0);
    bands->setSpacing(0);

    QHBoxLayout* row1 = nullptr;
    bands->addWidget(MakeBand(coolBar, "Band1", "Panel1", row1));
    // The panel is the widget the row layout is installed on, so every button is created as its
    // child.
    QWidget* panel1 = row1->parentWidget();
    auto* open = MakeButton(panel1, "SpeedButton1", tr("Open Source\nFile"), QString(),
                            QStringLiteral("document-open"), true);
    auto* exportDoc = MakeButton(panel1, "SpeedButton2", tr("Export\nCurrent Doc"), QString(),
                                 QStringLiteral("document-send"), true);
    auto* exportDir = MakeButton(panel1, "SpeedButton4", tr("Export\nDirectory..."), QString(),
                                 QStringLiteral("folder"), true);
    auto* find = MakeButton(panel1, "SpeedButton13", QString(), tr("Find Text in Source"),
                            QStringLiteral("edit-find"), false);
    auto* replace = MakeButton(panel1, "SpeedButton14", QString(), tr("Find and Replace"),
                               QStringLiteral("edit-find-replace"), false);
    auto* radioGroup = new QGroupBox(tr("Export To:"), panel1);
    radioGroup->setObjectName(QStringLiteral("RadioGroup1"));
    radioGroup->setFixedHeight(41);
    m_exportHtml = new QRadioButton(tr("HTML"), radioGroup);
    m_exportHtml->setObjectName(QStringLiteral("RadioGroup1Html"));
    auto* exportRtf = new QRadioButton(tr("RTF"), radioGroup);
    exportRtf->setObjectName(QStringLiteral("RadioGroup1Rtf"));
    m_exportRtf = exportRtf;
    auto* exportPdf = new QRadioButton(tr("PDF"), radioGroup);
    exportPdf->setObjectName(QStringLiteral("RadioGroup1Pdf"));
    m_exportHtml->setChecked(true);
    auto* radioLayout = new QHBoxLayout(radioGroup);
    radioLayout->setContentsMargins(8, 4, 8, 0);
    radioLayout->setSpacing(16);
    radioLayout->addWidget(m_exportHtml);
    radioLayout->addWidget(exportRtf);
    radioLayout->addWidget(exportPdf);
    // Ids 0, 1 and 2 match the values ExportFormatIndex returns, although that method reads the
    // radio buttons directly.
    auto* formats = new QButtonGroup(radioGroup);
    formats->addButton(m_exportHtml, 0);
    formats->addButton(exportRtf, 1);
    formats->addButton(exportPdf, 2);
    row1->addWidget(open);
    row1->addWidget(exportDoc);
    row1->addWidget(exportDir);
    row1->addWidget(Separator(panel1));
    row1->addWidget(find);
    row1->addWidget(replace);
    row1->addWidget(Separator(panel1));
    row1->addSpacing(4);
    row1->addWidget(radioGroup);

    QHBoxLayout* row2 = nullptr;
    bands->addWidget(MakeBand(coolBar, "Band2", "Panel2", row2));
    QWidget* panel2 = row2->parentWidget();
    auto* printerSetup = MakeButton(panel2, "SpeedButton3", tr("Printer Setup"), QString(),
                                    QStringLiteral("document-page-setup"), true);
    m_printButton = MakeButton(panel2, "SpeedButton7", tr("Print Source"), QString(),
                               QStringLiteral("document-print"), true);
    auto* preview = MakeButton(panel2, "SpeedButton8", tr("Print\nPreview"), QString(),
                               QStringLiteral("document-print-preview"), true);
    auto* newDoc = MakeButton(panel2, "SpeedButton12", QString(), tr("New Source File"),
                              QStringLiteral("document-new"), false);
    auto* save = MakeButton(panel2, "SpeedButton6", QString(), tr("Save Current Source File"),
                            QStringLiteral("document-save"), false);
    auto* help = MakeButton(panel2, "SpeedButton10", QString(), tr("Morvel Help"),
                            QStringLiteral("help-browser"), false);
    auto* about = MakeButton(panel2, "SpeedButton9", QString(), tr("About Morvel"),
                             QStringLiteral("help-about"), false);
    auto* quit =
        MakeButton(panel2, "SpeedButton5", QString(), tr("Quit"), QStringLiteral("application-exit"), false);
    row2->addWidget(printerSetup);
    row2->addWidget(m_printButton);
    row2->addWidget(preview);
    row2->addWidget(Separator(panel2));
    row2->addWidget(newDoc);
    row2->addWidget(save);
    row2->addWidget(Separator(panel2));
    row2->addWidget(help);
    row2->addWidget(about);
    row2->addWidget(quit);

    // setMenuWidget puts both bands in the menu bar's place, above the central widget.
    setMenuWidget(coolBar);

    connect(open, &QToolButton::clicked, this, m_errors.Guard([this](bool) { OpenByDialog(); }, this));
    // These two buttons only open the dialogs; their requests reach Find and Replace through the
    // connections in the constructor.
    connect(find, &QToolButton::clicked, this, [this] { m_findDialog->Execute(); });
    connect(replace, &QToolButton::clicked, this, [this] { m_replaceDialog->Execute(); });
    connect(newDoc, &QToolButton::clicked, this, m_errors.Guard([this](bool) { NewDocument(); }, this));
    connect(save, &QToolButton::clicked, this, m_errors.Guard([this](bool) { Save(); }, this));
    connect(help, &QToolButton::clicked, this, m_errors.Guard([this](bool) { ShowHelp(); }, this));
    connect(about, &QToolButton::clicked, this, m_errors.Guard([this](bool) { ShowAbout(); }, this));
    connect(quit, &QToolButton::clicked, this, m_errors.Guard([this](bool) { Quit(); }, this));
    connect(exportDir, &QToolButton::clicked, this,
            m_errors.Guard([this](bool) { ShowBatchExport(); }, this));
    connect(exportDoc, &QToolButton::clicked, this,
            m_errors.Guard([this](bool) { ExportCurrentDoc(); }, this));
    connect(printerSetup, &QToolButton::clicked, this,
            m_errors.Guard([this](bool) { PrinterSetup(); }, this));
    connect(m_printButton, &QToolButton::clicked, this,
            m_errors.Guard([this](bool) { PrintSource(); }, this));
    connect(preview, &QToolButton::clicked, this, m_errors.Guard([this](bool) { ShowPrintPreview(); }, this));
    // Mouse tracking lets MouseMove reach the filter with no button held, so the printer hint is
    // refreshed while hovering.
    m_printButton->setMouseTracking(true);
    m_printButton->installEventFilter(this);
}

void MainWindow::BuildCentre() {
    auto* centre = new QWidget(this);
    auto* layout = new QHBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch 1 gives the editor all spare width; the strip keeps its fixed 40 pixels.
    layout->addWidget(m_editor, 1);

    auto* strip = new QFrame(centre);
    strip->setObjectName(QStringLiteral("Panel4"));
    strip->setFixedWidth(40);
    auto* stripLayout = new QVBoxLayout(strip);
    stripLayout->setContentsMargins(3, 6, 3, 6);
    auto* toggle = new QToolButton(strip);
    toggle->setObjectName(QStringLiteral("Image2"));
    toggle->setAutoRaise(true);
    toggle->setIcon(TintedIcon(QStringLiteral("preferences-color")));
    toggle->setIconSize(QSize(24, 24));
    toggle->setFixedSize(33, 33);
    toggle->setToolTip(tr("Define Syntax Coloring"));
    stripLayout->addWidget(toggle);
    stripLayout->addStretch();
    layout->addWidget(strip);

    // The colouring panel sits right of the strip; FormCreate later sets its width to 0.
    m_coloring = new ColoringPanel(*m_editor, m_catalogue, m_errors, centre);
    layout->addWidget(m_coloring);
    connect(toggle, &QToolButton::clicked, this, [this] { m_coloring->Toggle(); });

    setCentralWidget(centre);
}

void MainWindow::BuildPopupMenu() {
    m_popupMenu = new QMenu(this);
    m_popupMenu->setObjectName(QStringLiteral("PopupMenu1"));
    // The generic slot accepts both member pointers and lambdas; with m_editor as context, each
    // connection ends when the editor is destroyed.
    auto add = [this](const QString& caption, const QKeySequence& keys, auto slot) {
        QAction* action = m_popupMenu->addAction(caption);
        action->setShortcut(keys);
        action->setShortcutVisibleInContextMenu(true);
        connect(action, &QAction::triggered, m_editor, slot);
    };
    add(tr("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X), &QsciScintilla::cut);
    add(tr("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), &QsciScintilla::copy);
    add(tr("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V), &QsciScintilla::paste);
    // A lambda is needed: triggered passes its checked flag, false for this action, which a direct
    // connection would hand to selectAll as a deselect.
    add(tr("Select All"), QKeySequence(Qt::CTRL | Qt::Key_A), [this] { m_editor->selectAll(true); });
    add(tr("Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), &QsciScintilla::undo);
    m_editor->SetPopupMenu(m_popupMenu);
}

void MainWindow::FormCreate() {
    // The untitled name is both the dialog's suggestion and the marker Save tests to decide
    // whether to ask for a path.
    m_saveDialog.title = tr("Save Source File");
    m_saveDialog.filter = QStringLiteral("All Fles|*.*");
    m_saveDialog.confirmOverwrite = true;
    m_saveDialog.fileName = QString::fromLatin1(untitled);
    m_editor->SetUndoLimit(32);
    m_currentFileName = QString::fromLatin1(untitled);

    GetHighlighters(m_highlighters.get(), &m_catalogue, false);
    m_openDialog.title = tr("Open Source File");
    const QString filter = QString::fromStdString(GetHighlightersFilter(&m_catalogue));
    m_openDialog.filter = filter + QStringLiteral("All files|*.*|");
    // "All files" follows the languages that have a filter: entry 35 with the whole catalogue.
    m_openDialog.filterIndex = static_cast<int>(filter.count(QLatin1Char('|')) / 2) + 1;

    // The C++ highlighter stays in use until a file's extension selects another.
    m_editor->SetHighlighter(m_highlighters->Find("CppHighlighter1"));
    m_coloring->FillColorLists();
    SetUpExportAndPrint();
    UpdatePrinterHint();
    m_coloring->SetPanelWidth(0);
}

void MainWindow::UpdatePrinterHint() {
    // The default printer is looked up anew on each call, so a change of default shows in the next
    // hint.
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull()) {
        // Nothing enables the button again.
        m_printButton->setEnabled(false);
        m_printButton->setToolTip(tr("No Printer"));
    } else {
        m_printButton->setToolTip(tr("Print on ") + printer.printerName());
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The base result is returned, so the button still receives these events.
    if (watched == m_printButton && (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)) {
        UpdatePrinterHint();
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::SetUpExportAndPrint() {
    Font font;
    font.name = "Courier New";
    font.size = 10;
    font.height = -13;
    font.color = clBlack;
    // Both exporters share colour, font and title below; only HTML has its background switched on.
    auto html = std::make_unique<ExporterHTML>();
    html->SetHTMLFontSize(fs03);
    html->SetUseBackground(true);
    m_exporterHTML = std::move(html);
    m_exporterRTF = std::make_unique<ExporterRTF>();
    m_exporterRTF->SetUseBackground(false);
    for (CustomExporter* exporter : {m_exporterHTML.get(), m_exporterRTF.get()}) {
        exporter->SetColor(clWindow);
        exporter->SetFont(&font);
        exporter->SetTitle(untitled);
    }

    m_printJob = std::make_unique<morvel::PrintJob>();
    // Header and footer share Arial 10 as their default font.
    const CanvasFont headerFont("Arial", 10);
    m_printJob->Header().SetDefaultFont(headerFont);
    m_printJob->Footer().SetDefaultFont(headerFont);
    m_printJob->SetColors(true);
    m_printJob->SetTabWidth(8);
    m_printJob->SetColor(clWhite);
    m_printJob->SetScreenCanvasSource(QtCanvas::ScreenSource());
    // HighResolution makes the QPrinter work at the printer's own resolution.
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printerAdapter = std::make_unique<QtPrinter>(*m_printer);
    // Without any printer the job lays out the fixed A4 page; the preview stays available.
    if (!QPrinterInfo::defaultPrinter().isNull()) m_printJob->SetPrinter(m_printerAdapter.get());
}

CustomExporter& MainWindow::Exporter(int formatIndex) {
    // Any index other than 0 gives the RTF exporter; ExportCurrentDoc handles 2 before calling
    // this.
    return formatIndex == 0 ? *m_exporterHTML : *m_exporterRTF;
}

void MainWindow::ExportCurrentDoc() {
    const int format = ExportFormatIndex();
    // PDF goes through the print job, not through an exporter.
    if (format == 2) {
        ExportPdf();
        return;
    }
    CustomExporter& exporter = Exporter(format);
    // m_saveDialog is shared with Save and AskToSaveChanges, so the filter set here stays for
    // them.
    m_saveDialog.filter = QString::fromStdString(exporter.DefaultFilter());
    const std::optional<QString> chosen = m_dialogs.SaveFile(this, m_saveDialog);
    if (!chosen) return;
    QString path = *chosen;
    // A name without a suffix gets one from the format: "notes" becomes "notes.html" for HTML,
    // while "a.txt" keeps its own.
    if (QFileInfo(path).suffix().isEmpty())
        path += format == 0 ? QStringLiteral(".html") : QStringLiteral(".rtf");
    exporter.SetTitle("Source: " + QFileInfo(path).fileName().toStdString());
    exporter.SetHighlighter(m_editor->Highlighter());
    exporter.SetDocumentForm(true);
    // A UTF-8 document exports as UTF-8; any other encoding exports as single-byte.
    exporter.SetEncoding(m_editor->DocumentEncoding() == TextEncoding::UTF8 ? ExportEncoding::Utf8
                                                                            : ExportEncoding::SingleByte);
    // An uncoloured or empty document stops here with the silent-abort error: no file.
    exporter.ExportLines(m_editor->Lines());
    exporter.SaveToFile(path.toStdString());
}

void MainWindow::AssignEditorToPrintJob() {
    // Runs before each print, preview and PDF, so the job holds the current text and highlighter;
    // the screen canvas and the printer adapter both follow the document's encoding.
    const TextEncoding encoding = m_editor->DocumentEncoding();
    m_printJob->AssignEditor(m_editor->Lines(), m_editor->Highlighter(), CanvasFont("Courier New", 10), 8);
    m_printJob->SetTitle(printTitle);
    m_printJob->SetScreenCanvasSource(QtCanvas::ScreenSource(encoding));
    m_printerAdapter->SetEncoding(encoding);
}

void MainWindow::ExportPdf() {
    m_saveDialog.filter = QStringLiteral("PDF Document (*.pdf)|*.pdf");
    const std::optional<QString> chosen = m_dialogs.SaveFile(this, m_saveDialog);
    if (!chosen) return;
    QString path = *chosen;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    AssignEditorToPrintJob();
    // Whatever printer PrintToPdf leaves on the job, the Restore destructor sets back the one
    // there before, also when an exception leaves the call.
    morvel::Printer* printer = m_printJob->PrinterInfo().CurrentPrinter();
    struct Restore {
        morvel::PrintJob& job;
        morvel::Printer* printer;
        ~Restore() { job.SetPrinter(printer); }
    } restore{*m_printJob, printer};
    PrintToPdf(*m_printJob, path.toStdString(), m_editor->DocumentEncoding(), PdfPrinter::SystemPageSize());
}

void MainWindow::PrinterSetup() {
    QPageSetupDialog dialog(m_printer.get(), this);
    // The dialog edits m_printer, the same object the print adapter wraps, so its choices carry
    // over to later prints.
    dialog.exec();
}

void MainWindow::PrintSource() {
    QPrintDialog dialog(m_printer.get(), this);
    // Every page is printed; a page range would have no effect.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted) return;
    AssignEditorToPrintJob();
    // Setting the adapter each time lets a job that started without a default printer print to the
    // printer chosen in the dialog.
    m_printJob->SetPrinter(m_printerAdapter.get());
    m_printJob->PrintDocument();
}

void MainWindow::ShowPrintPreview() {
    AssignEditorToPrintJob();
    if (m_preview == nullptr) return;
    m_preview->SetPrintJob(m_printJob.get());
    m_preview->exec();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // m_shown limits FormShow to the first show event.
    if (!m_shown) {
        m_shown = true;
        m_errors.Run([this] { FormShow(); }, this);
    }
}

void MainWindow::FormShow() {
    m_coloring->FillLanguageList();
    if (m_batch != nullptr) {
        // The batch window receives every catalogue name, in catalogue order.
        QStringList languages;
        for (const CatalogueEntry& entry : m_catalogue) languages << QString::fromStdString(entry.name);
        m_batch->FillLanguageList(languages);
    }
    // Only when the editor has a highlighter are its settings read, keyed by the language the
    // colouring panel shows.
    if (CustomHighlighter* highlighter = m_editor->Highlighter()) {
        highlighter->ReadFromRegistry(RootKey::HKEY_CURRENT_USER,
                                      ColoringPanel::LanguageKey(m_coloring->LanguageText()));
    }
}

QString MainWindow::StatusText() const {
    return m_statusPanel->text();
}

// Any state where neither HTML nor RTF is checked counts as PDF.
int MainWindow::ExportFormatIndex() const {
    if (m_exportHtml->isChecked()) return 0;
    return m_exportRtf->isChecked() ? 1 : 2;
}

void MainWindow::ApplyLanguageFor(const QString& fileName) {
    // Only the file name is searched, so dots in folder names are ignored; the extension keeps its
    // dot: "main.cpp" gives ".cpp", "a.tar.gz" gives ".gz", and "Makefile" gives no extension.
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const std::string extension = dot >= 0 ? name.mid(dot).toStdString() : std::string();
    CustomHighlighter* highlighter = GetHighlighterFromFileExt(&m_catalogue, extension);
    m_editor->SetHighlighter(highlighter);
    // Without a matching highlighter the editor is left with none and only the status text
    // changes.
    if (highlighter != nullptr) {
        const QString language = QString::fromStdString(highlighter->LanguageName());
        m_statusPanel->setText(QStringLiteral("Source Type:  ") + language);
        m_coloring->SetLanguageText(language);
        m_coloring->LanguageSelected();
    } else {
        m_statusPanel->setText(QStringLiteral("Unsupported Source Type"));
    }
}

void MainWindow::LoadDocument(const QString& path) {
    // The name is recorded only after loading and choosing the language.
    m_editor->LoadFromFile(path.toStdString());
    ApplyLanguageFor(path);
    m_currentFileName = path;
}

void MainWindow::OpenByDialog() {
    const std::optional<QString> path = m_dialogs.OpenFile(this, m_openDialog);
    if (!path) return;
    LoadDocument(*path);
}

void MainWindow::OpenDropped(const QStringList& paths) {
    // Only the first dropped file is opened.
    if (paths.isEmpty()) return;
    LoadDocument(paths.constFirst());
}

bool MainWindow::AskToSaveChanges() {
    const Answer answer = m_dialogs.Question(this, QStringLiteral("Source file has changed."),
                                             QStringLiteral("Source file has changed, save changes?"));
    // No and Yes both let the caller go on, and so does a cancelled save dialog after Yes; only
    // Cancel returns false.
    if (answer == Answer::Cancel) return false;
    if (answer == Answer::Yes) {
        // The document keeps its name and its modified flag; only a copy is written.
        if (const std::optional<QString> path = m_dialogs.SaveFile(this, m_saveDialog)) {
            m_editor->SaveToFile(path->toStdString());
        }
    }
    return true;
}

void MainWindow::NewDocument() {
    // With unsaved changes the user is asked first; Cancel keeps the text as it is.
    if (m_editor->Modified() && !AskToSaveChanges()) return;
    m_editor->ClearText();
    m_currentFileName = QString::fromLatin1(untitled);
    m_saveDialog.fileName = QString::fromLatin1(untitled);
}

void MainWindow::Save() {
    // A named document is written in place; an untitled one asks for a path, takes it as its new
    // name and picks its language from it.
    if (m_currentFileName != QLatin1String(untitled)) {
        m_editor->SaveToFile(m_currentFileName.toStdString());
        m_editor->SetModified(false);
        return;
    }
    const std::optional<QString> path = m_dialogs.SaveFile(this, m_saveDialog);
    if (!path) return;
    m_editor->SaveToFile(path->toStdString());
    m_currentFileName = *path;
    m_editor->SetModified(false);
    ApplyLanguageFor(*path);
}

void MainWindow::Quit() {
    // Cancel in the question keeps the window open.
    if (m_editor->Modified() && !AskToSaveChanges()) return;
    close();
}

QString MainWindow::HelpFilePath() {
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString beside = programDir + QLatin1Char('/') + QLatin1String(helpFileName);
    // The copy beside the program wins; otherwise ../share/morvel is tried, with its path made
    // canonical to drop the "..". If neither exists, the path beside the program is returned, and
    // ShowHelp reports the failure to open it.
    if (QFileInfo::exists(beside)) return beside;
    // An installed program keeps its documents in the data folder of its prefix.
    const QString installed = programDir + QStringLiteral("/../share/morvel/") + QLatin1String(helpFileName);
    return QFileInfo::exists(installed) ? QFileInfo(installed).canonicalFilePath() : beside;
}

void MainWindow::ShowHelp() {
    if (!m_dialogs.OpenDocument(HelpFilePath())) {
        m_dialogs.Error(this, QStringLiteral("Error"),
                        QStringLiteral("Error Opening \"%1\". File may be missing or corrupt.")
                            .arg(QLatin1String(helpFileName)));
    }
}

void MainWindow::ShowAbout() {
    // Nothing opens while the window pointer is null.
    if (m_about != nullptr) m_about->exec();
}

void MainWindow::ShowBatchExport() {
    if (m_batch != nullptr) m_batch->exec();
}

void MainWindow::Find(const FindOptions& options) {
    // An empty search text is refused with a beep before it reaches the editor.
    if (options.findText.isEmpty()) {
        m_dialogs.Beep();
        m_dialogs.Information(this, QStringLiteral("Search Error"),
                              QStringLiteral("Can't search for empty text!"));
        return;
    }
    EditorSearchOptions search;
    // Searching up in the dialog means searching backwards.
    search.backwards = !options.down;
    search.matchCase = options.matchCase;
    search.wholeWord = options.wholeWord;
    // A count of 0 from SearchReplace means no match.
    if (m_editor->SearchReplace(options.findText, QString(), search) == 0) {
        m_dialogs.Beep();
        m_dialogs.Information(this, QStringLiteral("Search Result"),
                              QStringLiteral("Search string \"%1\" not found.").arg(options.findText));
    }
}

void MainWindow::Replace(const FindOptions& options) {
    if (options.findText.isEmpty()) {
        m_dialogs.Beep();
        m_dialogs.Information(this, QStringLiteral("Search Error"),
                              QStringLiteral("Can't replace empty text!"));
        return;
    }
    EditorSearchOptions search;
    search.replace = true;
    search.matchCase = options.matchCase;
    search.wholeWord = options.wholeWord;
    search.replaceAll = options.replaceAll;
    // replaceAll is passed through unchanged; a count of 0 means nothing was replaced.
    if (m_editor->SearchReplace(options.findText, options.replaceText, search) == 0) {
        m_dialogs.Beep();
        m_dialogs.Information(
            this, QStringLiteral("Replace Result"),
            QStringLiteral("SearchText \"%1\" could not be replaced!").arg(options.findText));
    }
}

}  // namespace morvel
