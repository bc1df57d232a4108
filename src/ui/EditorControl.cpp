/*
 * Wraps QScintilla as the document pane. The constructor fixes the font, gutter and editing
 * options and attaches the HighlighterLexer. Text enters and leaves Scintilla as UTF-8 with '\n'
 * breaks through SetDocumentText and DocumentText. LoadFromFile, Lines, SetLines and SaveToFile
 * convert to and from the encoding and line break kept in m_encoding and m_lineBreak. Searches go
 * through Scintilla's target range in FindOccurrence, and the event overrides add smart tabs,
 * Ctrl+S, a custom popup menu and file drops.
 */
#include "ui/EditorControl.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QToolTip>
#include <QUrl>

#include "ui/HighlighterLexer.h"

namespace morvel {

namespace {

using SB = QsciScintillaBase;

// Margin 0 is the line-number gutter; the constructor sets margins 1 to 4 to zero width.
constexpr int gutterMargin = 0;

// "Courier New" at 13 pixels; Scintilla sizes fonts in points.
QFont EditorFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen 96 dpi is assumed; at 96 dpi, 13 * 72 / 96 = 9.75 points, which is
    // 13 pixels.
    const double dpi = screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
    font.setPointSizeF(13.0 * 72.0 / dpi);
    return font;
}

// Only URLs naming local files count, so a drag of web links alone gives an empty list and is left
// to Scintilla.
QStringList LocalFiles(const QMimeData* data) {
    QStringList paths;
    if (data == nullptr || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) paths << url.toLocalFile();
    }
    return paths;
}

// A document that holds characters Windows-1252 cannot store is saved as UTF-8 instead.
bool FitsWindows1252(const std::string& utf8) {
    const QString text = QString::fromStdString(utf8);
    // ASCII always fits, so only code points from 0x80 up need a byte in the code page.
    for (const char32_t code : text.toUcs4()) {
        if (code >= 0x80 && !CodePointToWindows1252(code)) return false;
    }
    return true;
}

}  // namespace

EditorControl::EditorControl(QWidget* parent) : QsciScintilla(parent), m_lexer(new HighlighterLexer(this)) {
    setObjectName(QStringLiteral("Editor1"));
    setUtf8(true);
    // The document always holds '\n' breaks, and pasted line ends are converted to it; the file's
    // own break is applied again on save from m_lineBreak.
    setEolMode(EolUnix);
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 1UL);

    const QFont font = EditorFont();
    m_lexer->SetBaseFont(font);
    setFont(font);
    setLexer(m_lexer);

    // Gutter: line numbers of five digits on silver.
    setMarginType(gutterMargin, NumberMargin);
    setMarginWidth(gutterMargin, QStringLiteral("000000"));  // five digits and a little air
    setMarginLineNumbers(gutterMargin, true);
    setMarginsFont(font);
    setMarginsBackgroundColor(QColor(0xC0, 0xC0, 0xC0));
    setMarginsForegroundColor(QColor(0x40, 0x40, 0x40));
    for (int margin = 1; margin < 5; ++margin) setMarginWidth(margin, 0);
    // Leaves 4 pixels of blank space between the gutter and the text.
    SendScintilla(SCI_SETMARGINLEFT, 0UL, 4L);

    // Editing options: automatic indent, drag-and-drop editing (Scintilla's own), scrolling past
    // the line end, a scroll hint, smart tabs (keyPressEvent), tabs as spaces, trailing spaces
    // trimmed when a line is ended.
    setAutoIndent(true);
    setIndentationsUseTabs(false);
    setTabWidth(8);
    // The caret may move into virtual space past a line's end; InsertSmartTab adds that virtual
    // space to the caret column.
    SendScintilla(SCI_SETVIRTUALSPACEOPTIONS,
                  static_cast<unsigned long>(SCVS_USERACCESSIBLE | SCVS_RECTANGULARSELECTION));
    // The scroll width starts at 1 and, with tracking, grows to the widest line shown.
    SendScintilla(SCI_SETSCROLLWIDTH, 1UL);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1UL);
    setCaretLineVisible(true);
    setCaretLineBackgroundColor(QColor(0xF2, 0xF6, 0xFC));
    setSelectionBackgroundColor(QColor(0xB4, 0xD5, 0xFE));
    setSelectionForegroundColor(QColor(0x00, 0x00, 0x00));
    SendScintilla(SCI_INDICSETSTYLE, HighlighterLexer::strikeIndicator, INDIC_STRIKE);
    // With "under" off, the strike indicator is drawn over the text, so the line crosses the
    // characters.
    SendScintilla(SCI_INDICSETUNDER, HighlighterLexer::strikeIndicator, 0L);
    setFrameShape(QFrame::NoFrame);
    setAcceptDrops(true);

    // Scroll hint: the top line while the scroll box is dragged.
    connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, [this](int value) {
        // The slider value is the 0-based first visible line, shown counting from 1.
        QToolTip::showText(QCursor::pos(), tr("Top Line: %1").arg(value + 1), this);
    });
    connect(this, &QsciScintilla::textChanged, this, [this] {
        // Whole-text replacement sets m_replacingText, so only other changes mark the document
        // modified.
        if (!m_replacingText) m_modified = true;
    });
    connect(this, &QsciScintillaBase::SCN_CHARADDED, this, [this](int ch) {
        if (ch == '\n') {
            int line = 0;
            int index = 0;
            getCursorPosition(&line, &index);
            if (line > 0) TrimTrailingSpaces(line - 1);
        }
    });
}

