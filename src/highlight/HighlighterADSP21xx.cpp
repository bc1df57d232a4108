/*
 * Scans ADSP21xx source line by line for the FamilyBScanner base. A byte-dispatch table picks a
 * proc from each token's first byte, and the identifier proc looks words up in a fixed hash table
 * of reserved words, registers and conditions. Brace and slash-star comments carry their range
 * across lines, while the "b#" and "h#" number ranges last only for the one token after the
 * prefix. The constructor registers attributes, maps token kinds to them, installs the dispatch
 * table and builds the word table. Colours can also be imported from another editor's stored
 * highlight settings.
 */
#include "highlight/HighlighterADSP21xx.h"

#include <array>
#include <exception>
#include <vector>

#include "highlight/Keywords.h"
#include "platform/NameOrder.h"

namespace morvel {

namespace {

// Kind names handed to the base scanner for TokenKindName.
constexpr std::array<std::string_view, 11> adspKindNames = {"Comment", "Condition", "Identifier", "Key",
                                                            "EndOfLine", "Number",  "Register",   "Space",
                                                            "String",  "Symbol",    "Unknown"};

using Kind = ADSP21xxHighlighter::Kind;
using Range = ADSP21xxHighlighter::Range;

// Short int forms of the kinds, so the word table can store a kind for each word.
constexpr int key = static_cast<int>(Kind::Key);
constexpr int reg = static_cast<int>(Kind::Register);
constexpr int cond = static_cast<int>(Kind::Condition);
constexpr int ident = static_cast<int>(Kind::Identifier);

// "b" and "h" are number prefixes when a "#" follows them.
enum Tag : int { plainWord, binaryPrefix, hexPrefix };

// Each entry holds a word, the kind its token gets and, for the two prefixes, a tag. Lookup
// compares without regard to case, so the capitals in spellings such as "Do" or "If" do not
// restrict matching.
constexpr Keyword adspWords[] = {
    {"b", ident, binaryPrefix}, {"h", ident, hexPrefix},
    {"abstract", key}, {"alt_reg", key}, {"and", key}, {"ar_sat", key}, {"ashift", key}, {"astat", key},
    {"aux", key}, {"av_latch", key}, {"bit_rev", key}, {"boot", key}, {"by", key}, {"cache", key},
    {"call", key}, {"clear", key}, {"clr", key}, {"clrbit", key}, {"cntl", key}, {"const", key},
    {"define", key}, {"dis", key}, {"Do", key}, {"else", key}, {"ena", key}, {"endif", key}, {"endmacro", key},
    {"endmod", key}, {"entry", key}, {"expadj", key}, {"external", key}, {"for", key}, {"global", key},
    {"go_mode", key}, {"idle", key}, {"If", key}, {"ifdef", key}, {"ifndef", key}, {"In", key},
    {"include", key}, {"init", key}, {"jump", key}, {"local", key}, {"loop", key}, {"lshift", key},
    {"m_mode", key}, {"macro", key}, {"modify", key}, {"module", key}, {"name", key}, {"neg", key},
    {"newpage", key}, {"nop", key}, {"norm", key}, {"Of", key}, {"Or", key}, {"pass", key}, {"pop", key},
    {"port", key}, {"push", key}, {"regbank", key}, {"reset", key}, {"rnd", key}, {"rom", key}, {"rti", key},
    {"rts", key}, {"sat", key}, {"set", key}, {"setbit", key}, {"shift", key}, {"shl", key}, {"Shr", key},
    {"sstat", key}, {"static", key}, {"sts", key}, {"test", key}, {"testbit", key}, {"tglbit", key},
    {"toggle", key}, {"trap", key}, {"true", key}, {"undef", key}, {"Until", key}, {"var", key}, {"xor", key},
    {"abs", reg}, {"ac", reg}, {"af", reg}, {"ar", reg}, {"av", reg}, {"ax0", reg}, {"ax1", reg}, {"ay0", reg},
    {"ay1", reg}, {"bm", reg}, {"circ", reg}, {"cntr", reg}, {"divq", reg}, {"divs", reg}, {"dm", reg},
    {"DMOVLAY", reg}, {"emode", reg}, {"exp", reg}, {"fl0", reg}, {"fl1", reg}, {"fl2", reg}, {"flag_in", reg},
    {"flag_out", reg}, {"hi", reg}, {"i0", reg}, {"i1", reg}, {"i2", reg}, {"i3", reg}, {"i4", reg},
    {"i5", reg}, {"i6", reg}, {"i7", reg}, {"icntl", reg}, {"ifc", reg}, {"imask", reg}, {"io", reg},
    {"l0", reg}, {"l1", reg}, {"l2", reg}, {"l3", reg}, {"l4", reg}, {"l5", reg}, {"l6", reg}, {"l7", reg},
    {"lo", reg}, {"m0", reg}, {"m1", reg}, {"m2", reg}, {"m3", reg}, {"m4", reg}, {"m5", reg}, {"m6", reg},
    {"m7", reg}, {"mr", reg}, {"mr0", reg}, {"mr1", reg}, {"mr2", reg}, {"mstat", reg}, {"mx0", reg},
    {"mx1", reg}, {"my0", reg}, {"my1", reg}, {"pc", reg}, {"pm", reg}, {"ram", reg}, {"rx0", reg},
    {"rx1", reg}, {"sb", reg}, {"sec_reg", reg}, {"seg", reg}, {"segment", reg}, {"si", reg}, {"sr", reg},
    {"sr0", reg}, {"sr1", reg}, {"su", reg}, {"timer", reg}, {"topofpcstack", reg}, {"tx0", reg}, {"tx1", reg},
    {"ce", cond}, {"eq", cond}, {"forever", cond}, {"ge", cond}, {"gt", cond}, {"le", cond}, {"lt", cond},
    {"mf", cond}, {"mv", cond}, {"ne", cond}, {"not", cond}, {"ss", cond}, {"us", cond}, {"uu", cond},
};
// Keeps the table size in step with its groups: two prefixes, 83 reserved words, 80 registers and
// 14 conditions. A word added without updating this fails the build.
static_assert(std::size(adspWords) == 2 + 83 + 80 + 14);

// letterChars start and hash a word, tailChars may follow it without adding to the hash, and
// identChars is the full word set used for skipping and WordChars.
const CharSet letterChars = bytes::Set(bytes::letters + "_");
const CharSet tailChars = bytes::Set(bytes::digits + "_");
const CharSet identChars = bytes::Set(bytes::letters + bytes::digits + "_");
const CharSet hexChars = bytes::Set(bytes::hexDigits);
const CharSet binaryChars = bytes::Set("01");
// Digits and hex letters that no binary number holds; one directly after the binary digits turns
// the token into an identifier.
const CharSet notBinaryChars = bytes::Set("23456789ABCDEFabcdef");
// Every byte a number that starts with a digit may run over, so "0x1F" and "1.5" each stay one
// token.
const CharSet numberChars = bytes::Set(".0123456789ABCDEFXabcdefx");

// The identifier-function table of 192 slots. A word hashes over its letters and underscores;
// digits and underscores directly after that run belong to the word but add nothing, so "ax0"
// lands in the slot of "ax". Words then compare without regard to case, digit by digit.
class AdspWords {
public:
    static constexpr unsigned lastIndex = 191;

