/*
 * Highlights PHP code on top of WebScriptScanner, which receives the kind names, the keyword index
 * and the block-comment range value. Scan resumes a string or block comment that a previous line
 * left open, and otherwise dispatches on the first byte through the proc table. Each proc advances
 * m_run over one token and sets m_tokenKind. Strings keep their quote's range until the matching
 * quote appears, so they may run over line ends.
 */
#include "highlight/HighlighterPHP.h"

#include <array>

namespace morvel {

namespace {

// One name per Kind value, in enum order.
constexpr std::array<std::string_view, 11> phpKindNames = {"Comment", "Identifier", "InvalidSymbol", "Key",
                                                           "EndOfLine", "Number",   "Space",         "String",
                                                           "Symbol",  "Unknown",    "Variable"};

using Kind = PHPHighlighter::Kind;
using Range = PHPHighlighter::Range;

constexpr int key = static_cast<int>(Kind::Key);

constexpr Keyword phpWords[] = {
    {"if", key}, {"die", key}, {"and", key}, {"do", key}, {"case", key}, {"echo", key}, {"or", key},
    {"real", key}, {"break", key}, {"endif", key}, {"for", key}, {"eval", key}, {"var", key}, {"else", key},
    {"new", key}, {"false", key}, {"int", key}, {"global", key}, {"float", key}, {"class", key},
    {"object", key}, {"elseif", key}, {"while", key}, {"xor", key}, {"exit", key}, {"double", key},
    {"list", key}, {"endfor", key}, {"array", key}, {"true", key}, {"include", key}, {"default", key},
    {"const", key}, {"isset", key}, {"static", key}, {"print", key}, {"integer", key}, {"empty", key},
    {"unset", key}, {"endwhile", key}, {"switch", key}, {"string", key}, {"extends", key}, {"require", key},
    {"return", key}, {"continue", key}, {"function", key}, {"cfunction", key}, {"endswitch", key},
    {"highlight_file", key}, {"__FILE__", key}, {"old_function", key}, {"__LINE__", key}, {"show_source", key},
    {"highlight_string", key},
};
static_assert(std::size(phpWords) == 55);

const KeywordIndex& PHPIndex() {
    static const KeywordIndex index(phpWords, 206, KeywordHash::CaseInsensitive(), KeywordCompare::ByHashValue);
    return index;
}

// Includes '-', '.', 'x' and the hex letters, so "0x1F" and "1.5e-3" are each one Number token.
const CharSet numberChars = bytes::Set(bytes::digits + "-.ABCDEFLXabcdeflx");

}  // namespace

const ProcTable& PHPHighlighter::Procs() {
    static const ProcTable table = ProcTable::For<PHPHighlighter>({
        {"!%*^", &PHPHighlighter::EqualSymbolProc},
        {"\"'", &PHPHighlighter::StringOpenProc},
        {"#", &PHPHighlighter::HashCommentProc},
        {"$", &PHPHighlighter::VariableProc},
        {"&+-<=>|", &PHPHighlighter::OperatorProc},
        {"(),.:;?[]{}~", &PHPHighlighter::SymbolProc},
        {"/", &PHPHighlighter::SlashProc},
        {bytes::digits, &PHPHighlighter::NumberProc},
        {"@", &PHPHighlighter::InvalidProc},
        {bytes::letters + "_", &PHPHighlighter::IdentProc},
        // '\\', '`', 127 and 128-255 keep the default: one Unknown byte, drawn as an identifier.
    });
    return table;
}

// The base receives the value of Range::BlockComment, the range that Scan resumes through
// BlockCommentContinue.
PHPHighlighter::PHPHighlighter()
    : WebScriptScanner(phpKindNames, PHPIndex(), static_cast<RangeValue>(Range::BlockComment)) {
    AddSharedAttributes("Reserved word");
    InvalidSymbolAttri = AddAttribute("Invalid symbol");
    VariableAttri = AddAttribute("Variable");
    BindAttributes();
    MapKind(static_cast<int>(Kind::InvalidSymbol), InvalidSymbolAttri);
    MapKind(static_cast<int>(Kind::Unknown), IdentifierAttri);
    MapKind(static_cast<int>(Kind::Variable), VariableAttri);
    UseProcs(Procs());
    SetDefaultFilter("PHP files (*.php,*.php3,*.phtml,*.inc)|*.php;*.php3;*.phtml;*.inc");
}

void PHPHighlighter::Scan() {
    switch (RangeAs<Range>()) {
        case Range::SingleQuoteString: StringContinue('\''); break;
        case Range::DoubleQuoteString: StringContinue('"'); break;
        case Range::BlockComment: BlockCommentContinue(); break;
        default:
            SetRange(Range::Normal);
            DispatchProc();
            break;
    }
}

// SymbolPair gets the bytes that may follow the first one; here '!', '%', '*' and '^' take an
// optional '=', as in "!=".
void PHPHighlighter::EqualSymbolProc() { SymbolPair("="); }

void PHPHighlighter::OperatorProc() {
    switch (Cur()) {
        case '&': SymbolPair("&="); break;
        case '+': SymbolPair("+="); break;
        // '-' joins "--", "-=" and "->"; '=' and '>' below join "==", "=>", ">=" and ">>".
        case '-': SymbolPair("-=>"); break;
        case '=': SymbolPair("=>"); break;
        case '>': SymbolPair("=>"); break;
        case '|': SymbolPair("|="); break;
        case '<':
            // "<<=" is the only three-byte symbol; otherwise '<' pairs with '=' or '<'.
            if (Peek(1) == '<' && Peek(2) == '=') {
                m_run += 3;
                m_tokenKind = static_cast<int>(Kind::Symbol);
            } else {
                SymbolPair("=<");
            }
            break;
        default: SymbolProc(); break;
    }
}

void PHPHighlighter::StringOpenProc() {
    const unsigned char quote = Cur();
    SetRange(quote == '"' ? Range::DoubleQuoteString : Range::SingleQuoteString);
    ++m_run;
    StringRun(quote);
}

// Runs to the closing quote (range back to Normal) or to the line break (range kept, the
// string goes on on the next line). In double quotes a backslash right before a quote keeps
// that quote in the string.
void PHPHighlighter::StringRun(unsigned char quote) {
    m_tokenKind = static_cast<int>(Kind::String);
    while (!AtBreak()) {
        const unsigned char c = Cur();
        ++m_run;
        // m_run has already passed the quote, so m_run - 2 is the byte before it: in "a\"b" the
        // middle quote follows a backslash and stays content, and the last one closes the string.
        // A single-quoted string closes at its next apostrophe.
        if (c == quote && !(quote == '"' && ByteAt(m_run - 2) == '\\')) {
            SetRange(Range::Normal);
            return;
        }
    }
}

void PHPHighlighter::StringContinue(unsigned char quote) {
    // When the continued line is already at its break, BreakProcIfAtBreak produces the token and
    // StringRun is not entered.
    if (BreakProcIfAtBreak()) return;
    StringRun(quote);
}

void PHPHighlighter::HashCommentProc() { ToLineEndToken(static_cast<int>(Kind::Comment)); }

void PHPHighlighter::VariableProc() {
    ++m_run;
    // '$' and the word bytes after it form one Variable token, as in "$count".
    SkipSet(WebScriptWordChars());
    m_tokenKind = static_cast<int>(Kind::Variable);
}

void PHPHighlighter::NumberProc() {
    ++m_run;
    while (m_run < m_len && numberChars.test(Cur())) {
        // Stops before "..", so "1..5" yields "1" and leaves the dots to SymbolProc.
        if (Cur() == '.' && Peek() == '.') break;
        ++m_run;
    }
    m_tokenKind = static_cast<int>(Kind::Number);
}

void PHPHighlighter::SlashProc() {
    switch (Peek()) {
        case '*': BlockCommentOpen(); break;
        case '/': ToLineEndToken(static_cast<int>(Kind::Comment)); break;
        default: SymbolPair("="); break;
    }
}

void PHPHighlighter::InvalidProc() {
    ++m_run;
    // '@' gets its own InvalidSymbol kind and attribute.
    m_tokenKind = static_cast<int>(Kind::InvalidSymbol);
}

}  // namespace morvel
