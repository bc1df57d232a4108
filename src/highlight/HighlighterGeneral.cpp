/*
 * Colours text for a configurable language: the comment styles, the string delimiter, the keyword
 * list and whether # starts a preprocessor line are all settings. Multi-line comments are tracked
 * in the range, so Scan continues an open comment through CommentRun and otherwise dispatches on
 * the token's first byte. There are two proc tables, one for each string delimiter. The keyword
 * list is stored in the registry beside the attributes.
 */
#include "highlight/HighlighterGeneral.h"

#include <array>

namespace morvel {

namespace {

constexpr std::array<std::string_view, 10> generalKindNames = {"Comment", "Identifier", "Key",    "EndOfLine",
                                                               "Number",  "Preprocessor", "Space", "String",
                                                               "Symbol",  "Unknown"};

using Kind = GeneralHighlighter::Kind;
using Range = GeneralHighlighter::Range;

const CharSet digits = bytes::Set(bytes::digits);
const CharSet hexDigits = bytes::Set(bytes::hexDigits);

}  // namespace

// Both tables are built once and differ only in which quote byte goes to StringProc;
// SetStringDelim switches between them.
const ProcTable& GeneralHighlighter::Procs(StringDelim delim) {
    auto build = [](const char* quote) {
        return ProcTable::For<GeneralHighlighter>({
            {bytes::letters + "_", &GeneralHighlighter::WordProc},
            {bytes::digits, &GeneralHighlighter::NumberProc},
            {"#", &GeneralHighlighter::HashProc},
            {"$", &GeneralHighlighter::HexProc},
            {"(", &GeneralHighlighter::RoundOpenProc},
            {"/", &GeneralHighlighter::SlashProc},
            {";", &GeneralHighlighter::SemicolonProc},
            {"{", &GeneralHighlighter::BraceOpenProc},
            {quote, &GeneralHighlighter::StringProc},
        });
    };
    static const ProcTable singleQuote = build("'");
    static const ProcTable doubleQuote = build("\"");
    return delim == StringDelim::sdDoubleQuote ? doubleQuote : singleQuote;
}

// The range starts as Normal. Attributes are bound before kinds are mapped, Unknown is drawn as a
// symbol, and the identifier bytes start from the base class's word bytes.
GeneralHighlighter::GeneralHighlighter()
    : FamilyAHighlighter(generalKindNames, static_cast<RangeValue>(Range::Normal)) {
    CommentAttri = AddAttribute("Comment", clNone, clNone, fsItalic);
    IdentifierAttri = AddAttribute("Identifier");
    KeyAttri = AddAttribute("Reserved word", clNone, clNone, fsBold);
    NumberAttri = AddAttribute("Number");
    SpaceAttri = AddAttribute("Space");
    StringAttri = AddAttribute("String");
    SymbolAttri = AddAttribute("Symbol");
    PreprocessorAttri = AddAttribute("Preprocessor");
    BindAttributes();
    MapKind(static_cast<int>(Kind::Comment), CommentAttri);
    MapKind(static_cast<int>(Kind::Identifier), IdentifierAttri);
    MapKind(static_cast<int>(Kind::Key), KeyAttri);
    MapKind(static_cast<int>(Kind::Number), NumberAttri);
    MapKind(static_cast<int>(Kind::Preprocessor), PreprocessorAttri);
    MapKind(static_cast<int>(Kind::Space), SpaceAttri);
    MapKind(static_cast<int>(Kind::String), StringAttri);
    MapKind(static_cast<int>(Kind::Symbol), SymbolAttri);
    MapKind(static_cast<int>(Kind::Unknown), SymbolAttri);
    UseProcs(Procs(m_stringDelim));
    m_identifierChars = CustomHighlighter::WordChars();
}

// Fires the listeners on every call, even when the value is unchanged, unlike
// SetDetectPreprocessor.
void GeneralHighlighter::SetComments(CommentStyles value) {
    m_comments = value;
    ChangeListeners().Fire();
}

void GeneralHighlighter::SetDetectPreprocessor(bool value) {
    if (value == m_detectPreprocessor) return;
    m_detectPreprocessor = value;
    ChangeListeners().Fire();
}

// Lists every byte in the set in ascending order, so passing this text to SetIdentifierChars
// restores the same set.
std::string GeneralHighlighter::IdentifierChars() const {
    std::string text;
    for (unsigned c = 0; c < 256; ++c) {
        if (m_identifierChars.test(c)) text.push_back(static_cast<char>(c));
    }
    return text;
}

void GeneralHighlighter::SetIdentifierChars(std::string_view value) { m_identifierChars = bytes::Set(value); }

void GeneralHighlighter::SetKeyWords(std::vector<std::string>& lines) {
    m_keyWords.Set(lines);
    ChangeListeners().Fire();
}

// Only the proc table changes; StringProc reads m_stringDelim itself.
void GeneralHighlighter::SetStringDelim(StringDelim value) {
    if (value == m_stringDelim) return;
    m_stringDelim = value;
    UseProcs(Procs(value));
}

// Fails only when the key cannot be opened; the keyword list is read before the attributes.
bool GeneralHighlighter::ReadFromRegistry(RootKey root, const std::string& key) {
    Registry registry(root);
    if (!registry.OpenKeyReadOnly(key)) return false;
    ReadKeyWordsValue(registry, m_keyWords);
    return ReadAttributes(registry);
}

bool GeneralHighlighter::WriteToRegistry(RootKey root, const std::string& key) {
    Registry registry(root);
    if (!registry.OpenKey(key, true)) return false;
    WriteKeyWordsValue(registry, m_keyWords);
    return WriteAttributes(registry);
}

void GeneralHighlighter::Scan() {
    // An open comment goes on from where this token starts; a line break inside the line is its
    // own token, so no token is ever empty or scanned twice.
    switch (RangeAs<Range>()) {
        case Range::AnsiComment:
            if (!BreakProcIfAtBreak()) CommentRun("*)");
            break;
        case Range::PasComment:
            if (!BreakProcIfAtBreak()) CommentRun("}");
            break;
        case Range::CComment:
            if (!BreakProcIfAtBreak()) CommentRun("*/");
            break;
        default: DispatchProc(); break;
    }
}

// The kind is set first, so even an unclosed run is a comment. On the closer the range returns to
// Normal; reaching the break leaves the range set, so the next line continues the comment. For (*
// a *) b the token is (* a *) and b is scanned normally.
void GeneralHighlighter::CommentRun(std::string_view closer) {
    SetKind(Kind::Comment);
    while (!AtBreak()) {
        if (LookingAt(closer)) {
            m_run += static_cast<int>(closer.size());
            SetRange(Range::Normal);
            return;
        }
        ++m_run;
    }
}

// With ANSI comments on, (* opens a comment once both bytes are taken and (. is a two-byte symbol;
// otherwise ( is a plain symbol.
void GeneralHighlighter::RoundOpenProc() {
    if ((m_comments & csAnsiStyle) != 0) {
        if (Peek() == '*') {
            SetRange(Range::AnsiComment);
            m_run += 2;
            CommentRun("*)");
            return;
        }
        if (Peek() == '.') {
            m_run += 2;
            SetKind(Kind::Symbol);
            return;
        }
    }
    SymbolProc();
}

// Two slashes comment out the line whatever m_comments holds, while slash-star needs the C style.
void GeneralHighlighter::SlashProc() {
    if (Peek() == '/') {
        ToLineEndToken(static_cast<int>(Kind::Comment));
    } else if (Peek() == '*' && (m_comments & csCStyle) != 0) {
        // The search for the closer starts at the opener's "*", so "/*/" is a whole comment.
        SetRange(Range::CComment);
        ++m_run;
        CommentRun("*/");
    } else {
        SymbolProc();
    }
}

// With Pascal comments on, the brace is consumed and the comment runs to the next close brace.
void GeneralHighlighter::BraceOpenProc() {
    if ((m_comments & csPasStyle) != 0) {
        SetRange(Range::PasComment);
        ++m_run;
        CommentRun("}");
    } else {
        SymbolProc();
    }
}

void GeneralHighlighter::SemicolonProc() {
    if ((m_comments & (csAsmStyle | csBasStyle)) != 0) {
        // The comment runs over CR and LF bytes inside the line, up to a 0 byte or the end.
        while (!AtEnd() && Cur() != 0) ++m_run;
        SetKind(Kind::Comment);
    } else {
        SymbolProc();
    }
}

// With preprocessor detection on, the whole line is one Preprocessor token; otherwise # and any
// digits after it form a String token, as in #13.
void GeneralHighlighter::HashProc() {
    if (m_detectPreprocessor) {
        ToLineEndToken(static_cast<int>(Kind::Preprocessor));
        return;
    }
    ++m_run;
    SkipSet(digits);
    SetKind(Kind::String);
}

// A dollar sign plus any hex digits is a Number; a lone $ is a one-byte number.
void GeneralHighlighter::HexProc() {
    ++m_run;
    SkipSet(hexDigits);
    SetKind(Kind::Number);
}

// An x anywhere in the run switches to hex digits and ends the number, so 0x1F is one token; two
// dots in a row end it, so 1..5 gives 1.
void GeneralHighlighter::NumberProc() {
    ++m_run;
    while (!AtEnd()) {
        const unsigned char c = Cur();
        if (c == 'x') {
            ++m_run;
            SkipSet(hexDigits);
            break;
        }
        if (c == '.' && Peek() == '.') break;
        if (!digits.test(c) && c != '.' && c != 'E' && c != 'e') break;
        ++m_run;
    }
    SetKind(Kind::Number);
}

// Word bytes come from familyA::IdentChars, and the whole word is checked against the keyword
// list.
void GeneralHighlighter::WordProc() {
    const int start = m_run;
    SkipSet(familyA::IdentChars());
    const std::string_view word(m_line + start, static_cast<std::size_t>(m_run - start));
    SetKind(m_keyWords.Contains(word) ? Kind::Key : Kind::Identifier);
}

// A triple delimiter is stepped over by two bytes, so the quoted run starts at the third.
void GeneralHighlighter::StringProc() {
    const unsigned char delim = m_stringDelim == StringDelim::sdDoubleQuote ? '"' : '\'';
    if (Peek(1) == delim && Peek(2) == delim) m_run += 2;
    QuotedToBreakInclusive(delim);
    SetKind(Kind::String);
}

}  // namespace morvel
