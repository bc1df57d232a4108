/*
 * Highlights CSS on top of WebScriptScanner. The constructor hands the base class the kind names,
 * a case-insensitive keyword index and the block-comment range. It then binds the attributes and
 * installs a proc table that picks a proc by a token's first byte. Words starting with a letter or
 * '_' go to IdentProc, and '/' before '*' opens a block comment through the base class. Runs
 * starting with '#' or '$' become Number tokens.
 */
#include "highlight/HighlighterCss.h"

#include <array>

namespace morvel {

namespace {

// These are the names in Kind order, one for each enumerator, so entry n names Kind n.
constexpr std::array<std::string_view, 9> cssKindNames = {"Comment", "Identifier", "Key",    "EndOfLine", "Number",
                                                          "Space",   "String",     "Symbol", "Unknown"};

using Kind = CssHighlighter::Kind;
using Range = CssHighlighter::Range;

constexpr int key = static_cast<int>(Kind::Key);

// "-" is no identifier character, so "font-family" is the keywords "font" and "family".
constexpr Keyword cssWords[] = {
    {"face", key},     {"em", key},      {"pt", key},       {"px", key},         {"line", key},
    {"left", key},     {"align", key},   {"shape", key},    {"top", key},        {"padding", key},
    {"font", key},     {"height", key},  {"size", key},     {"right", key},      {"margin", key},
    {"color", key},    {"width", key},   {"family", key},   {"text", key},       {"weight", key},
    {"bottom", key},   {"vertical", key}, {"background", key}, {"overflow", key}, {"position", key},
    {"horizontal", key},
};
static_assert(std::size(cssWords) == 26);

const KeywordIndex& CssIndex() {
    // The index is built once, on the first call, and matches without regard to case, so "COLOR"
    // and "Color" find the same entry.
    static const KeywordIndex index(cssWords, 138, KeywordHash::CaseInsensitive(), KeywordCompare::ByHashValue);
    return index;
}

const CharSet hexDigits = bytes::Set(bytes::hexDigits);
const CharSet digitSet = bytes::Set(bytes::digits);

}  // namespace

const ProcTable& CssHighlighter::Procs() {
    static const ProcTable table = ProcTable::For<CssHighlighter>({
        {"#$", &CssHighlighter::ColourProc},
        {"'", &CssHighlighter::RepeatedQuoteStringProc},
        {"()", &CssHighlighter::SymbolProc},
        {"/", &CssHighlighter::SlashProc},
        {bytes::digits, &CssHighlighter::DecimalProc},
        {bytes::letters + "_", &CssHighlighter::IdentProc},
        {"{}", &CssHighlighter::BraceProc},
        // Everything else, the double quote, ':', ';', ',', '-', '.' and '!' among it, is one
        // Unknown byte drawn as an identifier.
    });
    return table;
}

CssHighlighter::CssHighlighter()
    : WebScriptScanner(cssKindNames, CssIndex(), static_cast<RangeValue>(Range::BlockComment)) {
    AddSharedAttributes("Key");
    BindAttributes();
    // Unknown gets its attribute after BindAttributes has run, and it shares the identifier
    // attribute rather than having one of its own.
    MapKind(static_cast<int>(Kind::Unknown), IdentifierAttri);
    UseProcs(Procs());
    SetDefaultFilter("Cascading Stylesheets (*.css)|*.css");
}

// Colour codes such as #FF0000.
void CssHighlighter::ColourProc() {
    ++m_run;
    // The scan skips the first byte and then every hex digit. "#FF0000" becomes one Number token
    // of 7 bytes, and "#zz" gives a one-byte token.
    SkipSet(hexDigits);
    m_tokenKind = static_cast<int>(Kind::Number);
}

void CssHighlighter::SlashProc() {
    if (Peek() == '*') {
        BlockCommentOpen();
    } else {
        // A '/' without '*' right after it falls through to SymbolProc.
        SymbolProc();
    }
}

void CssHighlighter::BraceProc() {
    ++m_run;
    // A '{' or '}' together with any digits right after it is one String token, so "{12" is three
    // bytes.
    SkipSet(digitSet);
    m_tokenKind = static_cast<int>(Kind::String);
}

}  // namespace morvel
