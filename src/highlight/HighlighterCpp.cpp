/*
 * Highlights C++ source, including compiler-specific keywords and inline assembler. The range
 * holds the scanner's state between tokens and lines: a block comment, a directive continued over
 * a backslash or after a comment, an asm statement or braced asm block, and a comment inside
 * either. Scan resumes comments and continued directives from that range and otherwise dispatches
 * on the first byte through Procs. IdentProc and the brace and semicolon procs open and close the
 * asm ranges, and TokenKind then reports tokens inside them as Asm. The last two methods copy
 * another editor's colour settings out of the registry.
 */
#include "highlight/HighlighterCpp.h"

#include <array>

#include "highlight/Keywords.h"

namespace morvel {

namespace {

constexpr std::array<std::string_view, 11> cppKindNames = {
    "Asm", "Comment", "Directive", "Identifier", "Key", "EndOfLine", "Number", "Space", "String", "Symbol", "Unknown"};

using Kind = CppHighlighter::Kind;
using Range = CppHighlighter::Range;

// IdentProc switches to Range::AsmStatement when a keyword carries this tag.
constexpr int asmTag = 1;  // keywords that open an inline-assembler statement
constexpr int key = static_cast<int>(Kind::Key);

// Looked up case-sensitively with exact comparison, so "If" is an Identifier; the three assembler
// spellings carry asmTag.
constexpr Keyword cppWords[] = {
    {"__asm", key, asmTag}, {"__automated", key}, {"__cdecl", key},    {"__classid", key},
    {"__closure", key},     {"__declspec", key},  {"__dispid", key},   {"__except", key},
    {"__export", key},      {"__fastcall", key},  {"__finally", key},  {"__import", key},
    {"__int16", key},       {"__int32", key},     {"__int64", key},    {"__int8", key},
    {"__pascal", key},      {"__property", key},  {"__published", key}, {"__rtti", key},
    {"__stdcall", key},     {"__thread", key},    {"__try", key},      {"_asm", key, asmTag},
    {"_cdecl", key},        {"_export", key},     {"_fastcall", key},  {"_import", key},
    {"_pascal", key},       {"_stdcall", key},    {"asm", key, asmTag}, {"auto", key},
    {"bool", key},          {"break", key},       {"case", key},       {"catch", key},
    {"cdecl", key},         {"char", key},        {"class", key},      {"const", key},
    {"const_cast", key},    {"continue", key},    {"default", key},    {"delete", key},
    {"do", key},            {"double", key},      {"dynamic_cast", key}, {"else", key},
    {"enum", key},          {"explicit", key},    {"extern", key},     {"false", key},
    {"float", key},         {"for", key},         {"friend", key},     {"goto", key},
    {"if", key},            {"inline", key},      {"int", key},        {"long", key},
    {"mutable", key},       {"namespace", key},   {"new", key},        {"operator", key},
    {"pascal", key},        {"private", key},     {"protected", key},  {"public", key},
    {"register", key},      {"reinterpret_cast", key}, {"return", key}, {"short", key},
    {"signed", key},        {"sizeof", key},      {"static", key},     {"static_cast", key},
    {"struct", key},        {"switch", key},      {"template", key},   {"this", key},
    {"throw", key},         {"true", key},        {"try", key},        {"typedef", key},
    {"typeid", key},        {"typename", key},    {"union", key},      {"unsigned", key},
    {"using", key},         {"virtual", key},     {"void", key},       {"volatile", key},
    {"wchar_t", key},       {"while", key},
};
static_assert(std::size(cppWords) == 94);

const KeywordIndex& CppIndex() {
    static const KeywordIndex index(cppWords, 206, KeywordHash::CaseSensitive(), KeywordCompare::Exact);
    return index;
}

const CharSet identChars = bytes::Set(bytes::letters + bytes::digits + "_");
// Hex digits, the L and U suffixes and X for the 0x prefix keep "0x1Fu" one token. No sign is in
// the set, so "1e-5" scans as Number "1e", Symbol "-", Number "5".
const CharSet numberChars = bytes::Set(".0123456789ABCDEFabcdefLlUuXx");

bool IsAsmRange(Range r) { return r == Range::AsmStatement || r == Range::AsmBlock; }

}  // namespace

// '/' has its own proc because it can open a comment, and '{', '}' and ';' because they also move
// the asm range.
const ProcTable& CppHighlighter::Procs() {
    static const ProcTable table = ProcTable::For<CppHighlighter>({
        {bytes::letters + "_", &CppHighlighter::IdentProc},
        {bytes::digits, &CppHighlighter::NumberProc},
        {"\"'", &CppHighlighter::StringProc},
        {"#", &CppHighlighter::DirectiveProc},
        {"/", &CppHighlighter::SlashProc},
        {"!%&*+-.:<=>^|", &CppHighlighter::SymbolRunProc},
        {"(),?[]~", &CppHighlighter::SymbolProc},
        {"{", &CppHighlighter::BraceOpenProc},
        {"}", &CppHighlighter::BraceCloseProc},
        {";", &CppHighlighter::SemicolonProc},
        // '$', '\\', '`', '@', 127 and 128-255 keep the default: one Unknown byte.
    });
    return table;
}

CppHighlighter::CppHighlighter() : Scanner(cppKindNames) {
    AsmAttri = AddAttribute("Assembler");
    CommentAttri = AddAttribute("Comment", clNone, clNone, fsItalic);
    IdentifierAttri = AddAttribute("Identifier");
    InvalidAttri = AddAttribute("Illegal char");
    KeyAttri = AddAttribute("Reserved word", clNone, clNone, fsBold);
    NumberAttri = AddAttribute("Number");
    SpaceAttri = AddAttribute("Space", clWindow);
    StringAttri = AddAttribute("String");
    SymbolAttri = AddAttribute("Symbol");
    DirecAttri = AddAttribute("Preprocessor");
    BindAttributes();
    MapKind(static_cast<int>(Kind::Asm), AsmAttri);
    MapKind(static_cast<int>(Kind::Comment), CommentAttri);
    MapKind(static_cast<int>(Kind::Directive), DirecAttri);
    MapKind(static_cast<int>(Kind::Identifier), IdentifierAttri);
    MapKind(static_cast<int>(Kind::Key), KeyAttri);
    MapKind(static_cast<int>(Kind::Number), NumberAttri);
    MapKind(static_cast<int>(Kind::Space), SpaceAttri);
    MapKind(static_cast<int>(Kind::String), StringAttri);
    MapKind(static_cast<int>(Kind::Symbol), SymbolAttri);
    // Unknown bytes use the illegal-char attribute. No proc here sets Asm; TokenKind reports it.
    MapKind(static_cast<int>(Kind::Unknown), InvalidAttri);
    UseProcs(Procs());
    CppIndex();
    SetDefaultFilter("C++ files (*.cpp,*.h,*.hpp)|*.cpp;*.h;*.hpp");
}

HighlighterAttributes* CppHighlighter::StandardAttribute(int kind) const {
    switch (kind) {
        case AttrComment: return CommentAttri;
        case AttrIdentifier: return IdentifierAttri;
        case AttrKeyword: return KeyAttri;
        case AttrString: return StringAttri;
        case AttrWhitespace: return SpaceAttri;
        default: return nullptr;
    }
}

CharSet CppHighlighter::WordChars() const { return identChars; }

// The range is read as the just-scanned token left it, so the token that opens asm would count as
// inside. The closing ';' or '}' has already reset the range. In "asm mov ax,1;" the "asm" stays
// Key, "mov", "ax", "," and "1" show as Asm, and ";" shows as Symbol.
int CppHighlighter::TokenKind() const {
    // Inside asm everything but comments and white space shows as assembler, except the token
    // that opened the construct.
    if (IsAsmRange(RangeAs<Range>()) && !m_asmStart && m_tokenKind != static_cast<int>(Kind::Comment) &&
        m_tokenKind != m_eol && m_tokenKind != m_kSpace) {
        return static_cast<int>(Kind::Asm);
    }
    return m_tokenKind;
}

void CppHighlighter::Scan() {
    // Cleared before each token, so only the token that sets it is exempt in TokenKind.
    m_asmStart = false;
    switch (RangeAs<Range>()) {
        case Range::BlockComment:
        case Range::AsmStatementComment:
        case Range::AsmBlockComment:
        case Range::DirectiveComment: CommentProc(); break;
        // Continuation lines after a trailing backslash, and directive text after a closed
        // comment, carry on as Directive tokens.
        case Range::DirectiveContinued: DirectiveProc(); break;
        default: DispatchProc(); break;
    }
}

void CppHighlighter::IdentProc() {
    // m_run moves past the matched keyword and SkipSet takes any further identifier bytes, so the
    // token ends at the first non-identifier byte.
    const KeywordIndex::Match match = CppIndex().Lookup(m_line + m_run, m_line + m_len);
    m_run += match.length;
    SkipSet(identChars);
    if (match.keyword == nullptr) {
        SetKind(Kind::Identifier);
        return;
    }
    SetKind(Kind::Key);
    if (match.keyword->tag == asmTag) {
        SetRange(Range::AsmStatement);
        m_asmStart = true;
    }
}

void CppHighlighter::NumberProc() {
    ++m_run;
    while (m_run < m_len && numberChars[Cur()]) {
        // A '.' followed by another '.' ends the number, so in "1..." the dots are left for
        // SymbolRunProc, which takes them as one "..." symbol.
        if (Cur() == '.' && Peek() == '.') break;
        ++m_run;
    }
    SetKind(Kind::Number);
}

void CppHighlighter::StringProc() {
    // Both quote characters share this proc with '\\' passed to QuotedRun, so a character literal
    // is a String token.
    QuotedRun(Cur(), '\\');
    SetKind(Kind::String);
}

void CppHighlighter::SlashProc() {
    const unsigned char next = Peek();
    if (next == '/') {
        ToLineEndToken(static_cast<int>(Kind::Comment));
    } else if (next == '*') {
        switch (RangeAs<Range>()) {
            case Range::AsmStatement: SetRange(Range::AsmStatementComment); break;
            case Range::AsmBlock: SetRange(Range::AsmBlockComment); break;
            default: SetRange(Range::BlockComment); break;
        }
        m_run += 2;
        CommentProc();
    } else {
        m_run += next == '=' ? 2 : 1;
        SetKind(Kind::Symbol);
    }
}

void CppHighlighter::CommentProc() {
    // A token that starts on a line break is that break's own token, not comment text.
    if (m_run == m_tokenPos && BreakProcIfAtBreak()) return;
    SetKind(Kind::Comment);
    if (SkipPast("*/")) {
        switch (RangeAs<Range>()) {
            case Range::AsmStatementComment: SetRange(Range::AsmStatement); break;
            case Range::AsmBlockComment: SetRange(Range::AsmBlock); break;
            case Range::DirectiveComment: SetRange(Range::DirectiveContinued); break;
            default: SetRange(Range::Normal); break;
        }
    }
}

void CppHighlighter::DirectiveProc() {
    // Reached at a break only through Scan in DirectiveContinued. A '\\' just before the break
    // keeps that range for the next line, while at m_run 0 there is no preceding byte and the
    // directive ends. DispatchProc then scans the break itself.
    if (AtBreak()) {
        if (m_run == 0 || ByteAt(m_run - 1) != '\\') SetRange(Range::Normal);
        DispatchProc();
        return;
    }
    SetKind(Kind::Directive);
    for (;;) {
        if (AtBreak()) {
            SetRange(Range::Normal);
            return;
        }
        const unsigned char c = Cur();
        // Before a comment the directive token ends; when nothing of it came first (a continued
        // line that starts with the comment) the comment is scanned at once, so no token is empty.
        if (c == '/' && Peek() == '/') {
            SetRange(Range::Normal);
            if (m_run == m_tokenPos) DispatchProc();
            return;
        }
        if (c == '/' && Peek() == '*') {
            SetRange(Range::DirectiveComment);
            if (m_run == m_tokenPos) CommentProc();
            return;
        }
        // A '\\' that is the last byte, or stands before a break, continues the directive.
        // "#define A \\" ends its token after the backslash, and the next line's text is scanned
        // as Directive again.
        if (c == '\\' && (m_run + 1 >= m_len || IsBreakByte(Peek()))) {
            ++m_run;
            SetRange(Range::DirectiveContinued);
            return;
        }
        ++m_run;
    }
}

void CppHighlighter::SymbolRunProc() {
    // Takes the longest operator that starts here. "<<=" and ">>=" are 3 bytes, "->", "++", "&&"
    // and the like 2, and "..." 3, while ".." stays two 1-byte symbols.
    const unsigned char c = Cur();
    const unsigned char n = Peek(1);
    int length = 1;
    switch (c) {
        case '!':
        case '%':
        case '*':
        case '=':
        case '^': length = n == '=' ? 2 : 1; break;
        case '&': length = (n == '&' || n == '=') ? 2 : 1; break;
        case '+': length = (n == '+' || n == '=') ? 2 : 1; break;
        case '-': length = (n == '-' || n == '=' || n == '>') ? 2 : 1; break;
        case '|': length = (n == '|' || n == '=') ? 2 : 1; break;
        case '.': length = (n == '.' && Peek(2) == '.') ? 3 : 1; break;
        case ':': length = n == ':' ? 2 : 1; break;
        case '<':
        case '>':
            if (n == c) {
                length = Peek(2) == '=' ? 3 : 2;
            } else {
                length = n == '=' ? 2 : 1;
            }
            break;
        default: break;
    }
    m_run += length;
    SetKind(Kind::Symbol);
}

void CppHighlighter::BraceOpenProc() {
    // A '{' right after an asm keyword, while the range is still AsmStatement, turns the statement
    // into a braced block; m_asmStart keeps the brace itself a Symbol.
    if (RangeAs<Range>() == Range::AsmStatement) {
        SetRange(Range::AsmBlock);
        m_asmStart = true;
    }
    SymbolProc();
}

void CppHighlighter::BraceCloseProc() {
    // The first '}' ends the block; braces inside are not counted.
    if (RangeAs<Range>() == Range::AsmBlock) SetRange(Range::Normal);
    SymbolProc();
}

void CppHighlighter::SemicolonProc() {
    // A ';' ends a single asm statement but not a braced asm block.
    if (RangeAs<Range>() == Range::AsmStatement) SetRange(Range::Normal);
    SymbolProc();
}

// ---------------------------------------------------------------- settings of another editor

namespace {

// Registry path under HKEY_LOCAL_MACHINE whose subkey names are offered as the settings to choose
// from.
constexpr const char* builderKey = "\\SOFTWARE\\Borland\\C++Builder";

}  // namespace

void CppHighlighter::ListUserSettings(std::vector<std::string>& list) {
    ListSubKeys(RootKey::HKEY_LOCAL_MACHINE, builderKey, list);
}

// Re-reads the subkey list and returns false for an index outside it. A name starting with '1'
// selects the old layout: colours under that subkey's "Highlight" key, with the asm attribute read
// from "Plain text". Other names use the "Editor\\Highlight" key. Either key is read from
// HKEY_CURRENT_USER.
bool CppHighlighter::ApplyUserSettings(int index) {
    std::vector<std::string> versions;
    ListUserSettings(versions);
    if (index < 0 || index >= static_cast<int>(versions.size())) return false;
    const std::string& version = versions[static_cast<std::size_t>(index)];
    const bool oldFormat = !version.empty() && version[0] == '1';
    const std::string key = oldFormat ? std::string(builderKey) + "\\" + version + "\\Highlight"
                                      : "\\Software\\Borland\\C++Builder\\" + version + "\\Editor\\Highlight";
    // Each pair ties an attribute to the other editor's element name; numbers take their colours
    // from "Integer".
    return ImportEditorAttributes({{AsmAttri, oldFormat ? "Plain text" : "Assembler"},
                                   {CommentAttri, "Comment"},
                                   {IdentifierAttri, "Identifier"},
                                   {InvalidAttri, "Illegal Char"},
                                   {KeyAttri, "Reserved word"},
                                   {NumberAttri, "Integer"},
                                   {SpaceAttri, "Whitespace"},
                                   {StringAttri, "String"},
                                   {SymbolAttri, "Symbol"},
                                   {DirecAttri, "Preprocessor"}},
                                  RootKey::HKEY_CURRENT_USER, key, oldFormat);
}

}  // namespace morvel
