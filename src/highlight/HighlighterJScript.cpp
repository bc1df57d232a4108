/*
 * Tokenizes JavaScript one token per call for the WebScriptScanner base, which is handed the
 * keyword index and the range value for block comments. A byte table picks a procedure from the
 * token's first byte. Most punctuation is a plain symbol, with separate rules for operators, dots,
 * slashes, "#" codes, "$" hex numbers, decimals, identifiers and strings. Keywords come from a
 * case-insensitive hash index built once from the word list.
 */
#include "highlight/HighlighterJScript.h"

#include <array>

namespace morvel {

namespace {

constexpr std::array<std::string_view, 9> jsKindNames = {"Comment", "Identifier", "Key",    "EndOfLine", "Number",
                                                         "Space",   "String",     "Symbol", "Unknown"};

using Kind = JScriptHighlighter::Kind;
using Range = JScriptHighlighter::Range;

// Every word in the list carries this kind, so any keyword match is reported as Key.
constexpr int key = static_cast<int>(Kind::Key);

// Words are compared without regard to case, so the pairs that differ only in case ("Link" and
// "link", "Form" and "form", "Anchor", "Array", "Select", "Reset", "Text", "Function") are one
// keyword each and stand here once.
constexpr Keyword jsWords[] = {
    {"E", key}, {"if", key}, {"back", key}, {"big", key}, {"abs", key}, {"go", key}, {"in", key},
    {"Area", key}, {"PI", key}, {"LN10", key}, {"LN2", key}, {"NaN", key}, {"ceil", key}, {"Date", key},
    {"bold", key}, {"name", key}, {"log", key}, {"Image", key}, {"tan", key}, {"min", key}, {"hash", key},
    {"atan2", key}, {"atan", key}, {"break", key}, {"href", key}, {"cos", key}, {"click", key}, {"acos", key},
    {"max", key}, {"LOG10E", key}, {"LOG2E", key}, {"for", key}, {"checked", key}, {"eval", key}, {"src", key},
    {"else", key}, {"var", key}, {"Math", key}, {"self", key}, {"sin", key}, {"new", key}, {"sub", key},
    {"asin", key}, {"Frame", key}, {"Hidden", key}, {"UTC", key}, {"exp", key}, {"Link", key}, {"Radio", key},
    {"join", key}, {"embeds", key}, {"blink", key}, {"fixed", key}, {"escape", key}, {"open", key},
    {"charAt", key}, {"top", key}, {"URL", key}, {"caller", key}, {"Form", key}, {"hspace", key},
    {"blur", key}, {"pow", key}, {"close", key}, {"search", key}, {"images", key}, {"object", key},
    {"reload", key}, {"this", key}, {"alert", key}, {"sup", key}, {"domain", key}, {"index", key},
    {"isNaN", key}, {"small", key}, {"while", key}, {"height", key}, {"cookie", key}, {"closed", key},
    {"loop", key}, {"parse", key}, {"Anchor", key}, {"with", key}, {"replace", key}, {"onLoad", key},
    {"value", key}, {"action", key}, {"getDate", key}, {"getDay", key}, {"border", key}, {"host", key},
    {"frames", key}, {"Array", key}, {"next", key}, {"Boolean", key}, {"Select", key}, {"taint", key},
    {"focus", key}, {"width", key}, {"method", key}, {"filename", key}, {"links", key}, {"random", key},
    {"vspace", key}, {"length", key}, {"title", key}, {"type", key}, {"appName", key}, {"floor", key},
    {"onClick", key}, {"onChange", key}, {"reset", key}, {"port", key}, {"Text", key}, {"Applet", key},
    {"target", key}, {"Checkbox", key}, {"encoding", key}, {"forms", key}, {"round", key}, {"sort", key},
    {"bgColor", key}, {"italics", key}, {"Number", key}, {"opener", key}, {"selected", key}, {"sqrt", key},
    {"SQRT2", key}, {"parent", key}, {"setDate", key}, {"write", key}, {"fgColor", key}, {"split", key},
    {"javaEnabled", key}, {"indexOf", key}, {"anchors", key}, {"confirm", key}, {"pathname", key},
    {"Plugin", key}, {"getTime", key}, {"refresh", key}, {"scroll", key}, {"getYear", key}, {"onBlur", key},
    {"strike", key}, {"valueOf", key}, {"comment", key}, {"submit", key}, {"unescape", key}, {"onAbort", key},
    {"forward", key}, {"String", key}, {"window", key}, {"location", key}, {"complete", key}, {"applets", key},
    {"Option", key}, {"lowsrc", key}, {"setTime", key}, {"Button", key}, {"reverse", key},
    {"appCodeName", key}, {"setYear", key}, {"referrer", key}, {"elements", key}, {"onFocus", key},
    {"onSelect", key}, {"Textarea", key}, {"hostname", key}, {"document", key}, {"onUnload", key},
    {"return", key}, {"onReset", key}, {"prompt", key}, {"plugins", key}, {"current", key}, {"untaint", key},
    {"status", key}, {"FileUpload", key}, {"writeln", key}, {"continue", key}, {"getMonth", key},
    {"Function", key}, {"parseInt", key}, {"onError", key}, {"SQRT1_2", key}, {"MimeType", key},
    {"taintEnabled", key}, {"navigator", key}, {"defaultChecked", key}, {"options", key}, {"suffixes", key},
    {"linkColor", key}, {"userAgent", key}, {"alinkColor", key}, {"getSeconds", key}, {"onSubmit", key},
    {"parseFloat", key}, {"getHours", key}, {"fontsize", key}, {"history", key}, {"setMonth", key},
    {"protocol", key}, {"Password", key}, {"lastModified", key}, {"fontcolor", key}, {"arguments", key},
    {"toString", key}, {"enabledPlugin", key}, {"setSeconds", key}, {"previous", key}, {"setHours", key},
    {"mimeTypes", key}, {"MIN_VALUE", key}, {"lastIndexOf", key}, {"substring", key}, {"selectedIndex", key},
    {"defaultValue", key}, {"MAX_VALUE", key}, {"vlinkColor", key}, {"description", key}, {"property", key},
    {"getMinutes", key}, {"appVersion", key}, {"toLowerCase", key}, {"toUpperCase", key},
    {"defaultSelected", key}, {"clearTimeout", key}, {"setMinutes", key}, {"setTimeout", key},
    {"prototype", key}, {"onMouseOut", key}, {"toGMTString", key}, {"onMouseOver", key}, {"constructor", key},
    {"defaultStatus", key}, {"toLocaleString", key}, {"getTimezoneOffset", key}, {"NEGATIVE_INFINITY", key},
    {"POSITIVE_INFINITY", key},
};
// Adding or removing a word breaks the build until this count is changed too.
static_assert(std::size(jsWords) == 240);

const KeywordIndex& JScriptIndex() {
    // Built once on first use; the hash ignores case, so "IF", "If" and "if" all hash alike.
    static const KeywordIndex index(jsWords, 252, KeywordHash::CaseInsensitive(), KeywordCompare::ByHashValue);
    return index;
}

// HexProc reads these after a "$", and HashProc reads digitSet after a "#".
const CharSet hexDigits = bytes::Set(bytes::hexDigits);
const CharSet digitSet = bytes::Set(bytes::digits);

}  // namespace

const ProcTable& JScriptHighlighter::Procs() {
    static const ProcTable table = [] {
        // Bytes 33-126 with no entry further down, such as "(" or ";", are read by SymbolProc.
        ProcTable t = ProcTable::For<JScriptHighlighter>({
            {bytes::Range(33, 126), &JScriptHighlighter::SymbolProc},
            {"\"'", &JScriptHighlighter::RepeatedQuoteStringProc},
            {"#", &JScriptHighlighter::HashProc},
            {"$", &JScriptHighlighter::HexProc},
            {"%&*+-|", &JScriptHighlighter::OperatorProc},
            {".", &JScriptHighlighter::DotProc},
            {"/", &JScriptHighlighter::SlashProc},
            {bytes::digits, &JScriptHighlighter::DecimalProc},
            {bytes::letters + "_", &JScriptHighlighter::IdentProc},
            {"?@\\^`", &JScriptHighlighter::UnknownProc},
            // 127 and 128-255 keep the default: one Unknown byte, drawn as a string.
        });
        return t;
    }();
    return table;
}

JScriptHighlighter::JScriptHighlighter()
    : WebScriptScanner(jsKindNames, JScriptIndex(), static_cast<RangeValue>(Range::BlockComment)) {
    AddSharedAttributes("Reserved word");
    BindAttributes();
    // Unknown tokens draw with StringAttri.
    MapKind(static_cast<int>(Kind::Unknown), StringAttri);
    UseProcs(Procs());
    SetDefaultFilter("Javascript files (*.js)|*.js");
}

void JScriptHighlighter::HashProc() {
    // A "#" and the digits after it, e.g. "#13", form one String token; with no digits the "#"
    // alone is the token.
    ++m_run;
    SkipSet(digitSet);
    m_tokenKind = static_cast<int>(Kind::String);
}

void JScriptHighlighter::HexProc() {
    // A "$" and the hex digits after it, e.g. "$1F", form one Number; a letter past "F" starts a
    // new token.
    ++m_run;
    SkipSet(hexDigits);
    m_tokenKind = static_cast<int>(Kind::Number);
}

// "%" and "*" are reported with the Space kind, as this highlighter always drew them.
void JScriptHighlighter::OperatorProc() {
    switch (Cur()) {
        case '%':
        case '*':
            // The kind is set after SymbolPair so that Space replaces whatever kind SymbolPair
            // gave.
            SymbolPair("=");
            m_tokenKind = static_cast<int>(Kind::Space);
            break;
        case '&': SymbolPair("&="); break;
        case '+': SymbolPair("+="); break;
        case '-': SymbolPair("-=>"); break;
        case '|': SymbolPair("|="); break;
        default: SymbolProc(); break;
    }
}

void JScriptHighlighter::DotProc() {
    // Only a full "..." is taken as one token. ".." gives two one-byte symbols, because the test
    // needs both following bytes to be dots.
    m_run += Peek(1) == '.' && Peek(2) == '.' ? 3 : 1;
    m_tokenKind = static_cast<int>(Kind::Symbol);
}

void JScriptHighlighter::SlashProc() {
    switch (Peek()) {
        case '*': BlockCommentOpen(); break;
        case '/': ToLineEndToken(static_cast<int>(Kind::Comment)); break;
        default: SymbolPair("="); break;
    }
}

}  // namespace morvel