EditorControl::~EditorControl() {
    // Unregisters from the highlighter so that it cannot notify this destroyed editor.
    if (m_highlighter != nullptr)
        m_highlighter->RemoveChangeListener(this, &EditorControl::HighlighterChanged);
}

void EditorControl::SetHighlighter(CustomHighlighter* highlighter) {
    // Returning early for the same highlighter keeps the listener from being added twice.
    if (m_highlighter == highlighter) return;
    if (m_highlighter != nullptr)
        m_highlighter->RemoveChangeListener(this, &EditorControl::HighlighterChanged);
    m_highlighter = highlighter;
    if (m_highlighter != nullptr) m_highlighter->AddChangeListener(this, &EditorControl::HighlighterChanged);
    m_lexer->SetHighlighter(highlighter);
}

void EditorControl::HighlighterChanged(CustomHighlighter&) {
    // An attribute change only needs the lexer to restyle; the text is unchanged.
    m_lexer->AttributesChanged();
}

void EditorControl::SetDocumentText(const std::string& utf8) {
    // The undo buffer is emptied so that Undo cannot step back into the previous document, and the
    // caret goes to the start.
    m_replacingText = true;
    SendScintilla(SCI_CLEARALL);
    if (!utf8.empty()) {
        // APPENDTEXT takes a byte length, so the whole string, including any NUL bytes, is
        // appended.
        SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(utf8.size()), utf8.data());
    }
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_GOTOPOS, 0UL);
    m_replacingText = false;
}

std::string EditorControl::DocumentText() const {
    const long length = SendScintilla(SCI_GETLENGTH);
    // The character pointer exposes Scintilla's buffer as one contiguous block, which is copied
    // into the string at once.
    const auto* text = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
    return std::string(text, static_cast<std::size_t>(length));
}

void EditorControl::LoadFromFile(const std::string& path) {
    // If LoadTextFile throws, the text, line break and encoding all stay as they were, because
    // nothing is changed before it returns.
    TextFile file = LoadTextFile(path);
    std::string text;
    std::size_t total = 0;
    // Each line is counted with one byte for its break; this is one byte more than the join needs.
    for (const auto& line : file.lines) total += line.size() + 1;
    text.reserve(total);
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
        if (i > 0) text.push_back('\n');
        text += file.lines[i];
    }
    if (file.encoding == TextEncoding::Windows1252) text = Windows1252ToUtf8(text);
    m_lineBreak = file.lineBreak;
    m_encoding = file.encoding;
    m_lexer->SetSingleByteDocument(m_encoding == TextEncoding::Windows1252);
    SetDocumentText(text);
}

void EditorControl::SetLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text.push_back('\n');
        text += lines[i];
    }
    // Uses the current encoding and leaves the line break and encoding unchanged.
    if (m_encoding == TextEncoding::Windows1252) text = Windows1252ToUtf8(text);
    SetDocumentText(text);
}

void EditorControl::ClearText() {
    SetDocumentText({});
}

