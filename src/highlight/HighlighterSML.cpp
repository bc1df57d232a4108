/*
 * Standard ML lines are tokenized through a first-byte dispatch table whose procs advance m_run
 * and set the token kind, and the constructor maps each kind to an attribute. Keywords come from
 * an index built once with a case-insensitive hash. m_basis decides whether "::", "@" and "^" are
 * operators or fall back to other kinds. No proc in this file sets a range, so nothing is carried
 * from one line to the next by this code.
 */
#include "highlight/HighlighterSML.h"

#include <array>

#include "highlight/Keywords.h"

namespace morvel {

namespace {

// Names in the order of SMLHighlighter::Kind, twelve names for its twelve kinds.
constexpr std::array<std::string_view, 12> smlKindNames = {"Character", "Comment", "Identifier", "Key",
                                                           "EndOfLine", "Number",  "Operator",   "Space",
                                                           "String",    "Symbol",  "SyntaxError", "Unknown"};

using Kind = SMLHighlighter::Kind;
constexpr int key = static_cast<int>(Kind::Key);

// Written in lower case; the index below is built with KeywordHash::CaseInsensitive.
constexpr Keyword smlWords[] = {
    {"abstype", key}, {"and", key},      {"andalso", key},   {"as", key},        {"case", key},
    {"datatype", key}, {"do", key},      {"else", key},      {"end", key},       {"eqtype", key},
    {"exception", key}, {"fn", key},     {"fun", key},       {"functor", key},   {"handle", key},
    {"if", key},      {"in", key},       {"include", key},   {"infix", key},     {"infixr", key},
    {"let", key},     {"local", key},    {"nonfix", key},    {"of", key},        {"op", key},
    {"open", key},    {"orelse", key},   {"raise", key},     {"rec", key},       {"sharing", key},
    {"sig", key},     {"signature", key}, {"struct", key},   {"structure", key}, {"then", key},
    {"type", key},    {"val", key},      {"where", key},     {"while", key},     {"with", key},
    {"withtype", key},
};
static_assert(std::size(smlWords) == 41);

const KeywordIndex& SMLIndex() {
    static const KeywordIndex index(smlWords, 145, KeywordHash::CaseInsensitive(), KeywordCompare::ByHashValue);
    return index;
}

// Letters, digits and '_': the word set WordChars reports, and the set IdentProc uses to run to
// the end of a word.
const CharSet identChars = bytes::Set(bytes::letters + bytes::digits + "_");
// Besides digits and '.', the letters E, F, L, U and X in both cases, so runs such as "0xFF" or
// "1E5" can stay inside one Number token.
const CharSet numberChars = bytes::Set(".0123456789EFLUXeflux");

// The bytes a "#" character literal may hold between its quotes.
const CharSet literalChars =
    bytes::Set(bytes::Range(33, 38) + bytes::Range(40, 95) + bytes::Range(97, 126) + std::string(1, char(163)));

}  // namespace

const ProcTable& SMLHighlighter::Procs() {
    static const ProcTable table = ProcTable::For<SMLHighlighter>({
        {"\"", &SMLHighlighter::DoubledQuoteStringProc},
        {"'", &SMLHighlighter::SingleQuoteProc},
        {"#", &SMLHighlighter::CharacterProc},
        {"(", &SMLHighlighter::RoundOpenProc},
        {"*+-/<=>~", &SMLHighlighter::OperatorProc},
        {",.;", &SMLHighlighter::SymbolProc},
        {bytes::digits, &SMLHighlighter::NumberProc},
        {":", &SMLHighlighter::ColonProc},
        {"@^", &SMLHighlighter::BasisOperatorProc},
        {bytes::letters + "_", &SMLHighlighter::IdentProc},
        // ")", "!", "$", "%", "&", "?", "[", "\\", "]", "`", "{", "|", "}" and 127-255 keep the
        // default: one Unknown byte.
    });
    return table;
}

SMLHighlighter::SMLHighlighter() : FamilyBScanner(FamilyBMember::SML, smlKindNames) {
    CharacterAttri = AddAttribute("Character", 0xFF0000);
    CommentAttri = AddAttribute("Comment", 0x800000, clNone, fsItalic);
    IdentifierAttri = AddAttribute("Identifier");
    KeyAttri = AddAttribute("Reserved word", 0x008000, clNone, fsBold);
    NumberAttri = AddAttribute("Number", 0x0000FF);
    OperatorAttri = AddAttribute("Operator", 0x000080);
    SpaceAttri = AddAttribute("Space");
    StringAttri = AddAttribute("String", 0xFF0000);
    SymbolAttri = AddAttribute("Symbol");
    SyntaxErrorAttri = AddAttribute("SyntaxError", 0x0000FF, clNone, fsBold);
    BindAttributes();
    MapKind(static_cast<int>(Kind::Character), CharacterAttri);
    MapKind(static_cast<int>(Kind::Comment), CommentAttri);
    MapKind(static_cast<int>(Kind::Identifier), IdentifierAttri);
    MapKind(static_cast<int>(Kind::Key), KeyAttri);
    MapKind(static_cast<int>(Kind::Number), NumberAttri);
    MapKind(static_cast<int>(Kind::Operator), OperatorAttri);
    MapKind(static_cast<int>(Kind::Space), SpaceAttri);
    MapKind(static_cast<int>(Kind::String), StringAttri);
    MapKind(static_cast<int>(Kind::Symbol), SymbolAttri);
    MapKind(static_cast<int>(Kind::SyntaxError), SyntaxErrorAttri);
    MapKind(static_cast<int>(Kind::Unknown), IdentifierAttri);
    UseProcs(Procs());
    SMLIndex();
    LoadDefaultFilter();
}

CharSet SMLHighlighter::WordChars() const { return identChars; }

void SMLHighlighter::IdentProc() {
    // Lookup starts at the cursor and reports how many bytes it matched and which keyword, if any;
    // SkipSet then extends the token over any identifier bytes left in the word.
    const KeywordIndex::Match match = SMLIndex().Lookup(m_line + m_run, m_line + m_len);
    m_run += match.length;
    SkipSet(identChars);
    SetKind(match.keyword != nullptr ? Kind::Key : Kind::Identifier);
}

void SMLHighlighter::NumberProc() {
    ++m_run;
    SkipNumberRun(numberChars);
    SetKind(Kind::Number);
}

// Unlike the double quote, a single quote has no doubled-quote opening.
void SMLHighlighter::SingleQuoteProc() {
    QuotedRun('\'', 0);
    SetKind(Kind::String);
}

void SMLHighlighter::CharacterProc() {
    // A well-formed literal is exactly four bytes: '#', a double quote, one byte from literalChars
    // and a closing double quote, as in #"a".
    if (Peek(1) == '"' && literalChars.test(Peek(2)) && Peek(3) == '"') {
        m_run += 4;
        SetKind(Kind::Character);
        return;
    }
    // A malformed literal: as much of its shape as is there.
    ++m_run;
    if (!AtEnd() && Cur() == '"') ++m_run;
    if (!AtEnd() && literalChars.test(Cur())) ++m_run;
    if (!AtEnd() && Cur() == '"') ++m_run;
    SetKind(Kind::SyntaxError);
}

void SMLHighlighter::RoundOpenProc() {
    // A '(' not followed by '*' is a one-byte token of kind Identifier.
    if (Peek(1) != '*') {
        ++m_run;
        SetKind(Kind::Identifier);
        return;
    }
    // The comment ends at "*)" or with its line; nothing carries to the next line.
    m_run += 2;
    // The kind is set before SkipPast, so the token is a Comment whether or not "*)" appears on
    // this line.
    SetKind(Kind::Comment);
    SkipPast("*)");
}

void SMLHighlighter::OperatorProc() {
    // Each operator byte is its own token, so "<=" gives two Operator tokens.
    ++m_run;
    SetKind(Kind::Operator);
}

void SMLHighlighter::ColonProc() {
    // "::" is one operator only while m_basis is set; otherwise, and for a single ':', the base
    // SymbolProc takes the byte.
    if (m_basis && Peek(1) == ':') {
        m_run += 2;
        SetKind(Kind::Operator);
        return;
    }
    SymbolProc();
}

void SMLHighlighter::BasisOperatorProc() {
    ++m_run;
    // '@' and '^' are one-byte tokens either way; m_basis only chooses between Operator and
    // Identifier.
    SetKind(m_basis ? Kind::Operator : Kind::Identifier);
}

}  // namespace morvel
