#pragma once
// Printing a print job into a PDF file through the same print run as on paper.

#include <QPageSize>
#include <string>

#include "platform/TextFile.h"

class QIODevice;

namespace morvel {

class PrintJob;

// Prints every page of the job into the file, which is replaced only when the run completes:
// the document is written beside it under a temporary name and renamed. False when the job's
// status handler aborted the run (the file is then left as it was). PlatformError when the file
// cannot be written.
bool PrintToPdf(PrintJob& job, const std::string& path, TextEncoding encoding, const QPageSize& pageSize);
// The same into an open device; false when aborted, the device then holding an unfinished document.
bool PrintToPdf(PrintJob& job, QIODevice& device, TextEncoding encoding, const QPageSize& pageSize);

}  // namespace morvel
