#pragma once
// The one place where errors of the program's actions end up: a platform error (or any other
// exception) is shown in an error box and the program goes on; the silent-abort error is dropped.

#include <QApplication>
#include <exception>
#include <utility>

class QWidget;

namespace morvel {

class DialogService;

class ErrorHandler {
public:
    explicit ErrorHandler(DialogService& dialogs) : m_dialogs(dialogs) {}

    void Handle(std::exception_ptr error, QWidget* parent = nullptr);

    // Runs an action of the user interface under this handler.
    template <class F>
    void Run(F&& action, QWidget* parent = nullptr) {
        try {
            std::forward<F>(action)();
        } catch (...) {
            Handle(std::current_exception(), parent);
        }
    }

    // The action wrapped for a signal connection.
    template <class F>
    auto Guard(F action, QWidget* parent = nullptr) {
        return [this, action = std::move(action), parent](auto&&... args) {
            Run([&] { action(std::forward<decltype(args)>(args)...); }, parent);
        };
    }

private:
    DialogService& m_dialogs;
};

// The application object: an exception that escapes an event handler reaches the error handler
// instead of ending the program.
class MorvelApplication : public QApplication {
public:
    MorvelApplication(int& argc, char** argv);
    void SetErrorHandler(ErrorHandler* handler) { m_handler = handler; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    ErrorHandler* m_handler = nullptr;
};

}  // namespace morvel
