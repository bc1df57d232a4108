/*
 * Colours Fortran source one token at a time: a static proc table maps each byte that can start a
 * token to a method, and each method advances m_run past its token and sets m_tokenKind. The
 * constructor creates the attributes, binds them, maps each token kind to one and installs the
 * table. Words are checked against a case-insensitive keyword index built on first use, while
 * comments, numbers, strings, dot operators and the comparison pairs each get their own method.
 */
#include "highlight/HighlighterFortran.h"

#include <array>

#include "platform/NameOrder.h"

namespace morvel {

namespace {

// Kind names in the order of the FortranHighlighter::Kind enumerators.
constexpr std::array<std::string_view, 9> fortranKindNames = {
    "Comment", "Identifier", "Key", "EndOfLine", "Number", "Space", "String", "Symbol", "Unknown"};

using Kind = FortranHighlighter::Kind;
constexpr int key = static_cast<int>(Kind::Key);

constexpr Keyword fortranWords[] = {
    {"allocatable", key}, {"allocate", key},   {"call", key},       {"case", key},        {"character", key},
    {"common", key},      {"continue", key},   {"cycle", key},      {"data", key},        {"deallocate", key},
    {"default", key},     {"dimension", key},  {"do", key},         {"else", key},        {"elseif", key},
    {"end", key},         {"enddo", key},      {"endif", key},      {"entry", key},       {"equivalence", key},
    {"exit", key},        {"external", key},   {"format", key},     {"function", key},    {"if", key},
    {"include", key},     {"integer", key},    {"interface", key},  {"logical", key},     {"map", key},
    {"open", key},        {"parameter", key},  {"print", key},      {"program", key},     {"read", key},
    {"real", key},        {"record", key},     {"return", key},     {"save", key},        {"select", key},
    {"stop", key},        {"structure", key},  {"stucture", key},   {"subroutine", key},  {"then", key},
    {"type", key},        {"union", key},      {"value", key},      {"while", key},       {"write", key},
};
// Stops the build if a word is added to or removed from the table without updating this count.
static_assert(std::size(fortranWords) == 50);

// Built once, on the first call; lookups ignore case, so CALL, Call and call are all keywords.
const KeywordIndex& FortranIndex() {
    static const KeywordIndex index = familyA::CaseInsensitiveIndex(fortranWords, 145);
    return index;
}

// The dot operators; each is compared without regard to case.
constexpr std::string_view dotOperators[] = {".EQ.", ".NE.", ".LT.", ".LE.", ".GT.", ".GE.",
                                             ".OR.", ".AND.", ".NOT.", ".TRUE.", ".FALSE."};

// Bytes a number may continue with after its first digit, so 1.5E3 stays one token.
const CharSet numberChars = bytes::Set(bytes::digits + ".EFXefx");

}  // namespace

const ProcTable& FortranHighlighter::Procs() {
    static const ProcTable table = ProcTable::For<FortranHighlighter>({
        {bytes::letters + "_", &FortranHighlighter::IdentProc},
        {bytes::digits, &FortranHighlighter::NumberProc},
        {"!", &FortranHighlighter::CommentProc},
        {"\"", &FortranHighlighter::DoubleQuoteProc},
        {"'", &FortranHighlighter::SingleQuoteProc},
        {"%()*+,-/;", &FortranHighlighter::SymbolProc},
        {".", &FortranHighlighter::DotProc},
        {"<", &FortranHighlighter::LowerProc},
        {"=", &FortranHighlighter::EqualProc},
        {">", &FortranHighlighter::GreaterProc},
    });
    return table;
}

// Attributes are added and bound before kinds are mapped to them; Unknown shares the identifier
// attribute and EndOfLine gets no mapping here.
FortranHighlighter::FortranHighlighter() : FamilyAHighlighter(fortranKindNames) {
    CommentAttri = AddAttribute("Comment", clNone, clNone, fsItalic);
    IdentifierAttri = AddAttribute("Identifier");
    KeyAttri = AddAttribute("Reserved word", clNone, clNone, fsBold);
    NumberAttri = AddAttribute("Number");
    SpaceAttri = AddAttribute("Space");
    StringAttri = AddAttribute("String");
    SymbolAttri = AddAttribute("Symbol");
    BindAttributes();
    MapKind(static_cast<int>(Kind::Comment), CommentAttri);
    MapKind(static_cast<int>(Kind::Identifier), IdentifierAttri);
    MapKind(static_cast<int>(Kind::Key), KeyAttri);
    MapKind(static_cast<int>(Kind::Number), NumberAttri);
    MapKind(static_cast<int>(Kind::Space), SpaceAttri);
    MapKind(static_cast<int>(Kind::String), StringAttri);
    MapKind(static_cast<int>(Kind::Symbol), SymbolAttri);
    MapKind(static_cast<int>(Kind::Unknown), IdentifierAttri);
    UseProcs(Procs());
    SetDefaultFilter("Fortran Files (*.for)|*.for");
}

// Only column 0 and only an upper-case C are tested, so any first-column word starting with C also
// makes the line a comment, while a lower-case c goes to the keyword lookup.
void FortranHighlighter::IdentProc() {
    // Fixed-form comment: an upper-case C in the first column.
    if (m_run == 0 && Cur() == 'C') {
        CommentProc();
        return;
    }
    IdentifierProc(FortranIndex());
}

void FortranHighlighter::CommentProc() { ToLineEndToken(static_cast<int>(Kind::Comment)); }

void FortranHighlighter::NumberProc() {
    ++m_run;
    while (m_run < m_len && numberChars.test(Cur())) {
        if (Cur() == '.' && Peek() == '.') break;
        ++m_run;
    }
    SetKind(Kind::Number);
}

// For a triple quote the first two quotes are stepped over, so the quoted run starts at the third.
void FortranHighlighter::DoubleQuoteProc() {
    if (Peek(1) == '"' && Peek(2) == '"') m_run += 2;
    QuotedToBreakInclusive('"');
    SetKind(Kind::String);
}

void FortranHighlighter::SingleQuoteProc() {
    QuotedToBreakInclusive('\'');
    SetKind(Kind::String);
}

// Tries each operator at the current byte, ignoring case, and takes the first that fits; the size
// check keeps substr inside the line. For .and. the token is five bytes; a dot that starts no
// operator is a one-byte symbol.
void FortranHighlighter::DotProc() {
    const std::string_view rest(m_line + m_run, static_cast<std::size_t>(m_len - m_run));
    int length = 1;
    for (std::string_view op : dotOperators) {
        if (rest.size() >= op.size() && EqualsIgnoreCase(rest.substr(0, op.size()), op)) {
            length = static_cast<int>(op.size());
            break;
        }
    }
    m_run += length;
    SetKind(Kind::Symbol);
}

// The three-byte <<= is tested first so it is never split; << and <= take two bytes, a lone < one.
void FortranHighlighter::LowerProc() {
    if (Peek(1) == '<' && Peek(2) == '=') {
        m_run += 3;
    } else {
        m_run += (Peek(1) == '<' || Peek(1) == '=') ? 2 : 1;
    }
    SetKind(Kind::Symbol);
}

void FortranHighlighter::EqualProc() {
    m_run += Peek(1) == '=' ? 2 : 1;
    SetKind(Kind::Symbol);
}

// Mirrors LowerProc: >>= is three bytes, >= and >> two, a lone > one.
void FortranHighlighter::GreaterProc() {
    if (Peek(1) == '>' && Peek(2) == '=') {
        m_run += 3;
    } else {
        m_run += (Peek(1) == '=' || Peek(1) == '>') ? 2 : 1;
    }
    SetKind(Kind::Symbol);
}

}  // namespace morvel