    // Runs once, through Words(). Each word's hash must fall within the 192 slots, and its
    // letter-and-tail run must cover the whole word, or KeywordError is thrown. A word like "a1b"
    // would stop after "a1" and be refused.
    AdspWords() {
        for (const Keyword& word : adspWords) {
            const char* p = word.word.data();
            int length = 0;
            const unsigned hash = Hash(p, p + word.word.size(), length);
            if (hash > lastIndex || length != static_cast<int>(word.word.size())) {
                throw KeywordError("Keyword \"" + std::string(word.word) + "\" does not fit the keyword table");
            }
            m_slots[hash].push_back(&word);
        }
    }

    // Sums the per-byte values over the leading letters and underscores, then walks past digits
    // and underscores; length reports the whole run. For "ax0" the sum covers only "a" and "x",
    // and length is 3.
    static unsigned Hash(const char* p, const char* end, int& length) {
        static const KeywordHash values = KeywordHash::CaseInsensitive();
        unsigned hash = 0;
        const char* q = p;
        while (q < end && letterChars.test(static_cast<unsigned char>(*q))) {
            hash += values.values[static_cast<unsigned char>(*q)];
            ++q;
        }
        while (q < end && tailChars.test(static_cast<unsigned char>(*q))) ++q;
        length = static_cast<int>(q - p);
        return hash;
    }

