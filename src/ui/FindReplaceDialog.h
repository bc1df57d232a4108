#pragma once
// The modeless find and replace dialogs. Each keeps its texts and options between uses and
// reports the user's request; the search itself belongs to the main window and the editor.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace morvel {

struct FindOptions {
    QString findText;
    QString replaceText;
    bool down = true;         // frDown
    bool matchCase = false;   // frMatchCase
    bool wholeWord = false;   // frWholeWord
    bool replaceAll = false;  // frReplaceAll
};

class FindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Find, Replace };
    explicit FindReplaceDialog(Mode mode, QWidget* parent = nullptr);

    FindOptions Options() const;
    Mode DialogMode() const { return m_mode; }
    // Shows the dialog (or brings it to the front) with the find text focused.
    void Execute();

signals:
    void findRequested(const morvel::FindOptions& options);
    void replaceRequested(const morvel::FindOptions& options);

private:
    Mode m_mode;
    QLineEdit* m_findText;
    QLineEdit* m_replaceText = nullptr;
    QCheckBox* m_wholeWord;
    QCheckBox* m_matchCase;
    QRadioButton* m_up = nullptr;
    QRadioButton* m_down = nullptr;
    QPushButton* m_findNext;
};

}  // namespace morvel
