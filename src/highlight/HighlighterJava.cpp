/*
 * Splits each line of Java source into highlighted tokens. The constructor adds the attributes,
 * maps every Kind onto one, and installs a table that picks a procedure from a token's first byte.
 * Scan either resumes a block or documentation comment still open in the range, or dispatches to
 * one of those procedures, which advances m_run past one token and sets its kind. Keywords come
 * from an index that is built once and shared by all instances.
 */
#include "highlight/HighlighterJava.h"

#include <array>

#include "highlight/Keywords.h"

namespace morvel {

namespace {

// Names are in the order of the Kind enumerators, so each index names the enumerator with that
// value.
constexpr std::array<std::string_view, 11> javaKindNames = {
    "Comment", "Documentation", "Identifier", "Invalid", "Key",    "EndOfLine",
    "Number",  "Space",         "String",     "Symbol",  "Unknown"};

using Kind = JavaHighlighter::Kind;
using Range = JavaHighlighter::Range;
constexpr int key = static_cast<int>(Kind::Key);

// Words are matched exactly and with case kept, so "true" is a keyword and "True" is an
// identifier.
constexpr Keyword javaWords[] = {
    {"abstract", key},  {"boolean", key},      {"break", key},      {"byte", key},      {"case", key},
    {"catch", key},     {"char", key},         {"class", key},      {"const", key},     {"continue", key},
    {"default", key},   {"do", key},           {"double", key},     {"else", key},      {"extends", key},
    {"false", key},     {"final", key},        {"finally", key},    {"float", key},     {"for", key},
    {"goto", key},      {"if", key},           {"implements", key}, {"import", key},    {"instanceof", key},
    {"int", key},       {"interface", key},    {"long", key},       {"native", key},    {"new", key},
    {"null", key},      {"package", key},      {"private", key},    {"protected", key}, {"public", key},
    {"return", key},    {"short", key},        {"static", key},     {"strictfp", key},  {"super", key},
    {"switch", key},    {"synchronized", key}, {"this", key},       {"throw", key},     {"throws", key},
    {"transient", key}, {"true", key},         {"try", key},        {"void", key},      {"volatile", key},
    {"while", key},
};
// Fails the build when the list's length changes, so any edit to the words must update this count
// too.
static_assert(std::size(javaWords) == 51);

const CharSet identChars = bytes::Set(bytes::letters + bytes::digits + "_$");
// The hex digits and the letters L, l, X and x keep a literal such as 0x1FL in one Number token;
// '-' and '.' can continue a number once it has started.
const CharSet numberChars = bytes::Set("-." + bytes::hexDigits + "LlXx");

// Built on the first call and reused after that; the constructor calls it so the index exists
// before the first line is scanned.
const KeywordIndex& JavaIndex() {
    static const KeywordIndex index(
        javaWords, 172, KeywordHash::CaseSensitive().WithChars(bytes::letters + bytes::digits + "_$"),
        KeywordCompare::Exact);
    return index;
}

}  // namespace

// Built once and shared by every instance; each entry sends every byte of its string to the
// procedure that scans a token starting with that byte.
const ProcTable& JavaHighlighter::Procs() {
    static const ProcTable table = ProcTable::For<JavaHighlighter>({
        {bytes::letters + "_$", &JavaHighlighter::IdentProc},
        {bytes::digits, &JavaHighlighter::NumberProc},
        {"\"", &JavaHighlighter::StringProc},
        {"'", &JavaHighlighter::CharProc},
        {"/", &JavaHighlighter::SlashProc},
        {",#@", &JavaHighlighter::InvalidProc},
        {"!%&*+-<=>^|", &JavaHighlighter::SymbolRunProc},
        {"().:;?[]{}~", &JavaHighlighter::SymbolProc},
        // '\\', '`', 127 and 128-255 keep the default: one Unknown byte.
    });
    return table;
}

JavaHighlighter::JavaHighlighter() : Scanner(javaKindNames, static_cast<RangeValue>(Range::Normal)) {
    CommentAttri = AddAttribute("Comment", clNone, clNone, fsItalic);
    DocumentAttri = AddAttribute("Documentation", clNone, clNone, fsItalic);
    IdentifierAttri = AddAttribute("Identifier");
    InvalidAttri = AddAttribute("Invalid symbol");
    KeyAttri = AddAttribute("Reserved word", clNone, clNone, fsBold);
    NumberAttri = AddAttribute("Number");
    SpaceAttri = AddAttribute("Space", clWindow);
    StringAttri = AddAttribute("String");
    SymbolAttri = AddAttribute("Symbol");
    BindAttributes();
    // Unknown shares the Invalid attribute, and EndOfLine gets no mapping here.
    MapKind(static_cast<int>(Kind::Comment), CommentAttri);
    MapKind(static_cast<int>(Kind::Documentation), DocumentAttri);
    MapKind(static_cast<int>(Kind::Identifier), IdentifierAttri);
    MapKind(static_cast<int>(Kind::Invalid), InvalidAttri);
    MapKind(static_cast<int>(Kind::Key), KeyAttri);
    MapKind(static_cast<int>(Kind::Number), NumberAttri);
    MapKind(static_cast<int>(Kind::Space), SpaceAttri);
    MapKind(static_cast<int>(Kind::String), StringAttri);
    MapKind(static_cast<int>(Kind::Symbol), SymbolAttri);
    MapKind(static_cast<int>(Kind::Unknown), InvalidAttri);
    UseProcs(Procs());
    JavaIndex();
    SetDefaultFilter("Java files (*.java)|*.java");
}

// Answers the shared Attr codes with this language's attributes; any other code yields nullptr.
HighlighterAttributes* JavaHighlighter::StandardAttribute(int kind) const {
    switch (kind) {
        case AttrComment:
            return CommentAttri;
        case AttrIdentifier:
            return IdentifierAttri;
        case AttrKeyword:
            return KeyAttri;
        case AttrString:
            return StringAttri;
        case AttrWhitespace:
            return SpaceAttri;
        default:
            return nullptr;
    }
}

CharSet JavaHighlighter::WordChars() const {
    return identChars;
}

void JavaHighlighter::Scan() {
    // Only the two comment ranges need resuming from the line before; any other value, Unset
    // included, is reset to Normal before dispatching.
    const Range range = RangeAs<Range>();
    if (range == Range::BlockComment || range == Range::DocComment) {
        CommentProc();
        return;
    }
    SetRange(Range::Normal);
    DispatchProc();
}

void JavaHighlighter::IdentProc() {
    // Advances by the length Lookup reports and then over any further identifier bytes, so the
    // token ends at a non-identifier byte; it is Key only when Lookup returned a keyword.
    const KeywordIndex::Match match = JavaIndex().Lookup(m_line + m_run, m_line + m_len);
    m_run += match.length;
    SkipSet(identChars);
    SetKind(match.keyword != nullptr ? Kind::Key : Kind::Identifier);
}

void JavaHighlighter::NumberProc() {
    ++m_run;
    // The first digit is already taken. For "1..5" the loop stops before the first dot, so the
    // number is just "1".
    while (m_run < m_len && numberChars[Cur()]) {
        if (Cur() == '.' && Peek() == '.') break;
        ++m_run;
    }
    SetKind(Kind::Number);
}

void JavaHighlighter::StringProc() {
    // Three quotes in a row: the third one opens the string.
    if (Peek(1) == '"' && Peek(2) == '"') m_run += 2;
    // When only one quote follows, nothing is skipped and "" is scanned as an empty string.
    QuotedRunTakingBreak('"', '\\');
    SetKind(Kind::String);
}

void JavaHighlighter::CharProc() {
    // Character literals share the String kind and attribute.
    QuotedRunTakingBreak('\'', '\\');
    SetKind(Kind::String);
}

void JavaHighlighter::SlashProc() {
    const unsigned char next = Peek();
    if (next == '/') {
        ToLineEndToken(static_cast<int>(Kind::Comment));
    } else if (next == '*') {
        if (Peek(2) == '*' && Peek(3) == '/') {
            // "/**/" is an empty comment, closed at once, not the start of documentation.
            m_run += 4;
            SetKind(Kind::Comment);
        } else if (Peek(2) == '*') {
            SetRange(Range::DocComment);
            m_run += 3;
            CommentProc();
        } else {
            SetRange(Range::BlockComment);
            m_run += 2;
            CommentProc();
        }
    } else {
        // A lone "/" or the "/=" operator.
        m_run += next == '=' ? 2 : 1;
        SetKind(Kind::Symbol);
    }
}

void JavaHighlighter::CommentProc() {
    // A token that starts on a line break is that break's own token, not comment text.
    if (m_run == m_tokenPos && BreakProcIfAtBreak()) return;
    SetKind(RangeAs<Range>() == Range::DocComment ? Kind::Documentation : Kind::Comment);
    if (SkipPast("*/")) SetRange(Range::Normal);
}

void JavaHighlighter::InvalidProc() {
    // Each of ',', '#' and '@' is one byte of Invalid text.
    ++m_run;
    SetKind(Kind::Invalid);
}

void JavaHighlighter::SymbolRunProc() {
    // Takes the longest operator that starts here: ">>>=" is 4 bytes, ">>=" 3 and ">>" 2, while
    // "&&", "&=" and "==" are 2 each. A byte with no case keeps length 1.
    const unsigned char c = Cur();
    const unsigned char n = Peek(1);
    int length = 1;
    switch (c) {
        case '!':
        case '%':
        case '*':
        case '=':
        case '^':
            length = n == '=' ? 2 : 1;
            break;
        case '&':
        case '+':
        case '-':
        case '|':
            length = (n == c || n == '=') ? 2 : 1;
            break;
        case '<':
            if (n == '<') {
                length = Peek(2) == '=' ? 3 : 2;
            } else {
                length = n == '=' ? 2 : 1;
            }
            break;
        case '>':
            if (n == '>' && Peek(2) == '>') {
                length = Peek(3) == '=' ? 4 : 3;
            } else if (n == '>') {
                length = Peek(2) == '=' ? 3 : 2;
            } else {
                length = n == '=' ? 2 : 1;
            }
            break;
        default:
            break;
    }
    m_run += length;
    SetKind(Kind::Symbol);
}

}  // namespace morvel
