#pragma once
// Every message box, file dialog, beep and desktop "open" goes through one interface, so the
// windows can be driven by tests that script the user's answers.

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace morvel {

// A file dialog's settings, kept between uses like a dialog component keeps them. The filter
// has the classic "Description|*.a;*.b|Description|*.c|" form.
struct FileDialogSettings {
    QString title;
    QString filter;
    int filterIndex = 1;  // 1-based
    QString fileName;
    bool confirmOverwrite = false;
};

// The classic filter converted to name filters a Qt file dialog understands.
QStringList ToNameFilters(const QString& filter);

enum class Answer { Yes, No, Cancel };

class DialogService {
public:
    virtual ~DialogService() = default;
    // A question with Yes, No and Cancel; closing the box answers Cancel.
    virtual Answer Question(QWidget* parent, const QString& caption, const QString& text) = 0;
    virtual void Information(QWidget* parent, const QString& caption, const QString& text) = 0;
    virtual void Error(QWidget* parent, const QString& caption, const QString& text) = 0;
    virtual void Warning(QWidget* parent, const QString& caption, const QString& text) = 0;
    // The simple message box, titled with the application's name.
    virtual void Message(QWidget* parent, const QString& text) = 0;
    // The chosen path, or nothing when cancelled; the settings keep the chosen name and filter.
    virtual std::optional<QString> OpenFile(QWidget* parent, FileDialogSettings& settings) = 0;
    virtual std::optional<QString> SaveFile(QWidget* parent, FileDialogSettings& settings) = 0;
    // A folder chosen in the folder browser, starting at start; nothing when cancelled.
    virtual std::optional<QString> ChooseFolder(QWidget* parent, const QString& caption, const QString& start) = 0;
    virtual void Beep() = 0;
    // The desktop's "open" action for a file or an address; false when it cannot be done.
    virtual bool OpenDocument(const QString& pathOrUrl) = 0;
};

class QtDialogs : public DialogService {
public:
    Answer Question(QWidget* parent, const QString& caption, const QString& text) override;
    void Information(QWidget* parent, const QString& caption, const QString& text) override;
    void Error(QWidget* parent, const QString& caption, const QString& text) override;
    void Warning(QWidget* parent, const QString& caption, const QString& text) override;
    void Message(QWidget* parent, const QString& text) override;
    std::optional<QString> OpenFile(QWidget* parent, FileDialogSettings& settings) override;
    std::optional<QString> SaveFile(QWidget* parent, FileDialogSettings& settings) override;
    std::optional<QString> ChooseFolder(QWidget* parent, const QString& caption, const QString& start) override;
    void Beep() override;
    bool OpenDocument(const QString& pathOrUrl) override;
};

}  // namespace morvel
