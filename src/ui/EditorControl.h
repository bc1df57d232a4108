#pragma once
// The editable text pane of the main window: a QScintilla editor painted by the attached
// highlighter, holding one document with the line break and encoding it was loaded with.

#include <Qsci/qsciscintilla.h>

#include <string>
#include <vector>

#include "highlight/Highlighter.h"
#include "platform/TextFile.h"

class QMenu;

namespace morvel {

class HighlighterLexer;

// Options of one search-and-replace call. Without entire scope every search starts at the caret.
struct EditorSearchOptions {
    bool matchCase = false;
    bool wholeWord = false;
    bool backwards = false;
    bool replace = false;
    bool replaceAll = false;
};

class EditorControl : public QsciScintilla {
    Q_OBJECT
public:
    explicit EditorControl(QWidget* parent = nullptr);
    ~EditorControl() override;

    CustomHighlighter* Highlighter() const { return m_highlighter; }
    // Repaints with the new highlighter (or uncoloured for null) and follows its attribute
    // changes until it is replaced.
    void SetHighlighter(CustomHighlighter* highlighter);

    // Replaces the whole text with the file's lines and clears the undo history; the modified
    // flag keeps its value. PlatformError when the file cannot be read (the text is unchanged).
    void LoadFromFile(const std::string& path);
    // Every line followed by the remembered line break, in the document's encoding, replacing
    // the file in one step. PlatformError when it cannot be written.
    void SaveToFile(const std::string& path);
    // Empties the text and the undo history; line break and encoding stay those of the last file.
    void ClearText();
    // The document's lines in its encoding (the bytes a save writes, without line breaks).
    std::vector<std::string> Lines() const;
    void SetLines(const std::vector<std::string>& lines);

    bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    LineBreak DocumentLineBreak() const { return m_lineBreak; }
    TextEncoding DocumentEncoding() const { return m_encoding; }

    // Scintilla keeps its whole undo history; the limit is recorded for callers that ask.
    void SetUndoLimit(int steps) { m_undoLimit = steps; }
    int UndoLimit() const { return m_undoLimit; }

    // Searches from the caret (towards the start when backwards) without wrapping. On a match
    // the occurrence is selected, the caret after it (before it when backwards). With replace,
    // the first occurrence after the caret is replaced, or with replaceAll every one up to the
    // end. Returns the number of occurrences found or replaced.
    int SearchReplace(const QString& search, const QString& replacement, const EditorSearchOptions& options);

    void SetPopupMenu(QMenu* menu) { m_popupMenu = menu; }

signals:
    void filesDropped(const QStringList& paths);
    // Ctrl+S, with or without other modifiers.
    void saveKeyPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void HighlighterChanged(CustomHighlighter& sender);
    void SetDocumentText(const std::string& utf8);
    std::string DocumentText() const;
    bool FindOccurrence(const QByteArray& needle, const EditorSearchOptions& options, long from, long to,
                        long& start, long& end) const;
    bool IsWordBoundary(long start, long end) const;
    bool InsertSmartTab();
    void TrimTrailingSpaces(long line);

    HighlighterLexer* m_lexer;
    CustomHighlighter* m_highlighter = nullptr;
    QMenu* m_popupMenu = nullptr;
    bool m_modified = false;
    bool m_replacingText = false;
    int m_undoLimit = 0;
    LineBreak m_lineBreak = LineBreak::CRLF;
    TextEncoding m_encoding = TextEncoding::UTF8;
};

}  // namespace morvel
