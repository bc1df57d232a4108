/*
 * Implements the dialog service on Qt's standard message boxes, file dialogs and desktop services.
 * ToNameFilters turns the pipe-separated "description|masks" filter into Qt name filters, and
 * RunFileDialog uses them for both the open and the save dialog. RunFileDialog reads the
 * remembered file name and 1-based filter index from the settings and writes the user's choice
 * back into them. The message boxes map Qt's buttons onto Answer, and folder choice and document
 * opening report a cancel or a missing local file as nothing or false.
 */
#include "ui/Dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace morvel {

QStringList ToNameFilters(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList masks = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& mask : masks) {
            mask = mask.trimmed();
            // "*.*" means every file; on Linux a name need not have a dot.
            if (mask == QLatin1String("*.*")) mask = QStringLiteral("*");
        }
        // A description whose masks are all empty is skipped, so filter indexes count only the
        // kept entries, not the pairs in the source string.
        if (masks.isEmpty()) continue;
        result << QStringLiteral("%1 (%2)").arg(parts[i], masks.join(QLatin1Char(' ')));
    }
    return result;
}

namespace {

std::optional<QString> RunFileDialog(QWidget* parent, FileDialogSettings& settings,
                                     QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, settings.title);
    dialog.setAcceptMode(mode);
    // Opening requires an existing file; saving accepts any name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !settings.confirmOverwrite);
    const QStringList filters = ToNameFilters(settings.filter);
    dialog.setNameFilters(filters);
    // An index outside 1 to the filter count leaves Qt's default filter selected.
    if (settings.filterIndex >= 1 && settings.filterIndex <= filters.size()) {
        dialog.selectNameFilter(filters[settings.filterIndex - 1]);
    }
    if (!settings.fileName.isEmpty()) {
        const QFileInfo info(settings.fileName);
        // Only an absolute stored name moves the dialog's directory; a relative one just
        // preselects its file name.
        if (info.isAbsolute()) dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    // Cancelling, or accepting with nothing selected, leaves the settings untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    settings.fileName = dialog.selectedFiles().constFirst();
    // indexOf returns -1 when the chosen filter is not in the list, which stores index 0.
    settings.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return settings.fileName;
}

}  // namespace

Answer QtDialogs::Question(QWidget* parent, const QString& caption, const QString& text) {
    const auto button = QMessageBox::question(
        parent, caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    // Yes is the default button, and any result other than Yes or No counts as Cancel.
    if (button == QMessageBox::Yes) return Answer::Yes;
    if (button == QMessageBox::No) return Answer::No;
    return Answer::Cancel;
}

void QtDialogs::Information(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox::information(parent, caption, text);
}

void QtDialogs::Error(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox::critical(parent, caption, text);
}

void QtDialogs::Warning(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox::warning(parent, caption, text);
}

void QtDialogs::Message(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

std::optional<QString> QtDialogs::OpenFile(QWidget* parent, FileDialogSettings& settings) {
    return RunFileDialog(parent, settings, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::SaveFile(QWidget* parent, FileDialogSettings& settings) {
    return RunFileDialog(parent, settings, QFileDialog::AcceptSave);
}

std::optional<QString> QtDialogs::ChooseFolder(QWidget* parent, const QString& caption, const QString& start) {
    // An empty string from getExistingDirectory means the dialog was cancelled.
    const QString folder = QFileDialog::getExistingDirectory(parent, caption, start);
    if (folder.isEmpty()) return std::nullopt;
    return folder;
}

void QtDialogs::Beep() {
    QApplication::beep();
}

bool QtDialogs::OpenDocument(const QString& pathOrUrl) {
    // fromUserInput turns a plain path into a file URL; a local file that does not exist returns
    // false without asking the desktop.
    const QUrl url = QUrl::fromUserInput(pathOrUrl);
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) return false;
    return QDesktopServices::openUrl(url);
}

}  // namespace morvel
