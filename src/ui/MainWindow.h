#pragma once
// The main window: tool bands with the commands, the editor holding the one document, the
// colouring panel, the status bar, and the highlighter catalogue that drives every language
// choice.

#include <QMainWindow>
#include <QString>
#include <memory>

#include "highlight/Catalogue.h"
#include "ui/Dialogs.h"
#include "ui/ErrorHandler.h"
#include "ui/FindReplaceDialog.h"

class QLabel;
class QMenu;
class QPrinter;
class QRadioButton;
class QToolButton;

namespace morvel {

class AboutWindow;
class BatchExportWindow;
class ColoringPanel;
class CustomExporter;
class EditorControl;
class PreviewWindow;
class PrintJob;
class QtPrinter;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char* untitled = "Untitled";

    explicit MainWindow(DialogService& dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The windows created after this one, which its buttons show.
    void SetAboutWindow(AboutWindow* about) { m_about = about; }
    void SetBatchWindow(BatchExportWindow* batch) { m_batch = batch; }
    void SetPreviewWindow(PreviewWindow* preview) { m_preview = preview; }

    DialogService& Dialogs() { return m_dialogs; }
    ErrorHandler& Errors() { return m_errors; }
    EditorControl& Editor() { return *m_editor; }
    const Catalogue& HighlighterCatalogue() const { return m_catalogue; }
    HighlighterSet& Highlighters() { return *m_highlighters; }
    ColoringPanel& Coloring() { return *m_coloring; }
    const QString& CurrentFileName() const { return m_currentFileName; }
    FileDialogSettings& OpenDialog() { return m_openDialog; }
    FileDialogSettings& SaveDialog() { return m_saveDialog; }
    FindReplaceDialog& FindDialog() { return *m_findDialog; }
    FindReplaceDialog& ReplaceDialog() { return *m_replaceDialog; }
    QString StatusText() const;
    // The item chosen in "Export To:": 0 for HTML, 1 for RTF, 2 for PDF.
    int ExportFormatIndex() const;

    // Commands of the documents.
    void OpenByDialog();
    void OpenDropped(const QStringList& paths);
    void NewDocument();
    void Save();
    void Quit();
    void ShowHelp();
    void ShowAbout();
    // "Export\r\nDirectory...": the batch export window, modally.
    void ShowBatchExport();

    // The export and print commands.
    static constexpr const char* printTitle = "Palvern Exporter Source File";
    void ExportCurrentDoc();
    void PrinterSetup();
    void PrintSource();
    void ShowPrintPreview();
    morvel::PrintJob& PrintJob1() { return *m_printJob; }
    CustomExporter& Exporter(int formatIndex);
    // Picks the highlighter for a file name by its extension and shows the language.
    void ApplyLanguageFor(const QString& fileName);

    // Find and replace events of the two dialogs.
    void Find(const FindOptions& options);
    void Replace(const FindOptions& options);

    // Path of the help document next to the program.
    static QString HelpFilePath();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildToolBands();
    void BuildCentre();
    void BuildPopupMenu();
    void FormCreate();
    void FormShow();
    void LoadDocument(const QString& path);
    // The Yes/No/Cancel question about unsaved changes; false when the user cancelled.
    bool AskToSaveChanges();
    void UpdatePrinterHint();
    void SetUpExportAndPrint();
    // "PDF" in "Export To:": the document printed through the print job into a PDF file.
    void ExportPdf();
    // Copies the editor's lines, highlighter, font and tab width into the print job.
    void AssignEditorToPrintJob();

    DialogService& m_dialogs;
    ErrorHandler m_errors;
    std::unique_ptr<HighlighterSet> m_highlighters;
    Catalogue m_catalogue;
    QString m_currentFileName = QString::fromLatin1(untitled);
    FileDialogSettings m_openDialog;
    FileDialogSettings m_saveDialog;
    bool m_shown = false;

    EditorControl* m_editor = nullptr;
    ColoringPanel* m_coloring = nullptr;
    QLabel* m_statusPanel = nullptr;
    QMenu* m_popupMenu = nullptr;
    QToolButton* m_printButton = nullptr;
    QRadioButton* m_exportHtml = nullptr;
    FindReplaceDialog* m_findDialog = nullptr;
    FindReplaceDialog* m_replaceDialog = nullptr;
    AboutWindow* m_about = nullptr;
    BatchExportWindow* m_batch = nullptr;
    PreviewWindow* m_preview = nullptr;
    QRadioButton* m_exportRtf = nullptr;
    std::unique_ptr<CustomExporter> m_exporterHTML;
    std::unique_ptr<CustomExporter> m_exporterRTF;
    std::unique_ptr<morvel::PrintJob> m_printJob;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QtPrinter> m_printerAdapter;
};

}  // namespace morvel
