/*
 * Shows errors to the user. Handle rethrows a stored exception to sort it by type:
 * SilentAbortError is dropped, and any other exception becomes an error box captioned with the
 * application's display name. MorvelApplication wraps Qt's event delivery so that an exception
 * escaping it reaches the installed handler.
 */
#include "ui/ErrorHandler.h"

#include "platform/Errors.h"
#include "ui/Dialogs.h"

namespace morvel {

void ErrorHandler::Handle(std::exception_ptr error, QWidget* parent) {
    const QString caption = QApplication::applicationDisplayName();
    try {
        std::rethrow_exception(error);
    } catch (const SilentAbortError&) {
        // The user stopped the work; nothing to say.
    } catch (const std::exception& e) {
        m_dialogs.Error(parent, caption, QString::fromUtf8(e.what()));
    } catch (...) {
        m_dialogs.Error(parent, caption, QStringLiteral("Unknown error"));
    }
}

MorvelApplication::MorvelApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool MorvelApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // With no handler installed, the exception propagates exactly as it would without this
        // override.
        if (m_handler == nullptr) throw;
        m_handler->Handle(std::current_exception());
        // Reports the event as not handled.
        return false;
    }
}

}  // namespace morvel
