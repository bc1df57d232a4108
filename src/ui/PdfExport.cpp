/*
 * Runs a print job into a PDF, either onto an open device or into a named file. The device
 * overload lends the job a PdfPrinter for exactly one PrintDocument run. The path overload wraps
 * that run in a QSaveFile, so the target file changes only on success.
 */
#include "ui/PdfExport.h"

#include <QSaveFile>

#include "platform/Errors.h"
#include "print/PrintJob.h"
#include "ui/PdfPrinter.h"
#include "ui/QtCanvas.h"

namespace morvel {

bool PrintToPdf(PrintJob& job, QIODevice& device, TextEncoding encoding, const QPageSize& pageSize) {
    PdfPrinter printer(&device, pageSize, 300, encoding);
    // This guard clears the job's printer on every way out, including an exception from
    // PrintDocument, so the job never keeps a pointer to the printer on this stack frame.
    struct Detach {
        PrintJob& job;
        ~Detach() { job.SetPrinter(nullptr); }
    } detach{job};
    job.SetPrinter(&printer);
    job.SetScreenCanvasSource(QtCanvas::ScreenSource(encoding));
    job.PrintDocument();
    // Aborted is set only when Abort was called during the run.
    return !printer.Aborted();
}

bool PrintToPdf(PrintJob& job, const std::string& path, TextEncoding encoding, const QPageSize& pageSize) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        throw PlatformError("Cannot create " + path + ": " + file.errorString().toStdString());
    }
    if (!PrintToPdf(job, file, encoding, pageSize)) {
        // Discarding the temporary file leaves any existing file at the path untouched.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) throw PlatformError("Cannot write " + path + ": " + file.errorString().toStdString());
    return true;
}

}  // namespace morvel