    // A run whose hash exceeds lastIndex cannot be a known word. Otherwise every entry in that
    // slot is compared with the full run, so "ax" and "ax0" share a slot but only the exact
    // spelling matches.
    const Keyword* Lookup(const char* p, const char* end, int& length) const {
        const unsigned hash = Hash(p, end, length);
        if (hash > lastIndex) return nullptr;
        const std::string_view candidate(p, static_cast<std::size_t>(length));
        for (const Keyword* word : m_slots[hash]) {
            if (EqualsIgnoreCase(word->word, candidate)) return word;
        }
        return nullptr;
    }

private:
    // Pointers into the static adspWords array, so they stay valid as long as the table does.
    std::array<std::vector<const Keyword*>, lastIndex + 1> m_slots;
};

// Built on first use, then shared by all instances.
const AdspWords& Words() {
    static const AdspWords words;
    return words;
}

}  // namespace

// Built once and shared by all instances. A "/" may start either a block comment or a symbol.
const ProcTable& ADSP21xxHighlighter::Procs() {
    static const ProcTable table = ProcTable::For<ADSP21xxHighlighter>({
        {"!", &ADSP21xxHighlighter::BangProc},
        {"$", &ADSP21xxHighlighter::HexProc},
        {"'", &ADSP21xxHighlighter::DoubledQuoteStringProc},
        {"/", &ADSP21xxHighlighter::SlashProc},
        {bytes::digits, &ADSP21xxHighlighter::NumberProc},
        {">}", &ADSP21xxHighlighter::SymbolProc},
        {bytes::letters + "_", &ADSP21xxHighlighter::IdentProc},
        {"{", &ADSP21xxHighlighter::BraceProc},
        // Every other byte keeps the default: one Unknown byte.
    });
    return table;
}

ADSP21xxHighlighter::ADSP21xxHighlighter() : FamilyBScanner(FamilyBMember::ADSP21xx, adspKindNames) {
    CommentAttri = AddAttribute("Comment", 0x808000, clNone, fsItalic);
    IdentifierAttri = AddAttribute("Identifier");
    KeyAttri = AddAttribute("Reserved word", clNone, clNone, fsBold);
    NumberAttri = AddAttribute("Number", 0x008080);
    RegisterAttri = AddAttribute("Register", 0xFF0000);
    ConditionAttri = AddAttribute("Condition", 0xFF00FF);
    SpaceAttri = AddAttribute("Space");
    SymbolAttri = AddAttribute("Symbol");
    StringAttri = AddAttribute("String");
    // Shown in the colouring panel and stored with the others, though no token uses them.
    AddAttribute("Null");
    AddAttribute("Unknown word");
    // Called after the last AddAttribute, so every attribute is hooked and snapshot.
    BindAttributes();
    MapKind(static_cast<int>(Kind::Comment), CommentAttri);
    MapKind(static_cast<int>(Kind::Condition), ConditionAttri);
    MapKind(static_cast<int>(Kind::Identifier), IdentifierAttri);
    MapKind(static_cast<int>(Kind::Key), KeyAttri);
    MapKind(static_cast<int>(Kind::Number), NumberAttri);
    MapKind(static_cast<int>(Kind::Register), RegisterAttri);
    MapKind(static_cast<int>(Kind::Space), SpaceAttri);
    MapKind(static_cast<int>(Kind::String), StringAttri);
    MapKind(static_cast<int>(Kind::Symbol), SymbolAttri);
    // Unknown bytes are drawn with the symbol attribute; no kind maps to the "Null" or "Unknown
    // word" attributes.
    MapKind(static_cast<int>(Kind::Unknown), SymbolAttri);
    UseProcs(Procs());
    // Builds the word table now, so a keyword that does not fit throws from the constructor and
    // not from the first scan.
    Words();
    LoadDefaultFilter();
}

CharSet ADSP21xxHighlighter::WordChars() const { return identChars; }

// Resumes whatever the previous token left open. Comment ranges keep consuming the comment, while
// the number ranges are reset to Normal first, so they shape only the single token after the
// prefix. In each pending range BreakProcIfAtBreak gets the first chance, and the rest proc runs
// only when it declines.
void ADSP21xxHighlighter::Scan() {
    switch (RangeAs<Range>()) {
        case Range::BraceComment:
            if (!BreakProcIfAtBreak()) BraceCommentRest();
            break;
        case Range::BlockComment:
            if (!BreakProcIfAtBreak()) BlockCommentRest();
            break;
        case Range::HexNumber:
            SetRange(Range::Normal);
            if (!BreakProcIfAtBreak()) HexNumberRest();
            break;
        case Range::BinaryNumber:
            SetRange(Range::Normal);
            if (!BreakProcIfAtBreak()) BinaryNumberRest();
            break;
        default:
            SetRange(Range::Normal);
            DispatchProc();
            break;
    }
}

// Trace of "h#1F": the lookup finds "h" with length 1 and a "#" follows, so "h" becomes a Number
// token. The HexNumber range then makes the next Scan read "#1F" as a second Number token. Without
// the "#", "h" is a plain identifier.
void ADSP21xxHighlighter::IdentProc() {
    int length = 0;
    const Keyword* word = Words().Lookup(m_line + m_run, m_line + m_len, length);
    m_run += length;
    // Checked before SkipSet, so the "#" must directly follow the hashed run.
    const bool prefix = !AtEnd() && Cur() == '#';
    // Any letters after the tail run join the same token.
    SkipSet(identChars);
    if (word == nullptr) {
        SetKind(Kind::Identifier);
        return;
    }
    switch (word->tag) {
        case binaryPrefix:
        case hexPrefix:
            if (prefix) {
                SetKind(Kind::Number);
                SetRange(word->tag == binaryPrefix ? Range::BinaryNumber : Range::HexNumber);
            } else {
                SetKind(Kind::Identifier);
            }
            break;
        // Reserved words, registers and conditions take the kind stored in the table.
        default: m_tokenKind = word->kind; break;
    }
}

void ADSP21xxHighlighter::NumberProc() {
    ++m_run;
    SkipNumberRun(numberChars);
    SetKind(Kind::Number);
}

// A "$" followed by hex digits, as in "$3F", is one Number token; a lone "$" is still a Number.
void ADSP21xxHighlighter::HexProc() {
    ++m_run;
    SkipSet(hexChars);
    SetKind(Kind::Number);
}

void ADSP21xxHighlighter::BangProc() { ToLineEndToken(static_cast<int>(Kind::Comment)); }

// A "/" not followed by "*" is a symbol; otherwise both bytes are consumed before the comment
// body.
void ADSP21xxHighlighter::SlashProc() {
    if (Peek(1) != '*') {
        SymbolProc();
        return;
    }
    SetRange(Range::BlockComment);
    m_run += 2;
    BlockCommentRest();
}

void ADSP21xxHighlighter::BraceProc() {
    SetRange(Range::BraceComment);
    ++m_run;
    BraceCommentRest();
}

void ADSP21xxHighlighter::BraceCommentRest() {
    SetKind(Kind::Comment);
    // Without a closing "}" the range stays BraceComment, and the next line's Scan continues the
    // comment.
    if (SkipPast("}")) SetRange(Range::Normal);
}

void ADSP21xxHighlighter::BlockCommentRest() {
    SetKind(Kind::Comment);
    if (SkipPast("*/")) SetRange(Range::Normal);
}

// The "#" after "h" and its hex digits.
void ADSP21xxHighlighter::HexNumberRest() {
    ++m_run;
    SkipSet(hexChars);
    SetKind(Kind::Number);
}

// The "#" after "b" and its binary digits; a digit that no binary number holds spoils it.
void ADSP21xxHighlighter::BinaryNumberRest() {
    ++m_run;
    SkipSet(binaryChars);
    // For "b#102", "#10" is read, then "2" is in notBinaryChars, so the token becomes an
    // Identifier and "2" starts the next token.
    SetKind(!AtEnd() && notBinaryChars.test(Cur()) ? Kind::Identifier : Kind::Number);
}

// ---------------------------------------------------------------- settings of another editor

namespace {

constexpr const char* versionsKey = "\\SOFTWARE\\Quenby\\DURUZE\\1.0";
constexpr const char* highlightKey = "\\Software\\Quenby\\DurUZE\\1.0\\Editor\\Highlight";

}  // namespace

void ADSP21xxHighlighter::ListUserSettings(std::vector<std::string>& list) {
    // Each sub-key of the versions key is one entry.
    ListSubKeys(RootKey::HKEY_CURRENT_USER, versionsKey, list);
}

bool ADSP21xxHighlighter::ApplyUserSettings(int index) {
    std::vector<std::string> versions;
    // Starts empty, so a key that cannot be opened yields no entries and any index returns false.
    ListUserSettings(versions);
    // Every listed version reads the same settings key; the index only has to name one of them.
    if (index < 0 || index >= static_cast<int>(versions.size())) return false;
    // Uses the per-element format. At the first unreadable element every listed attribute is
    // restored and the result is false. The register and symbol attributes both read the "Symbol"
    // element.
    return ImportEditorAttributes({{CommentAttri, "Comment"},
                                   {IdentifierAttri, "Identifier"},
                                   {KeyAttri, "Reserved word"},
                                   {NumberAttri, "BinaryNumber"},
                                   {SpaceAttri, "Whitespace"},
                                   {SymbolAttri, "Symbol"},
                                   {ConditionAttri, "Condition"},
                                   {RegisterAttri, "Symbol"}},
                                  RootKey::HKEY_CURRENT_USER, highlightKey, false);
}

}  // namespace morvel