std::vector<std::string> EditorControl::Lines() const {
    // Every break in the editor ends a line; the text after the last break is a line too, even
    // when empty, because the editor shows it as one. An empty text has no lines.
    const std::string text = DocumentText();
    std::vector<std::string> lines;
    // Example: "a\r\nb\n" gives "a", "b" and "", because "\r\n" counts as one break and the empty
    // tail after the last break is a line.
    if (text.empty()) return lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
            lines.emplace_back(text, start, i - start);
            if (i < text.size() && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (m_encoding == TextEncoding::Windows1252) {
        for (auto& line : lines) line = Utf8ToWindows1252(line);
    }
    return lines;
}

void EditorControl::SaveToFile(const std::string& path) {
    // The encoding is switched before Lines is called, so Lines then skips the code page
    // conversion. The switch to UTF-8 also lasts beyond this save.
    if (m_encoding == TextEncoding::Windows1252 && !FitsWindows1252(DocumentText())) {
        // Characters typed that the code page has no byte for would turn into '?': keep them.
        m_encoding = TextEncoding::UTF8;
        m_lexer->SetSingleByteDocument(false);
    }
    WriteFileAtomic(path, JoinLines(Lines(), m_lineBreak));
}

bool EditorControl::IsWordBoundary(long start, long end) const {
    // Positions outside the document count as non-word, so a match at the document's start or end
    // can qualify. Each character is decoded over its full UTF-8 byte run, so non-ASCII letters
    // count as word characters.
    auto isWordChar = [this](long position) {
        const long length = SendScintilla(SCI_GETLENGTH);
        if (position < 0 || position >= length) return false;
        const long next = SendScintilla(SCI_POSITIONAFTER, static_cast<unsigned long>(position));
        const auto* bytes = reinterpret_cast<const char*>(SendScintilla(
            SCI_GETRANGEPOINTER, static_cast<unsigned long>(position), static_cast<long>(next - position)));
        const QString ch = QString::fromUtf8(bytes, static_cast<qsizetype>(next - position));
        return !ch.isEmpty() && ch.at(0).isLetterOrNumber();
    };
    if (start > 0 && isWordChar(SendScintilla(SCI_POSITIONBEFORE, static_cast<unsigned long>(start))))
        return false;
    return !isWordChar(end);
}

bool EditorControl::FindOccurrence(const QByteArray& needle, const EditorSearchOptions& options, long from,
                                   long to, long& start, long& end) const {
    SendScintilla(SCI_SETSEARCHFLAGS, options.matchCase ? static_cast<unsigned long>(SCFIND_MATCHCASE) : 0UL);
    for (;;) {
        // The direction follows the target's order: backwards means a start after the end. The
        // loop ends once the range is empty.
        if (options.backwards ? from <= to : from >= to) return false;
        SendScintilla(SCI_SETTARGETSTART, static_cast<unsigned long>(from));
        SendScintilla(SCI_SETTARGETEND, static_cast<unsigned long>(to));
        const long found =
            SendScintilla(SCI_SEARCHINTARGET, static_cast<uintptr_t>(needle.size()), needle.constData());
        if (found < 0) return false;
        start = SendScintilla(SCI_GETTARGETSTART);
        end = SendScintilla(SCI_GETTARGETEND);
        if (!options.wholeWord || IsWordBoundary(start, end)) return true;
        // Not a whole word: look again one character further on.
        from =
            options.backwards ? end - 1 : SendScintilla(SCI_POSITIONAFTER, static_cast<unsigned long>(start));
    }
}

int EditorControl::SearchReplace(const QString& search, const QString& replacement,
                                 const EditorSearchOptions& options) {
    const QByteArray needle = search.toUtf8();
    // An empty search finds nothing and returns 0.
    if (needle.isEmpty()) return 0;
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    long start = 0;
    long end = 0;
    if (!options.replace) {
        const long limit = options.backwards ? 0 : SendScintilla(SCI_GETLENGTH);
        if (!FindOccurrence(needle, options, caret, limit, start, end)) return 0;
        if (options.backwards) {
            // SETSEL takes the anchor first, so the caret ends before the match when searching
            // backwards and after it otherwise.
            SendScintilla(SCI_SETSEL, static_cast<unsigned long>(end), start);
        } else {
            SendScintilla(SCI_SETSEL, static_cast<unsigned long>(start), end);
        }
        SendScintilla(SCI_SCROLLCARET);
        return 1;
    }

    const QByteArray text = replacement.toUtf8();
    // Replacement always runs forwards from the caret, whatever the backwards flag. All
    // replacements form one undo action.
    EditorSearchOptions forward = options;
    forward.backwards = false;
    int count = 0;
    long position = caret;
    SendScintilla(SCI_BEGINUNDOACTION);
    // The length is read again on each pass because replacements change it.
    while (FindOccurrence(needle, forward, position, SendScintilla(SCI_GETLENGTH), start, end)) {
        SendScintilla(SCI_SETTARGETSTART, static_cast<unsigned long>(start));
        SendScintilla(SCI_SETTARGETEND, static_cast<unsigned long>(end));
        SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(text.size()), text.constData());
        // Resuming after the inserted text keeps a match from being found inside the replacement.
        // Example: replacing "a" by "aa" in "aaa" gives 3 replacements and stops.
        position = start + text.size();
        ++count;
        if (!options.replaceAll) break;
    }
    SendScintilla(SCI_ENDUNDOACTION);
    if (count > 0) {
        // Selects the last replacement made.
        SendScintilla(SCI_SETSEL, static_cast<unsigned long>(position - text.size()), position);
        SendScintilla(SCI_SCROLLCARET);
    }
    return count;
}

