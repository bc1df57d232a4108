/*
 * Highlights Modelica source one token at a time. Scan first checks the range left by the previous
 * line and resumes an open single- or double-quoted string or block comment. Otherwise it resets
 * the range to Normal and lets the proc table pick a handler by the token's first byte. Each
 * handler advances m_run past one token and sets its kind, and the constructor maps each kind to
 * an attribute. Handlers that open a multi-line construct set the range first, and the matching
 * Rest method resets it to Normal only when the closing bytes appear on the line.
 */
#include "highlight/HighlighterModelica.h"

#include <array>

#include "highlight/Keywords.h"

namespace morvel {

namespace {

// The names follow the order of ModelicaHighlighter::Kind, one per value, so a new kind needs a
// name at the same position and a larger array size.
constexpr std::array<std::string_view, 10> modelicaKindNames = {
    "Comment", "Directive", "Identifier", "Key", "EndOfLine", "Number", "Space", "String", "Symbol", "Unknown"};

using Kind = ModelicaHighlighter::Kind;
using Range = ModelicaHighlighter::Range;
constexpr int key = static_cast<int>(Kind::Key);

constexpr Keyword modelicaWords[] = {
    {"Boolean", key},     {"Integer", key},   {"Real", key},        {"algorithm", key},   {"and", key},
    {"annotation", key},  {"assert", key},    {"block", key},       {"class", key},       {"connect", key},
    {"connector", key},   {"constant", key},  {"der", key},         {"discrete", key},    {"else", key},
    {"elseif", key},      {"end", key},       {"equation", key},    {"extends", key},     {"external", key},
    {"false", key},       {"final", key},     {"flow", key},        {"for", key},         {"function", key},
    {"if", key},          {"in", key},        {"input", key},       {"loop", key},        {"model", key},
    {"nondiscrete", key}, {"not", key},       {"or", key},          {"output", key},      {"package", key},
    {"parameter", key},   {"partial", key},   {"protected", key},   {"public", key},      {"record", key},
    {"redeclare", key},   {"replaceable", key}, {"terminate", key}, {"then", key},        {"true", key},
    {"type", key},        {"when", key},      {"while", key},
};
// Fails the build if a word is added or removed without updating the count.
static_assert(std::size(modelicaWords) == 48);

const KeywordIndex& ModelicaIndex() {
    // Built on first use and shared by all instances; the case-sensitive hash and exact compare
    // make "Real" a keyword but "real" an identifier.
    static const KeywordIndex index(modelicaWords, 137, KeywordHash::CaseSensitive(), KeywordCompare::Exact);
    return index;
}

const CharSet identChars = bytes::Set(bytes::letters + bytes::digits + "_");
// Covers digits, the dot and the exponent, suffix and radix letters in either case, so "1.5e3" and
// "10L" each stay one Number token.
const CharSet numberChars = bytes::Set(".0123456789EFLUXeflux");

}  // namespace

const ProcTable& ModelicaHighlighter::Procs() {
    static const ProcTable table = ProcTable::For<ModelicaHighlighter>({
        // Printable bytes without a rule of their own are symbols: ( ) , ; @ [ ] { } ~
        {bytes::Range(33, 126), &ModelicaHighlighter::SymbolProc},
        {"!%*=^&+-:<>|", &ModelicaHighlighter::OperatorProc},
        {"\"", &ModelicaHighlighter::DoubleQuoteProc},
        {"#", &ModelicaHighlighter::DirectiveProc},
        {"$?\\`", &ModelicaHighlighter::UnknownProc},
        {"'", &ModelicaHighlighter::SingleQuoteProc},
        {".", &ModelicaHighlighter::DotProc},
        {"/", &ModelicaHighlighter::SlashProc},
        {bytes::digits, &ModelicaHighlighter::NumberProc},
        {bytes::letters + "_", &ModelicaHighlighter::IdentProc},
        // 127-255 keep the default: one Unknown byte.
    });
    return table;
}

ModelicaHighlighter::ModelicaHighlighter() : FamilyBScanner(FamilyBMember::Modelica, modelicaKindNames) {
    CommentAttri = AddAttribute("Comment", clNone, clNone, fsItalic);
    DirectiveAttri = AddAttribute("Directive");
    IdentifierAttri = AddAttribute("Identifier");
    KeyAttri = AddAttribute("Reserved word", clNone, clNone, fsBold);
    NumberAttri = AddAttribute("Number");
    SpaceAttri = AddAttribute("Space");
    StringAttri = AddAttribute("String");
    SymbolAttri = AddAttribute("Symbol");
    BindAttributes();
    MapKind(static_cast<int>(Kind::Comment), CommentAttri);
    MapKind(static_cast<int>(Kind::Directive), DirectiveAttri);
    MapKind(static_cast<int>(Kind::Identifier), IdentifierAttri);
    MapKind(static_cast<int>(Kind::Key), KeyAttri);
    MapKind(static_cast<int>(Kind::Number), NumberAttri);
    MapKind(static_cast<int>(Kind::Space), SpaceAttri);
    MapKind(static_cast<int>(Kind::String), StringAttri);
    MapKind(static_cast<int>(Kind::Symbol), SymbolAttri);
    MapKind(static_cast<int>(Kind::Unknown), IdentifierAttri);
    UseProcs(Procs());
    // Builds the keyword index now rather than on the first word scanned.
    ModelicaIndex();
    LoadDefaultFilter();
}

CharSet ModelicaHighlighter::WordChars() const { return identChars; }

void ModelicaHighlighter::Scan() {
    // A string or block comment left open by the previous line is continued here; when the cursor
    // already sits at the line break, BreakProcIfAtBreak takes the token instead of the Rest
    // method.
    switch (RangeAs<Range>()) {
        case Range::SingleQuoteString:
            if (!BreakProcIfAtBreak()) SingleQuoteRest();
            break;
        case Range::DoubleQuoteString:
            if (!BreakProcIfAtBreak()) DoubleQuoteRest();
            break;
        case Range::BlockComment:
            if (!BreakProcIfAtBreak()) BlockCommentRest();
            break;
        default:
            SetRange(Range::Normal);
            DispatchProc();
            break;
    }
}

void ModelicaHighlighter::IdentProc() {
    // Lookup reports how many bytes it consumed and whether they form a keyword; SkipSet then
    // takes the remaining identifier bytes of the word.
    const KeywordIndex::Match match = ModelicaIndex().Lookup(m_line + m_run, m_line + m_len);
    m_run += match.length;
    SkipSet(identChars);
    SetKind(match.keyword != nullptr ? Kind::Key : Kind::Identifier);
}

void ModelicaHighlighter::NumberProc() {
    ++m_run;
    SkipNumberRun(numberChars);
    SetKind(Kind::Number);
}

void ModelicaHighlighter::DirectiveProc() { ToLineEndToken(static_cast<int>(Kind::Directive)); }

void ModelicaHighlighter::DoubleQuoteProc() {
    SetRange(Range::DoubleQuoteString);
    ++m_run;
    DoubleQuoteRest();
}

// Up to the closing double quote; a backslash protects a double quote directly after it and is
// otherwise a plain byte.
void ModelicaHighlighter::DoubleQuoteRest() {
    SetKind(Kind::String);
    while (!AtBreak()) {
        // A backslash followed by a quote is taken as two content bytes, so in "a\"b" the middle
        // quote does not end the string.
        if (Cur() == '\\' && Peek(1) == '"') {
            m_run += 2;
        } else if (Cur() == '"') {
            ++m_run;
            // Only a closing quote returns the range to Normal; reaching the line break leaves
            // DoubleQuoteString set for the next line.
            SetRange(Range::Normal);
            return;
        } else {
            ++m_run;
        }
    }
}

void ModelicaHighlighter::SingleQuoteProc() {
    SetRange(Range::SingleQuoteString);
    ++m_run;
    SingleQuoteRest();
}

void ModelicaHighlighter::SingleQuoteRest() {
    SetKind(Kind::String);
    // Single-quoted strings have no escape: the next apostrophe ends them, and without one the
    // range stays open.
    if (SkipPast("'")) SetRange(Range::Normal);
}

void ModelicaHighlighter::SlashProc() {
    if (Peek(1) == '*') {
        SetRange(Range::BlockComment);
        m_run += 2;
        BlockCommentRest();
    } else if (Peek(1) == '/') {
        ToLineEndToken(static_cast<int>(Kind::Comment));
    } else {
        m_run += Peek(1) == '=' ? 2 : 1;
        SetKind(Kind::Symbol);
    }
}

void ModelicaHighlighter::BlockCommentRest() {
    SetKind(Kind::Comment);
    if (SkipPast("*/")) SetRange(Range::Normal);
}

// The operators of one to three bytes.
void ModelicaHighlighter::OperatorProc() {
    const unsigned char c = Cur();
    const unsigned char n = Peek(1);
    int length = 1;
    switch (c) {
        case '&':
        case '+':
        // These take a doubled byte or '=': "++" and "+=" are two bytes, while "+-" is only one.
        case '|': length = (n == c || n == '=') ? 2 : 1; break;
        case '-': length = (n == '-' || n == '=' || n == '>') ? 2 : 1; break;
        case ':': length = n == ':' ? 2 : 1; break;
        case '<':
        case '>':
            if (n == c) {
                // Doubled angle brackets may add '=': "<<=" is three bytes, "<<" and "<=" two, and
                // "<" one.
                length = Peek(2) == '=' ? 3 : 2;
            } else {
                length = n == '=' ? 2 : 1;
            }
            break;
        default: length = n == '=' ? 2 : 1; break;  // ! % * = ^
    }
    m_run += length;
    SetKind(Kind::Symbol);
}

void ModelicaHighlighter::DotProc() {
    // Only a full "..." is one symbol; ".." comes out as two separate dot tokens.
    m_run += (Peek(1) == '.' && Peek(2) == '.') ? 3 : 1;
    SetKind(Kind::Symbol);
}

}  // namespace morvel
