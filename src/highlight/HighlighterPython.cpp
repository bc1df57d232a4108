/*
 * Python lines are tokenized byte by byte: Procs maps each first byte to a member proc, which
 * advances m_run over the token and sets m_tokenKind, and the constructor maps every kind to one
 * of the attributes it creates. Words are looked up in a case-insensitive keyword index that is
 * built once, on first use. No proc in this file sets a range, so each line is scanned without
 * state carried from the line before.
 */
#include "highlight/HighlighterPython.h"

#include <array>

namespace morvel {

namespace {

// Names in the order of PythonHighlighter::Kind, so entry i names the kind whose value is i; nine
// names for its nine kinds.
constexpr std::array<std::string_view, 9> pythonKindNames = {
    "Comment", "Identifier", "Key", "EndOfLine", "Number", "Space", "String", "Symbol", "Unknown"};

using Kind = PythonHighlighter::Kind;
constexpr int key = static_cast<int>(Kind::Key);

// The entries are capitalized, but the index is built case-insensitively, so "for", "For" and
// "FOR" all match as Key.
constexpr Keyword pythonWords[] = {
    {"Break", key}, {"Class", key},  {"Continue", key}, {"Def", key},  {"Del", key},
    {"Elif", key},  {"Else", key},   {"Except", key},   {"Exec", key}, {"Finally", key},
    {"For", key},   {"From", key},   {"Global", key},   {"If", key},   {"Import", key},
    {"In", key},    {"Lambda", key}, {"Len", key},      {"Pass", key}, {"Print", key},
    {"Raise", key}, {"Range", key},  {"Return", key},   {"Try", key},  {"While", key},
};
static_assert(std::size(pythonWords) == 25);

const KeywordIndex& PythonIndex() {
    // A function-local static, so it is built on the first call only and every later call returns
    // the same index.
    static const KeywordIndex index = familyA::CaseInsensitiveIndex(pythonWords, 101);
    return index;
}

// Digits, '.' and the exponent letters, but no sign: "1e-5" scans as the number "1e", then '-' and
// "5" as separate tokens.
const CharSet numberChars = bytes::Set(bytes::digits + ".Ee");
const CharSet hexChars = bytes::Set(bytes::hexDigits);

}  // namespace

const ProcTable& PythonHighlighter::Procs() {
    static const ProcTable table = ProcTable::For<PythonHighlighter>({
        {bytes::letters + "_", &PythonHighlighter::IdentProc},
        {bytes::digits, &PythonHighlighter::NumberProc},
        {"$", &PythonHighlighter::HexNumberProc},
        {"\"'", &PythonHighlighter::StringProc},
        {"#", &PythonHighlighter::CommentProc},
        {".", &PythonHighlighter::DotProc},
        {"<", &PythonHighlighter::LowerProc},
        {">", &PythonHighlighter::GreaterProc},
        {"&()*+,-/:;=@[]^{}", &PythonHighlighter::SymbolProc},
        // "!", "%", "?", "\\", "`", "|", "~" and 127-255 keep the default: one Unknown byte.
    });
    return table;
}

PythonHighlighter::PythonHighlighter() : FamilyAHighlighter(pythonKindNames) {
    CommentAttri = AddAttribute("Comment", 0x808000, clNone, fsItalic);
    IdentifierAttri = AddAttribute("Identifier");
    KeyAttri = AddAttribute("Reserved word", clNone, clNone, fsBold);
    NumberAttri = AddAttribute("Number", 0xFF0000);
    SpaceAttri = AddAttribute("Space");
    StringAttri = AddAttribute("String", 0xFF0000);
    SymbolAttri = AddAttribute("Symbol");
    BindAttributes();
    MapKind(static_cast<int>(Kind::Comment), CommentAttri);
    MapKind(static_cast<int>(Kind::Identifier), IdentifierAttri);
    MapKind(static_cast<int>(Kind::Key), KeyAttri);
    MapKind(static_cast<int>(Kind::Number), NumberAttri);
    MapKind(static_cast<int>(Kind::Space), SpaceAttri);
    MapKind(static_cast<int>(Kind::String), StringAttri);
    MapKind(static_cast<int>(Kind::Symbol), SymbolAttri);
    // Unknown bytes share the Symbol attribute instead of getting one of their own.
    MapKind(static_cast<int>(Kind::Unknown), SymbolAttri);
    UseProcs(Procs());
    // Forces the index to be built during construction, so the first scanned word does not trigger
    // it.
    PythonIndex();
    SetDefaultFilter("Python files (*.py)|*.py");
}

HighlighterAttributes* PythonHighlighter::StandardAttribute(int kind) const {
    return kind == AttrIdentifier || kind == AttrString ? nullptr
                                                        : FamilyAHighlighter::StandardAttribute(kind);
}

void PythonHighlighter::IdentProc() {
    IdentifierProc(PythonIndex());
}

void PythonHighlighter::NumberProc() {
    ++m_run;
    while (m_run < m_len && numberChars[Cur()]) {
        // Stops before a range such as "1..5": the '1' ends as a number and ".." then goes to
        // DotProc as one two-byte symbol.
        if (Cur() == '.' && Peek() == '.') break;
        ++m_run;
    }
    SetKind(Kind::Number);
}

// Takes the '$' and any hex digits after it; a lone "$" is still a one-byte Number.
void PythonHighlighter::HexNumberProc() {
    ++m_run;
    SkipSet(hexChars);
    SetKind(Kind::Number);
}

void PythonHighlighter::StringProc() {
    // Strings never continue on the next line, triple-quoted ones included.
    TripleQuoteAwareRun(Cur(), 0);
    SetKind(Kind::String);
}

void PythonHighlighter::CommentProc() {
    ToLineEndToken(static_cast<int>(Kind::Comment));
}

void PythonHighlighter::DotProc() {
    // ".)" and ".." are taken as one two-byte symbol; any other '.' stands alone.
    m_run += (Peek() == ')' || Peek() == '.') ? 2 : 1;
    SetKind(Kind::Symbol);
}

void PythonHighlighter::LowerProc() {
    // "<=" and "<>" are two-byte symbols, while "<<" becomes two one-byte tokens.
    m_run += (Peek() == '=' || Peek() == '>') ? 2 : 1;
    SetKind(Kind::Symbol);
}

void PythonHighlighter::GreaterProc() {
    m_run += Peek() == '=' ? 2 : 1;
    SetKind(Kind::Symbol);
}

}  // namespace morvel
