/*
 * Scans AWK script lines into tokens. A dispatch table picks a handler by the first byte of each
 * token, and each handler moves m_run past its token and records its kind. Words are looked up in
 * one fixed list whose entries carry their own kind, so a single search tells keyword, internal
 * function and system variable apart. The list is sorted once, without regard to case, into a
 * static pointer vector that the constructor builds up front; a lookup then still needs the exact
 * case. Operators are matched by peeking one byte ahead, and several lone operator bytes are
 * reported as identifiers rather than symbols.
 */
#include "highlight/HighlighterAWK.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/NameOrder.h"

namespace morvel {

namespace {

// Indexed by Kind, so the order here must follow the enum: ten names for its ten values.
constexpr std::array<std::string_view, 10> awkKindNames = {"Comment", "Identifier", "InternalFunction", "Key",
                                                           "EndOfLine", "Number", "Space", "String", "Symbol",
                                                           "SystemValue"};

using Kind = AWKHighlighter::Kind;
constexpr int sys = static_cast<int>(Kind::SystemValue);
constexpr int fun = static_cast<int>(Kind::InternalFunction);
constexpr int key = static_cast<int>(Kind::Key);
constexpr int nextMark = 10;  // "next", which may take " file" with it

// Each entry's kind is the token kind WordProc reports when the entry matches; only "next" carries
// a tag, which WordProc checks before trying to join it with a following "file".
constexpr Keyword awkWords[] = {
    {"ARGC", sys},      {"ARGIND", sys},     {"ARGV", sys},      {"CONVFMT", sys},     {"ENVIRON", sys},
    {"ERRNO", sys},     {"FIELDWIDTH", sys}, {"FILENAME", sys},  {"FNR", sys},         {"FS", sys},
    {"IGNORECASE", sys}, {"NF", sys},        {"NR", sys},        {"OFMT", sys},        {"OFS", sys},
    {"ORS", sys},       {"RLENGTH", sys},    {"RS", sys},        {"RSTART", sys},      {"SUBSEP", sys},
    {"atan2", fun},     {"close", fun},      {"cos", fun},       {"delete", fun},      {"exp", fun},
    {"gsub", fun},      {"index", fun},      {"int", fun},       {"jindex", fun},      {"jlength", fun},
    {"jsubstr", fun},   {"length", fun},     {"log", fun},       {"match", fun},       {"printf", fun},
    {"rand", fun},      {"sin", fun},        {"split", fun},     {"sprintf", fun},     {"sqrt", fun},
    {"srand", fun},     {"strftime", fun},   {"sub", fun},       {"substr", fun},      {"system", fun},
    {"systime", fun},   {"tolower", fun},    {"toupper", fun},   {"BEGIN", key},       {"break", key},
    {"continue", key},  {"do", key},         {"else", key},      {"END", key},         {"exit", key},
    {"for", key},       {"function", key},   {"getline", key},   {"if", key},          {"print", key},
    {"return", key},    {"while", key},      {"next", key, nextMark},
};
// Guards the table's size; adding or removing a word means updating this count.
static_assert(std::size(awkWords) == 63);

// The words sorted without regard to case, as the list is searched.
const std::vector<const Keyword*>& SortedWords() {
    // Built on the first call and kept from then on; FindWord's binary search depends on this
    // order, which uses the same AsciiUpper key it searches with.
    static const std::vector<const Keyword*> sorted = [] {
        std::vector<const Keyword*> words;
        for (const Keyword& w : awkWords) words.push_back(&w);
        std::sort(words.begin(), words.end(),
                  [](const Keyword* a, const Keyword* b) { return AsciiUpper(a->word) < AsciiUpper(b->word); });
        return words;
    }();
    return sorted;
}

// Found without regard to case, it counts only when it matches the entry exactly.
const Keyword* FindWord(std::string_view word) {
    const std::string upper = AsciiUpper(word);
    const auto& words = SortedWords();
    // Finds the first entry whose upper-case form is not below the word's upper-case form.
    const auto it = std::lower_bound(words.begin(), words.end(), upper,
                                     [](const Keyword* w, const std::string& u) { return AsciiUpper(w->word) < u; });
    if (it == words.end() || AsciiUpper((*it)->word) != upper) return nullptr;
    // Example: "Begin" finds "BEGIN" through the case-free search, then fails this exact test and
    // comes back null, so WordProc reports an identifier. Only the first entry of each upper-case
    // form is ever examined.
    return (*it)->word == word ? *it : nullptr;
}

const CharSet letters = bytes::Set(bytes::letters);
const CharSet digits = bytes::Set(bytes::digits);
const CharSet lettersAndDigits = bytes::Set(bytes::letters + bytes::digits);

}  // namespace

const ProcTable& AWKHighlighter::Procs() {
    // Later entries take their bytes over from the first entry's wide range; bytes 1 to 32 have no
    // rule in this table.
    static const ProcTable table = ProcTable::For<AWKHighlighter>({
        // Every byte without a rule of its own is a symbol, a 0 byte inside the line included.
        {std::string(1, '\0') + bytes::Range(33, 255), &AWKHighlighter::SymbolProc},
        {bytes::letters, &AWKHighlighter::WordProc},
        {bytes::digits, &AWKHighlighter::NumberProc},
        {"\"'", &AWKHighlighter::StringProc},
        {"#", &AWKHighlighter::CommentProc},
        {"$", &AWKHighlighter::DollarProc},
        {"!", &AWKHighlighter::BangProc},
        {"%*/<=>^", &AWKHighlighter::AssignOpProc},
        {"&|", &AWKHighlighter::DoubledOrIdentProc},
        {"()[]", &AWKHighlighter::IdentCharProc},
        {"+-", &AWKHighlighter::PlusMinusProc},
        {"?", &AWKHighlighter::QuestionProc},
    });
    return table;
}

// MapKind is given every kind but EndOfLine. SortedWords is called here so the sorted list exists
// before the first line is scanned.
AWKHighlighter::AWKHighlighter() : FamilyAHighlighter(awkKindNames) {
    CommentAttri = AddAttribute("Comment", 0xFF0000);
    IdentifierAttri = AddAttribute("Identifier");
    InterFuncAttri = AddAttribute("Internal function", 0x408080, clNone, fsBold);
    KeyAttri = AddAttribute("Reserved word", 0xFF0080, clNone, fsBold);
    NumberAttri = AddAttribute("Number");
    SpaceAttri = AddAttribute("Space");
    StringAttri = AddAttribute("String", 0x808000);
    SymbolAttri = AddAttribute("Symbol", clNone, clNone, fsBold);
    SysVarAttri = AddAttribute("System value", 0x0080FF, clNone, fsBold);
    BindAttributes();
    MapKind(static_cast<int>(Kind::Comment), CommentAttri);
    MapKind(static_cast<int>(Kind::Identifier), IdentifierAttri);
    MapKind(static_cast<int>(Kind::InternalFunction), InterFuncAttri);
    MapKind(static_cast<int>(Kind::Key), KeyAttri);
    MapKind(static_cast<int>(Kind::Number), NumberAttri);
    MapKind(static_cast<int>(Kind::Space), SpaceAttri);
    MapKind(static_cast<int>(Kind::String), StringAttri);
    MapKind(static_cast<int>(Kind::Symbol), SymbolAttri);
    MapKind(static_cast<int>(Kind::SystemValue), SysVarAttri);
    UseProcs(Procs());
    SortedWords();
    SetDefaultFilter("AWK Script (*.awk)|*.awk");
}

HighlighterAttributes* AWKHighlighter::StandardAttribute(int kind) const {
    switch (kind) {
        case AttrComment: return CommentAttri;
        case AttrKeyword: return KeyAttri;
        case AttrWhitespace: return SpaceAttri;
        default: return nullptr;
    }
}

CharSet AWKHighlighter::WordChars() const { return lettersAndDigits; }

// The run holds letters only, so a digit or "_" ends the word; the run is then looked up whole,
// and a miss makes it one identifier.
void AWKHighlighter::WordProc() {
    const int start = m_run;
    SkipSet(letters);
    const std::string_view word(m_line + start, static_cast<std::size_t>(m_run - start));
    const Keyword* found = FindWord(word);
    if (found == nullptr) {
        SetKind(Kind::Identifier);
        return;
    }
    m_tokenKind = found->kind;
    if (found->tag == nextMark) {
        // "next file" is one keyword: blanks, "file", then a control character, a blank or ";".
        int pos = m_run;
        while (ByteAt(pos) == ' ' && pos < m_len) ++pos;
        // Example: in "next file;" the run stops after "next", one blank is skipped, "file"
        // follows and then ";", so m_run moves past "file" and the nine bytes form one Key token.
        // In "next filex" the "x" blocks the join. "nextfile" never gets here, because the letter
        // run takes all eight bytes and misses. Only spaces count as blanks, and at least one is
        // needed.
        if (pos > m_run && m_len - pos >= 4 && std::string_view(m_line + pos, 4) == "file") {
            const unsigned char after = ByteAt(pos + 4);
            if (after < 33 || after == ';') m_run = pos + 4;
        }
    }
}

// Digits only: in "3.14" the "." is left to the symbol rule, and the digits after it start a new
// number.
void AWKHighlighter::NumberProc() {
    ++m_run;
    SkipSet(digits);
    SetKind(Kind::Number);
}

void AWKHighlighter::StringProc() {
    // Whichever quote opened it, the string ends after a double quote that no backslash
    // precedes; a control character or the line's end first makes the run a plain identifier.
    ++m_run;
    // Stops at a byte below 32 as well as at the line end; either way m_run stays there and
    // everything scanned, opening quote included, becomes one identifier token.
    while (!AtEnd() && Cur() >= 32) {
        // Only the one byte before the quote is checked: in "a\"b" the middle quote does not
        // close, and the string runs on to the last quote.
        const bool closes = Cur() == '"' && ByteAt(m_run - 1) != '\\';
        ++m_run;
        if (closes) {
            SetKind(Kind::String);
            return;
        }
    }
    SetKind(Kind::Identifier);
}

void AWKHighlighter::CommentProc() { ToLineEndToken(static_cast<int>(Kind::Comment)); }

// Example: "$1 " gives a two-byte symbol. "$12" fails the second test because "2" is a digit, so
// "$" becomes one identifier and "12" a number.
void AWKHighlighter::DollarProc() {
    // "$1" is a field reference; "$1x" and "$NF" leave the "$" alone.
    if (digits.test(Peek(1)) && !lettersAndDigits.test(Peek(2))) {
        m_run += 2;
        SetKind(Kind::Symbol);
    } else {
        ++m_run;
        SetKind(Kind::Identifier);
    }
}

// "!=" and "!~" are two-byte symbols; a lone "!" is a one-byte symbol.
void AWKHighlighter::BangProc() {
    m_run += (Peek() == '=' || Peek() == '~') ? 2 : 1;
    SetKind(Kind::Symbol);
}

// Any of % * / < = > ^ followed by "=" is a two-byte symbol, so "<=", "==" and "*=" each come out
// whole, while "<<" becomes two one-byte symbols.
void AWKHighlighter::AssignOpProc() {
    m_run += Peek() == '=' ? 2 : 1;
    SetKind(Kind::Symbol);
}

// "&&" and "||" are symbols; a single "&" or "|" is reported as a one-byte identifier.
void AWKHighlighter::DoubledOrIdentProc() {
    if (Peek() == Cur()) {
        m_run += 2;
        SetKind(Kind::Symbol);
    } else {
        ++m_run;
        SetKind(Kind::Identifier);
    }
}

// Brackets and parentheses are one-byte identifiers, not symbols.
void AWKHighlighter::IdentCharProc() {
    ++m_run;
    SetKind(Kind::Identifier);
}

// Covers "++", "--", "+=" and "-="; "+-" becomes two one-byte symbols.
void AWKHighlighter::PlusMinusProc() {
    m_run += (Peek() == Cur() || Peek() == '=') ? 2 : 1;
    SetKind(Kind::Symbol);
}

// "?:" is one symbol; a lone "?", as in a conditional expression, is a one-byte identifier.
void AWKHighlighter::QuestionProc() {
    if (Peek() == ':') {
        m_run += 2;
        SetKind(Kind::Symbol);
    } else {
        ++m_run;
        SetKind(Kind::Identifier);
    }
}

}  // namespace morvel
