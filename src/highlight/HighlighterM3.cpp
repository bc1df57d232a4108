#include "highlight/HighlighterM3.h"

#include <array>
#include <cstdint>

namespace morvel {

namespace {

// Names are in the order of the Kind enumerators, with SyntaxError last.
constexpr std::array<std::string_view, 12> m3KindNames = {"Comment", "Identifier", "Key",    "EndOfLine",
                                                          "Number",  "Pragma",     "Reserved", "Space",
                                                          "String",  "Symbol",     "Unknown", "SyntaxError"};

using Kind = M3Highlighter::Kind;
using Construct = M3Highlighter::Construct;

// Both lists are comma-separated; M3Words splits them into words, giving this list the Key kind
// and the next one Reserved.
constexpr std::string_view m3Keys =
    "AS,AND,ANY,ARRAY,BEGIN,BITS,BRANDED,BY,CASE,CONST,DIV,DO,ELSE,ELSIF,END,EVAL,EXCEPT,EXCEPTION,EXIT,EXPORTS,"
    "FINALLY,FOR,FROM,GENERIC,IF,IMPORT,IN,INTERFACE,LOCK,LOOP,METHODS,MOD,MODULE,NOT,OBJECT,OF,OR,OVERRIDES,"
    "PROCEDURE,RAISE,RAISES,READONLY,RECORD,REF,REPEAT,RETURN,REVEAL,ROOT,SET,THEN,TO,TRY,TYPE,TYPECASE,UNSAFE,"
    "UNTIL,UNTRACED,VALUE,VAR,WHILE,WITH";
constexpr std::string_view m3Reserved =
    "ABS,ADDRESS,ADR,ADRSIZE,BITSIZE,BOOLEAN,BYTESIZE,CARDINAL,CEILING,CHAR,DEC,DISPOSE,FALSE,FIRST,FLOAT,FLOOR,"
    "INC,INTEGER,ISTYPE,LAST,LONGFLOAT,LONGREAL,LOOPHOLE,MAX,MIN,MUTEX,NARROW,NEW,NIL,NULL,NUMBER,ORD,REAL,"
    "REFANY,ROUND,SUBARRAY,TEXT,TRUE,TRUNC,TYPECODE,VAL";

// Hash values: letters 1-26 in either case, "_" 27, digits 28-37; so case is ignored but digits
// stay distinct.
constexpr std::array<std::uint8_t, 256> hashValues = [] {
    // Bytes not set below keep the value 0.
    std::array<std::uint8_t, 256> values{};
    for (int c = 'A'; c <= 'Z'; ++c) values[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - 'A' + 1);
    for (int c = 'a'; c <= 'z'; ++c) values[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - 'a' + 1);
    values['_'] = 27;
    for (int c = '0'; c <= '9'; ++c) values[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - '0' + 28);
    return values;
}();

constexpr unsigned slotCount = 256;

// h = h * 7 + value over the identifier characters, in unsigned 32-bit arithmetic; the slot is
// the low eight bits.
unsigned Hash(std::string_view word) {
    std::uint32_t h = 0;
    // For "AS" this gives 0*7+1 = 1, then 1*7+19 = 26, so slot 26; "as" and "As" land in the same
    // slot.
    for (char c : word) h = h * 7u + hashValues[static_cast<unsigned char>(c)];
    return h % slotCount;
}

// Compares hash values rather than bytes, so case is ignored and "begin" matches "BEGIN". Only
// keyword.size() bytes of text are read, so text must be at least that long.
bool SameWord(std::string_view keyword, std::string_view text) {
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        if (hashValues[static_cast<unsigned char>(keyword[i])] != hashValues[static_cast<unsigned char>(text[i])]) {
            return false;
        }
    }
    return true;
}

const HashEntryList& M3Words() {
    // Built once; the constructor calls this so the table exists before the first line is scanned.
    static const HashEntryList list = [] {
        HashEntryList words;
        ForEachKeyword(m3Keys, familyA::IdentChars(),
                       [&](std::string_view w) { words.Add(Hash(w), w, static_cast<int>(Kind::Key)); });
        ForEachKeyword(m3Reserved, familyA::IdentChars(),
                       [&](std::string_view w) { words.Add(Hash(w), w, static_cast<int>(Kind::Reserved)); });
        return words;
    }();
    return list;
}

// Digits of a based literal, by value.
constexpr std::string_view basedDigits = "0123456789abcdef";

// Upper-case letters are folded first, so 'F' and 'f' both give 15; any byte outside 0-9 and a-f
// gives -1.
int DigitValue(unsigned char c) {
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    const std::size_t at = basedDigits.find(static_cast<char>(c));
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

const ProcTable& M3Highlighter::Procs() {
    static const ProcTable table = [] {
        // The 33-126 range comes first so that the narrower entries after it take over their own
        // bytes; '`', '~' and bytes 127-255 become Unknown.
        ProcTable t = ProcTable::For<M3Highlighter>({
            // Every printable byte without a rule of its own is a symbol.
            {bytes::Range(33, 126), &M3Highlighter::SymbolProc},
            {bytes::letters + "_", &M3Highlighter::IdentProc},
            {bytes::digits, &M3Highlighter::NumberProc},
            {"\"", &M3Highlighter::DoubleQuoteProc},
            {"'", &M3Highlighter::SingleQuoteProc},
            {"(", &M3Highlighter::RoundOpenProc},
            {"<", &M3Highlighter::AngleOpenProc},
            {"`~" + bytes::Range(127, 255), &M3Highlighter::UnknownProc},
        });
        return t;
    }();
    return table;
}

M3Highlighter::M3Highlighter() : FamilyAHighlighter(m3KindNames) {
    CommentAttri = AddAttribute("Comment", clNone, clNone, fsItalic);
    IdentifierAttri = AddAttribute("Identifier");
    KeyAttri = AddAttribute("Key", clNone, clNone, fsBold);
    NumberAttri = AddAttribute("Number");
    PragmaAttri = AddAttribute("Preprocessor", clNone, clNone, fsBold);
    ReservedAttri = AddAttribute("Reserved word");
    SpaceAttri = AddAttribute("Space");
    StringAttri = AddAttribute("String");
    SymbolAttri = AddAttribute("Symbol");
    SyntaxErrorAttri = AddAttribute("SyntaxError", 0x0000FF);
    BindAttributes();
    MapKind(static_cast<int>(Kind::Comment), CommentAttri);
    MapKind(static_cast<int>(Kind::Identifier), IdentifierAttri);
    MapKind(static_cast<int>(Kind::Key), KeyAttri);
    MapKind(static_cast<int>(Kind::Number), NumberAttri);
    MapKind(static_cast<int>(Kind::Pragma), PragmaAttri);
    MapKind(static_cast<int>(Kind::Reserved), ReservedAttri);
    MapKind(static_cast<int>(Kind::Space), SpaceAttri);
    MapKind(static_cast<int>(Kind::String), StringAttri);
    MapKind(static_cast<int>(Kind::Symbol), SymbolAttri);
    // Unknown tokens share the Identifier attribute.
    MapKind(static_cast<int>(Kind::Unknown), IdentifierAttri);
    MapKind(static_cast<int>(Kind::SyntaxError), SyntaxErrorAttri);
    UseProcs(Procs());
    M3Words();
    SetDefaultFilter("Modula-3 files (*.m3)|*.m3");
}

void M3Highlighter::Scan() {
    switch (static_cast<Construct>(RangeBase(m_range))) {
        case Construct::Comment:
            if (!BreakProcIfAtBreak()) NestedRun('(', ')');
            break;
        case Construct::Pragma:
            if (!BreakProcIfAtBreak()) NestedRun('<', '>');
            break;
        default: DispatchProc(); break;
    }
}

// Called with m_run at "(*" or "<*": it skips both bytes and raises the depth by one. If the
// opener ends the line, only the range carries the construct on to the next line's Scan.
void M3Highlighter::OpenNested(Construct construct, Kind kind, unsigned char close) {
    m_run += 2;
    m_range = RangeOf(construct, RangeDepth(m_range) + 1);
    SetKind(kind);
    if (!AtBreak()) NestedRun(close == ')' ? '(' : '<', close);
}

void M3Highlighter::NestedRun(unsigned char open, unsigned char close) {
    const Construct construct = open == '(' ? Construct::Comment : Construct::Pragma;
    SetKind(construct == Construct::Comment ? Kind::Comment : Kind::Pragma);
    // As a do-while, the loop takes at least one byte, so callers enter only when not at a break.
    // For "(* a (* b *) c *)" the depth goes 1, 2, 1, 0, and at 0 the range returns to None.
    do {
        unsigned depth = RangeDepth(m_range);
        // Only openers of the same construct nest, so "<*" inside a comment is plain text.
        if (Cur() == open && Peek() == '*') {
            m_run += 2;
            m_range = RangeOf(construct, depth + 1);
        } else if (Cur() == '*' && Peek() == close) {
            m_run += 2;
            // Keeps the unsigned depth from going below zero.
            if (depth > 0) --depth;
            if (depth == 0) {
                m_range = RangeOf(Construct::None, 0);
                return;
            }
            m_range = RangeOf(construct, depth);
        } else {
            ++m_run;
        }
    } while (!AtBreak());
}

void M3Highlighter::RoundOpenProc() {
    if (Peek() == '*') {
        OpenNested(Construct::Comment, Kind::Comment, ')');
    } else {
        // A '(' alone, or the two-byte "(." symbol.
        m_run += Peek() == '.' ? 2 : 1;
        SetKind(Kind::Symbol);
    }
}

void M3Highlighter::AngleOpenProc() {
    if (Peek() == '*') {
        OpenNested(Construct::Pragma, Kind::Pragma, '>');
    } else {
        SymbolProc();
    }
}

void M3Highlighter::IdentProc() {
    const int start = m_run;
    SkipSet(familyA::IdentChars());
    const std::string_view word(m_line + start, static_cast<std::size_t>(m_run - start));
    // A word found in neither list keeps the Identifier kind passed as the default.
    m_tokenKind = M3Words().Lookup(Hash(word), word, static_cast<int>(Kind::Identifier), SameWord);
}

void M3Highlighter::DoubleQuoteProc() {
    QuotedRun('"', '\\');
    SetKind(Kind::String);
}

void M3Highlighter::SingleQuoteProc() {
    // A doubled quote continues the literal; a backslash takes a following quote with it.
    ++m_run;
    while (!AtBreak()) {
        const unsigned char c = Cur();
        if (c == '\\' && Peek() == '\'') {
            m_run += 2;
            continue;
        }
        ++m_run;
        if (c == '\'') {
            if (Cur() == '\'' && !AtEnd()) {
                ++m_run;
                continue;
            }
            break;
        }
    }
    SetKind(Kind::String);
}

void M3Highlighter::NumberProc() {
    const CharSet& identChars = familyA::IdentChars();
    auto atIdentChar = [&] { return !AtEnd() && identChars.test(Cur()); };
    auto atDigit = [&] { return !AtEnd() && Cur() >= '0' && Cur() <= '9'; };
    // Set first so that every early return below leaves a Number token.
    SetKind(Kind::Number);

    while (!AtEnd() && Cur() == '0') ++m_run;
    // A run of zeros followed by a non-identifier byte, such as the "00" of "00;", ends here.
    if (!atIdentChar()) return;

    int base = 0;
    // Based literals: "8_17" gives base 8, and "16_FF" passes the second test with base 10 + 6 =
    // 16. "17_" and "1_0" fall through to the decimal branch.
    if (Cur() >= '2' && Cur() <= '9' && Peek() == '_') {
        base = Cur() - '0';
        m_run += 2;
    } else if (Cur() == '1' && Peek() >= '0' && Peek() <= '6' && Peek(2) == '_') {
        base = 10 + (Peek() - '0');
        m_run += 3;
    }
    if (base != 0) {
        auto allowed = [&] {
            if (AtEnd()) return false;
            const int value = DigitValue(Cur());
            return value >= 0 && value < base;
        };
        // A base prefix with no valid digit after it, as in "8_9", is a syntax error.
        if (allowed()) {
            while (allowed()) ++m_run;
        } else {
            SetKind(Kind::SyntaxError);
        }
    } else {
        ++m_run;  // the character that ended the zeros, whatever it is
        while (atDigit()) ++m_run;
        // A '.' needs at least one digit after it: "1.5" is a number, while "1.E5" is a syntax
        // error.
        if (!AtEnd() && Cur() == '.') {
            ++m_run;
            if (atDigit()) {
                while (atDigit()) ++m_run;
            } else {
                SetKind(Kind::SyntaxError);
            }
        }
        // An exponent is a letter, an optional sign and at least one digit, as in "2.5E+3".
        if (!AtEnd() && (Cur() == 'D' || Cur() == 'E' || Cur() == 'X' || Cur() == 'd' || Cur() == 'e' || Cur() == 'x')) {
            ++m_run;
            if (!AtEnd() && (Cur() == '+' || Cur() == '-')) ++m_run;
            if (atDigit()) {
                while (atDigit()) ++m_run;
            } else {
                SetKind(Kind::SyntaxError);
            }
        }
    }
    // Any identifier byte right after the number, as in "12abc", makes the whole token a syntax
    // error and takes the rest of the word.
    if (atIdentChar()) {
        SetKind(Kind::SyntaxError);
        SkipSet(identChars);
    }
}

}  // namespace morvel