void EditorControl::TrimTrailingSpaces(long line) {
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    long cut = lineEnd;
    // Only spaces and tabs at the line's end are removed; a line without them is left untouched.
    while (cut > lineStart) {
        const long ch = SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(cut - 1));
        if (ch != ' ' && ch != '\t') break;
        --cut;
    }
    if (cut == lineEnd) return;
    SendScintilla(SCI_SETTARGETSTART, static_cast<unsigned long>(cut));
    SendScintilla(SCI_SETTARGETEND, static_cast<unsigned long>(lineEnd));
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(0), "");
}

// Smart tab: the caret moves to the start of the next word of the nearest non-blank line above,
// as far as that line reaches; otherwise the ordinary tab applies.
bool EditorControl::InsertSmartTab() {
    if (hasSelectedText()) return false;
    int line = 0;
    int index = 0;
    getCursorPosition(&line, &index);
    const long caretPos = SendScintilla(SCI_GETCURRENTPOS);
    const long column = SendScintilla(SCI_GETCOLUMN, static_cast<unsigned long>(caretPos)) +
                        SendScintilla(SCI_GETSELECTIONNCARETVIRTUALSPACE, 0UL);
    for (int above = line - 1; above >= 0; --above) {
        const QString textAbove = text(above);
        if (textAbove.trimmed().isEmpty()) continue;
        long col = 0;
        long target = -1;
        bool inSpace = false;
        for (const QChar ch : textAbove) {
            if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r')) break;
            const bool space = ch == QLatin1Char(' ') || ch == QLatin1Char('\t');
            if (col > column && inSpace && !space) {
                target = col;
                break;
            }
            inSpace = space;
            // The column counts visually, with a tab jumping to the next multiple of the tab
            // width; with a width of 8, a tab at column 1 moves to column 8.
            col = ch == QLatin1Char('\t') ? (col / tabWidth() + 1) * tabWidth() : col + 1;
        }
        // Only the nearest non-blank line is tried. If it has no word starting right of the caret,
        // the ordinary tab applies.
        if (target < 0) return false;
        const QByteArray spaces(static_cast<qsizetype>(target - column), ' ');
        SendScintilla(SCI_REPLACESEL, spaces.constData());
        return true;
    }
    return false;
}

void EditorControl::keyPressEvent(QKeyEvent* event) {
    // Ctrl+S is consumed and signalled and never reaches Scintilla.
    if (event->key() == Qt::Key_S && (event->modifiers() & Qt::ControlModifier)) {
        emit saveKeyPressed();
        event->accept();
        return;
    }
    // Only a plain Tab tries the smart tab; when InsertSmartTab declines, Scintilla inserts the
    // tab.
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::NoModifier && InsertSmartTab()) {
        event->accept();
        return;
    }
    QsciScintilla::keyPressEvent(event);
}

void EditorControl::contextMenuEvent(QContextMenuEvent* event) {
    // A menu set through SetPopupMenu replaces Scintilla's own context menu.
    if (m_popupMenu != nullptr) {
        m_popupMenu->exec(event->globalPos());
        event->accept();
        return;
    }
    QsciScintilla::contextMenuEvent(event);
}

void EditorControl::dragEnterEvent(QDragEnterEvent* event) {
    // File drags are accepted here and in dragMoveEvent; any other drag keeps Scintilla's text
    // dragging.
    if (!LocalFiles(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
        return;
    }
    QsciScintilla::dragEnterEvent(event);
}

void EditorControl::dragMoveEvent(QDragMoveEvent* event) {
    if (!LocalFiles(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
        return;
    }
    QsciScintilla::dragMoveEvent(event);
}

void EditorControl::dropEvent(QDropEvent* event) {
    const QStringList paths = LocalFiles(event->mimeData());
    if (!paths.isEmpty()) {
        event->acceptProposedAction();
        // Dropped files are passed on through the signal instead of being inserted as text.
        emit filesDropped(paths);
        return;
    }
    QsciScintilla::dropEvent(event);
}

}  // namespace morvel
