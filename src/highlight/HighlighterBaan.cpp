/*
 * Scans Baan 4GL lines into tokens. A dispatch table picks a handler by a token's first byte, and
 * each handler moves m_run past the token and records its kind. Identifier runs, which may hold
 * "$" and ".", are matched against a keyword index that is built once from a deduplicated copy of
 * the word table. That index hashes without regard to case and compares words through their hash
 * values. Operators are sized by looking up to two bytes ahead, and "|" and "#" each turn the rest
 * of the line into a single token.
 */
#include "highlight/HighlighterBaan.h"

#include <array>
#include <vector>

#include "highlight/Keywords.h"

namespace morvel {

namespace {

// Indexed by Kind: eleven names in the enum's order.
constexpr std::array<std::string_view, 11> baanKindNames = {"Comment", "Directive", "Identifier", "Key",
                                                            "EndOfLine", "Number", "Space", "String",
                                                            "Symbol", "Unknown", "Variable"};

using Kind = BaanHighlighter::Kind;

constexpr int key = static_cast<int>(Kind::Key);

// As stored: several words are cut short and match only in that form.
constexpr Keyword baanWords[] = {
    {"if", key},        {"do", key},         {"cdecl", key},     {"case", key},       {"char", key},
    {"catch", key},     {"break", key},      {"endif", key},     {"for", key},        {"table", key},
    {"else", key},      {"new", key},        {"false", key},     {"int", key},        {"bool", key},
    {"defined", key},   {"long", key},       {"void", key},      {"delete", key},     {"pascal", key},
    {"from", key},      {"enum", key},       {"class", key},     {"float", key},      {"domain", key},
    {"friend", key},    {"this", key},       {"goto", key},      {"auto", key},       {"while", key},
    {"_cdecl", key},    {"signed", key},     {"double", key},    {"where", key},      {"null", key},
    {"try", key},       {"public", key},     {"inline", key},    {"true", key},       {"select", key},
    {"default", key},   {"using", key},      {"stdcall", key},   {"const", key},      {"static", key},
    {"union", key},     {"mutable", key},    {"fastcall", key},  {"namespace", key},
    {"date.num", static_cast<int>(Kind::Variable)},
    {"finally", key},   {"typeid", key},     {"sizeof", key},    {"short", key},      {"typedef", key},
    {"strip$", key},    {"switch", key},     {"selectdo", key},  {"_pascal", key},    {"throw", key},
    {"brp.open", key},  {"extern", key},     {"__far", key},     {"endselect", key},  {"string", key},
    {"__cdecl", key},   {"private", key},    {"import", key},    {"template", key},   {"__based", key},
    {"unsigned", key},  {"volatile", key},   {"return", key},    {"export", key},     {"explicit", key},
    {"typename", key},  {"__near", key},     {"register", key},  {"struct", key},     {"continue", key},
    {"_stdcall", key},  {"function", key},   {"sql.close", key}, {"virtual", key},    {"__self", key},
    {"wchar_t", key},   {"__int32", key},    {"__int16", key},   {"__int8", key},     {"__int64", key},
    {"_fastcall", key}, {"protected", key},  {"static_ca", key}, {"operator", key},   {"__pascal", key},
    {"__loadds", key},  {"__thread", key},   {"_import", key},   {"reinterpr", key},  {"__fastcal", key},
    {"__try", key},     {"__segname", key},  {"__declspe", key}, {"__rtti", key},     {"_export", key},
    {"__stdcall", key}, {"__except", key},   {"interrupt", key}, {"__segment", key},  {"__import", key},
    {"__fortran", key}, {"__export", key},   {"__interrup", key},
};
// Checks the entry count of the table as written; Distinct later drops entries that compare equal,
// so the index may hold fewer words.
static_assert(std::size(baanWords) == 113);

const KeywordHash& BaanHash() {
    // Built on the first call; its characters ("$", ".", digits, letters and "_") are also what
    // WordChars reports.
    static const KeywordHash hash = KeywordHash::CaseInsensitive().WithChars("$." + bytes::digits + bytes::letters + "_");
    return hash;
}

// The comparison goes through the hash values, under which every digit equals every other: of
// "__int32", "__int16" and "__int64" the table keeps the first, which matches all three.
std::vector<Keyword> Distinct(std::span<const Keyword> words) {
    const KeywordHash& hash = BaanHash();
    std::vector<Keyword> kept;
    for (const Keyword& w : words) {
        bool same = false;
        for (const Keyword& k : kept) {
            // Only words of the same length can compare equal.
            if (k.word.size() != w.word.size()) continue;
            same = true;
            for (std::size_t i = 0; i < w.word.size() && same; ++i) {
                same = hash.values[static_cast<unsigned char>(w.word[i])] == hash.values[static_cast<unsigned char>(k.word[i])];
            }
            if (same) break;
        }
        // The first of any equal words is kept, so the order of baanWords decides which entry, and
        // which kind, the index holds.
        if (!same) kept.push_back(w);
    }
    return kept;
}

const KeywordIndex& BaanIndex() {
    // Both are function statics made on the first call, which the constructor makes; words is
    // built first because the index is built from it.
    static const std::vector<Keyword> words = Distinct(baanWords);
    static const KeywordIndex index(words, 183, BaanHash(), KeywordCompare::ByHashValue);
    return index;
}

// A number goes on through digits, "." and the letters E, F, L, U and X in either case.
const CharSet numberChars = bytes::Set(".0123456789EFLUXeflux");

}  // namespace

// With "|" starting a comment, "||" is no operator here; "." and "$" start identifier runs just as
// letters do.
const ProcTable& BaanHighlighter::Procs() {
    static const ProcTable table = ProcTable::For<BaanHighlighter>({
        {"!%*/^&+-:<=>", &BaanHighlighter::OperatorProc},
        {"\"'", &BaanHighlighter::QuoteProc},
        {"#", &BaanHighlighter::DirectiveProc},
        {"|", &BaanHighlighter::CommentProc},
        {"(),;@[]{}~", &BaanHighlighter::SymbolProc},
        {bytes::digits, &BaanHighlighter::NumberProc},
        {bytes::letters + "_$.", &BaanHighlighter::IdentProc},
        // "?", the backslash, the backquote, 127 and 128-255 keep the default: one Unknown byte.
    });
    return table;
}

// Unknown and Identifier share one attribute, and every kind but EndOfLine is mapped. BaanIndex is
// called so the index is ready before scanning.
BaanHighlighter::BaanHighlighter() : FamilyBScanner(FamilyBMember::Baan, baanKindNames) {
    CommentAttri = AddAttribute("Comment", clNone, clNone, fsItalic);
    DirectiveAttri = AddAttribute("Directive");
    IdentifierAttri = AddAttribute("Identifier");
    KeyAttri = AddAttribute("Reserved word", clNone, clNone, fsBold);
    NumberAttri = AddAttribute("Number");
    SpaceAttri = AddAttribute("Space");
    StringAttri = AddAttribute("String");
    SymbolAttri = AddAttribute("Symbol");
    VariableAttri = AddAttribute("Variable");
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
    MapKind(static_cast<int>(Kind::Variable), VariableAttri);
    UseProcs(Procs());
    BaanIndex();
    LoadDefaultFilter();
}

CharSet BaanHighlighter::WordChars() const { return BaanHash().chars; }

void BaanHighlighter::IdentProc() {
    // Lookup takes the bytes from m_run to the line end and returns the run's length together with
    // the keyword found, if any. A hit reports the keyword's stored kind: Variable for "date.num",
    // Key for the rest.
    const KeywordIndex::Match match = BaanIndex().Lookup(m_line + m_run, m_line + m_len);
    m_run += match.length;
    SetKind(match.keyword != nullptr ? static_cast<Kind>(match.keyword->kind) : Kind::Identifier);
}

void BaanHighlighter::DirectiveProc() { ToLineEndToken(static_cast<int>(Kind::Directive)); }

void BaanHighlighter::CommentProc() { ToLineEndToken(static_cast<int>(Kind::Comment)); }

void BaanHighlighter::NumberProc() {
    ++m_run;
    // The first digit is consumed before SkipNumberRun continues with numberChars.
    SkipNumberRun(numberChars);
    SetKind(Kind::Number);
}

void BaanHighlighter::QuoteProc() {
    // A double quote uses the shared doubled-quote string rule; a single quote is scanned by
    // QuotedRun and always reported as a String.
    if (Cur() == '"') {
        DoubledQuoteStringProc();
    } else {
        QuotedRun('\'', 0);
        SetKind(Kind::String);
    }
}

// Examples: "<<=" and ">>=" take three bytes; "<<", "->", "::", "++" and "&&" take two; any
// operator followed by "=", as in "!=" or "/=", takes two; otherwise the symbol is one byte.
void BaanHighlighter::OperatorProc() {
    const unsigned char c = Cur();
    const unsigned char n = Peek(1);
    int length = 1;
    switch (c) {
        case '&': length = (n == '&' || n == '=') ? 2 : 1; break;
        case '+': length = (n == '+' || n == '=') ? 2 : 1; break;
        case '-': length = (n == '-' || n == '=' || n == '>') ? 2 : 1; break;
        case ':': length = n == ':' ? 2 : 1; break;
        case '<':
        case '>':
            // A doubled angle bracket takes a third byte only when it is "="; "<>" is two one-byte
            // symbols.
            if (n == c) {
                length = Peek(2) == '=' ? 3 : 2;
            } else {
                length = n == '=' ? 2 : 1;
            }
            break;
        default: length = n == '=' ? 2 : 1; break;  // ! % * / ^ =
    }
    m_run += length;
    SetKind(Kind::Symbol);
}

}  // namespace morvel
