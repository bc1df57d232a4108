/*
 * Highlights Tcl/Tk lines by sending each token's first byte through one shared procedure table:
 * letters and '_' start words, which are checked against two upper-cased keyword lists, digits
 * start numbers, '"' starts a string, and '#' or '/' starts a comment unless '*' follows. The
 * constructor creates the attributes, ties each token kind to one, installs the table and loads
 * the 147 built-in words. SetKeyWords and SetSecondKeyWords replace a list and then notify
 * listeners. Only the first list goes to and from stored settings, together with the attributes.
 */
#include "highlight/HighlighterTclTk.h"

#include <array>

namespace morvel {

namespace {

// Indexed by the numeric value of TclTkHighlighter::Kind, so the order must follow that enum; the
// scanner also finds EndOfLine, Space, Unknown and the other shared kinds by these exact names.
constexpr std::array<std::string_view, 10> tclKindNames = {"Comment", "Identifier", "Key",    "EndOfLine", "Number",
                                                           "SecondKey", "Space",    "String", "Symbol",    "Unknown"};

using Kind = TclTkHighlighter::Kind;

constexpr std::string_view tclKeyWords[] = {
    "AFTER", "APPEND", "ARRAY", "BELL", "BGERROR", "BINARY", "BIND", "BINDIDPROC", "BINDPROC", "BINDTAGS", "BITMAP",
    "BREAK", "BUTTON", "CANVAS", "CATCH", "CD", "CHECKBUTTON", "CLIPBOARD", "CLOCK", "CLOSE", "CONCAT", "CONTINUE",
    "DESTROY", "ELSE", "ENTRY", "EOF", "ERROR", "EVAL", "EVENT", "EXEC", "EXIT", "EXPR", "FBLOCKED", "FCONFIGURE",
    "FCOPY", "FILE", "FILEEVENT", "FILENAME", "FLUSH", "FOCUS", "FONT", "FOR", "FOREACH", "FORMAT", "FRAME", "GETS",
    "GLOB", "GLOBAL", "GRAB", "GRID", "HISTORY", "HTTP", "IF", "IMAGE", "INCR", "INFO", "INTERP", "JOIN", "LABEL",
    "LAPPEND", "LIBRARY", "LINDEX", "LINSERT", "LIST", "LISTBOX", "LLENGTH", "LOAD", "LOADTK", "LOWER", "LRANGE",
    "LREPLACE", "LSEARCH", "LSORT", "MENU", "MESSAGE", "NAMESPACE", "NAMESPUPD", "OPEN", "OPTION", "OPTIONS", "PACK",
    "PACKAGE", "PHOTO", "PID", "PKG_MKINDEX", "PLACE", "PROC", "PUTS", "PWD", "RADIOBUTTON", "RAISE", "READ",
    "REGEXP", "REGISTRY", "REGSUB", "RENAME", "RESOURCE", "RETURN", "RGB", "SAFEBASE", "SCALE", "SCAN", "SEEK",
    "SELECTION", "SEND", "SENDOUT", "SET", "SOCKET", "SOURCE", "SPLIT", "STRING", "SUBST", "SWITCH", "TCL", "TCLVARS",
    "TELL", "TEXT", "THEN", "TIME", "TK", "TK_BISQUE", "TK_CHOOSECOLOR", "TK_DIALOG", "TK_FOCUSFOLLOWSMOUSE",
    "TK_FOCUSNEXT", "TK_FOCUSPREV", "TK_GETOPENFILE", "TK_GETSAVEFILE", "TK_MESSAGEBOX", "TK_OPTIONMENU", "TK_POPUP",
    "TK_SETPALETTE", "TKERROR", "TKVARS", "TKWAIT", "TOPLEVEL", "TRACE", "UNKNOWN", "UNSET", "UPDATE", "UPLEVEL",
    "UPVAR", "VARIABLE", "VWAIT", "WHILE", "WINFO", "WM"};
// Guards the count that TclTkDefaultKeyWords hands out, so adding or removing a word means
// changing both.
static_assert(std::size(tclKeyWords) == 147);

// Digits, '.', 'E' and 'e', so "3.5e2" stays one Number token.
const CharSet numberChars = bytes::Set(bytes::digits + ".Ee");

}  // namespace

std::vector<std::string> TclTkDefaultKeyWords() { return {std::begin(tclKeyWords), std::end(tclKeyWords)}; }

const ProcTable& TclTkHighlighter::Procs() {
    // Built on first use and shared by every instance; each string lists the bytes that start a
    // token with that procedure.
    static const ProcTable table = ProcTable::For<TclTkHighlighter>({
        {bytes::letters + "_", &TclTkHighlighter::WordProc},
        {bytes::digits, &TclTkHighlighter::NumberProc},
        {"\"", &TclTkHighlighter::StringProc},
        {"#/", &TclTkHighlighter::CommentOrSymbolProc},
        {"(;{", &TclTkHighlighter::SymbolProc},
    });
    return table;
}

TclTkHighlighter::TclTkHighlighter() : FamilyAHighlighter(tclKindNames) {
    CommentAttri = AddAttribute("Comment", clNone, clNone, fsItalic);
    IdentifierAttri = AddAttribute("Identifier");
    KeyAttri = AddAttribute("Reserved word", clNone, clNone, fsBold);
    SecondKeyAttri = AddAttribute("Second reserved word", clNone, clNone, fsBold);
    NumberAttri = AddAttribute("Number");
    SpaceAttri = AddAttribute("Space");
    StringAttri = AddAttribute("String");
    SymbolAttri = AddAttribute("Symbol");
    BindAttributes();
    MapKind(static_cast<int>(Kind::Comment), CommentAttri);
    MapKind(static_cast<int>(Kind::Identifier), IdentifierAttri);
    MapKind(static_cast<int>(Kind::Key), KeyAttri);
    MapKind(static_cast<int>(Kind::Number), NumberAttri);
    MapKind(static_cast<int>(Kind::SecondKey), SecondKeyAttri);
    MapKind(static_cast<int>(Kind::Space), SpaceAttri);
    MapKind(static_cast<int>(Kind::String), StringAttri);
    MapKind(static_cast<int>(Kind::Symbol), SymbolAttri);
    // Bytes of the Unknown kind are drawn in the symbol colours; no MapKind call here covers
    // EndOfLine.
    MapKind(static_cast<int>(Kind::Unknown), SymbolAttri);
    UseProcs(Procs());
    std::vector<std::string> words = TclTkDefaultKeyWords();
    // Set upper-cases in place; the built-in words already are, so WordProc's upper-cased lookups
    // match them.
    m_keyWords.Set(words);
    SetDefaultFilter("Tcl/Tk files (*.tcl)|*.tcl");
}

// The caller's vector comes back upper-cased, because Set edits it before taking the copy.
void TclTkHighlighter::SetKeyWords(std::vector<std::string>& lines) {
    m_keyWords.Set(lines);
    ChangeListeners().Fire();
}

void TclTkHighlighter::SetSecondKeyWords(std::vector<std::string>& lines) {
    m_secondKeyWords.Set(lines);
    ChangeListeners().Fire();
}

bool TclTkHighlighter::ReadFromRegistry(RootKey root, const std::string& key) {
    Registry registry(root);
    // If the key cannot be opened nothing is changed and the attributes are not read.
    if (!registry.OpenKeyReadOnly(key)) return false;
    // Only the first word list is stored; the second list keeps whatever it held.
    ReadKeyWordsValue(registry, m_keyWords);
    return ReadAttributes(registry);
}

bool TclTkHighlighter::WriteToRegistry(RootKey root, const std::string& key) {
    Registry registry(root);
    if (!registry.OpenKey(key, true)) return false;
    WriteKeyWordsValue(registry, m_keyWords);
    return WriteAttributes(registry);
}

void TclTkHighlighter::WordProc() {
    const int start = m_run;
    SkipSet(familyA::IdentChars());
    // The word runs from the token start to wherever SkipSet left m_run.
    const std::string_view word(m_line + start, static_cast<std::size_t>(m_run - start));
    // The first list is checked first, so a word in both lists is a Key; "set" matches because
    // Contains upper-cases it to "SET".
    if (m_keyWords.Contains(word)) {
        SetKind(Kind::Key);
    } else if (m_secondKeyWords.Contains(word)) {
        SetKind(Kind::SecondKey);
    } else {
        SetKind(Kind::Identifier);
    }
}

void TclTkHighlighter::NumberProc() {
    // The first digit is taken before the loop, since only digits are dispatched here.
    ++m_run;
    while (!AtEnd() && numberChars.test(Cur())) {
        // Stops before "..", so "1..5" yields the number "1" and leaves the dots to the following
        // tokens.
        if (Cur() == '.' && Peek() == '.') break;
        ++m_run;
    }
    SetKind(Kind::Number);
}

void TclTkHighlighter::StringProc() {
    // When the opening quote is followed by two more, m_run moves past the first two before the
    // quoted run is scanned.
    if (Peek(1) == '"' && Peek(2) == '"') m_run += 2;
    QuotedToBreakInclusive('"');
    SetKind(Kind::String);
}

void TclTkHighlighter::CommentOrSymbolProc() {
    // "#*" and "/*" are no comments here: the first character stands alone.
    if (Peek() == '*') {
        SymbolProc();
        return;
    }
    // Any other '#' or '/' is handed to ToLineEndToken as a Comment token, e.g. "# set x 1".
    ToLineEndToken(static_cast<int>(Kind::Comment));
}

}  // namespace morvel
