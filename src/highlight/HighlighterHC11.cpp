/*
 * Tokenises HC11 assembler lines by sending each token's first byte to a procedure from a shared
 * table, while m_state records which field of the line the scan has reached. IdentProc looks words
 * up in a hashed table that is built once from the instruction and directive lists, and sets the
 * state to expect an operand or not. BlankProc and StarProc then read that state to decide whether
 * a blank or a '*' begins the comment field. StartLine and the line-break procedures reset the
 * state to LineStart.
 */
#include "highlight/HighlighterHC11.h"

#include <array>
#include <vector>

namespace morvel {

namespace {

// Token-kind names in the order of HC11Highlighter::Kind, so a kind's integer value indexes its
// name; the constructor passes them to the base scanner.
constexpr std::array<std::string_view, 10> hc11KindNames = {
    "Comment", "Directive", "Identifier", "Key", "EndOfLine", "Number", "Space", "String", "Symbol", "Unknown"};

using Kind = HC11Highlighter::Kind;
using State = HC11Highlighter::OperandState;

// A trailing "_" marks a word that takes an operand.
constexpr std::string_view hc11Instructions[] = {
    "ABA",   "ABX",   "ABY",   "ADCA_", "ADCB_", "ADDA_",  "ADDB_", "ADDD_",  "ANDA_", "ANDB_", "ASLA",  "ASLB",
    "ASL_",  "ASLD",  "ASRA",  "ASRB",  "ASR_",  "BCC_",   "BCLR_", "BCS_",   "BEQ_",  "BGE_",  "BGT_",  "BHI_",
    "BHS_",  "BITA_", "BITB_", "BLE_",  "BLO_",  "BLS_",   "BLT_",  "BMI_",   "BNE_",  "BPL_",  "BRA_",  "BRCLR_",
    "BRN_",  "BRSET_", "BSET_", "BSR_", "BVC_",  "BVS_",   "CBA",   "CLC",    "CLI",   "CLRA",  "CLRB",  "CLR_",
    "CLV",   "CMPA_", "CMPB_", "COMA",  "COMB",  "COM_",   "CPD_",  "CPX_",   "CPY_",  "DAA",   "DECA",  "DECB",
    "DEC_",  "DES",   "DEX",   "DEY",   "EORA_", "EORB_",  "FDIV",  "IDIV",   "INCA",  "INCB",  "INC_",  "INS",
    "INX",   "INY",   "JMP_",  "JSR_",  "LDAA_", "LDAB_",  "LDD_",  "LDS_",   "LDX_",  "LDY_",  "LSLA",  "LSLB",
    "LSL_",  "LSLD",  "LSRA",  "LSRB",  "LSR_",  "LSRD",   "MUL",   "NEGA",   "NEGB",  "NEG_",  "NOP",   "ORAA_",
    "ORAB_", "PSHA",  "PSHB",  "PSHX",  "PSHY",  "PULA",   "PULB",  "PULX",   "PULY",  "ROLA",  "ROLB",  "ROL_",
    "RORA",  "RORB",  "ROR_",  "RTI",   "RTS",   "SBA",    "SBCA_", "SBCB_",  "SEC",   "SEI",   "SEV",   "STAA_",
    "STAB_", "STD_",  "STOP",  "STS_",  "STX_",  "STY_",   "SUBA_", "SUBB_",  "SUBD_", "SWI",   "TAB",   "TAP",
    "TBA",   "TEST",  "TPA",   "TSTA",  "TSTB",  "TST_",   "TSX",   "TSY",    "TXS",   "TYS",   "WAI",   "XGDX",
    "XGDY",  "FCC_",  "FCB_",  "BSZ_",  "FDB_",
};
// The build stops if a word is added to or dropped from the list without updating this count.
static_assert(std::size(hc11Instructions) == 149);

// Directives use the same "_" convention; words found here become Directive tokens instead of Key
// tokens.
constexpr std::string_view hc11Directives[] = {"EQU_", "OPT_", "PAGE", "ORG_", "RMB_", "END"};

// The assembler's own keyword table: 256 chains under the byte sum of a word.
class HC11Words {
public:
    // word is stored without its "_" marker, which survives only as takesOperand.
    struct Entry {
        std::string word;
        Kind kind;
        bool takesOperand;
    };

    // Directives are added after instructions, so if both lists held the same word, Lookup would
    // return the directive entry.
    HC11Words() {
        for (std::string_view word : hc11Instructions) Add(word, Kind::Key);
        for (std::string_view word : hc11Directives) Add(word, Kind::Directive);
    }

    // Byte sum modulo 256, so anagrams share a chain: "ABA" sums 65+66+65 = 196 and lands in chain
    // 196, and so does "AAB".
    static unsigned Hash(std::string_view word) {
        unsigned sum = 0;
        for (char c : word) sum += static_cast<unsigned char>(c);
        return sum % 256;
    }

    // The last entry equal to the word decides; null when none is.
    const Entry* Lookup(std::string_view word) const {
        const Entry* found = nullptr;
        for (const Entry& entry : m_chains[Hash(word)]) {
            // The comparison is exact and case-sensitive, and the tables hold upper case, so
            // "ldaa" is not found and scans as an Identifier.
            if (entry.word == word) found = &entry;
        }
        return found;
    }

private:
    void Add(std::string_view word, Kind kind) {
        // Any "_" counts as the marker, and the last byte is the one dropped: "LDAA_" is stored as
        // "LDAA" with takesOperand true, and "NOP" as "NOP" with false.
        const bool takesOperand = word.find('_') != std::string_view::npos;
        if (takesOperand) word.remove_suffix(1);
        m_chains[Hash(word)].push_back({std::string(word), kind, takesOperand});
    }

    std::array<std::vector<Entry>, 256> m_chains;
};

// Built on the first call and shared by every instance; the constructor calls it so the table
// exists before any scanning starts.
const HC11Words& Words() {
    static const HC11Words words;
    return words;
}

const CharSet identChars = bytes::Set(bytes::letters + bytes::digits + "_");
const CharSet hexChars = bytes::Set(bytes::hexDigits);
const CharSet binaryChars = bytes::Set("01");
const CharSet digitChars = bytes::Set(bytes::digits);

}  // namespace

const ProcTable& HC11Highlighter::Procs() {
    static const ProcTable table = ProcTable::For<HC11Highlighter>({
        {bytes::Range(1, 32), &HC11Highlighter::BlankProc},
        {"\n", &HC11Highlighter::LineFeedProc},
        {"\r", &HC11Highlighter::ReturnProc},
        {"\"", &HC11Highlighter::DoubledQuoteStringProc},
        {"#(),:;", &HC11Highlighter::SymbolProc},
        {"$", &HC11Highlighter::HexProc},
        {"%", &HC11Highlighter::BinaryProc},
        {"'", &HC11Highlighter::QuoteProc},
        {"*", &HC11Highlighter::StarProc},
        {bytes::digits, &HC11Highlighter::NumberProc},
        {bytes::letters + "_", &HC11Highlighter::IdentProc},
        // Every other byte keeps the default: one Unknown byte.
    });
    return table;
}

// The attributes must exist before BindAttributes and the kind mappings refer to them; Unknown
// tokens share the identifier attribute, and EndOfLine gets no mapping here.
HC11Highlighter::HC11Highlighter() : FamilyBScanner(FamilyBMember::HC11, hc11KindNames) {
    CommentAttri = AddAttribute("Comment", clNone, clNone, fsItalic);
    IdentifierAttri = AddAttribute("Identifier");
    InvalidAttri = AddAttribute("Illegal char");
    KeyAttri = AddAttribute("Reserved word", clNone, clNone, fsBold);
    NumberAttri = AddAttribute("Number");
    SpaceAttri = AddAttribute("Space");
    StringAttri = AddAttribute("String");
    SymbolAttri = AddAttribute("Symbol");
    DirecAttri = AddAttribute("Preprocessor");
    BindAttributes();
    MapKind(static_cast<int>(Kind::Comment), CommentAttri);
    MapKind(static_cast<int>(Kind::Directive), DirecAttri);
    MapKind(static_cast<int>(Kind::Identifier), IdentifierAttri);
    MapKind(static_cast<int>(Kind::Key), KeyAttri);
    MapKind(static_cast<int>(Kind::Number), NumberAttri);
    MapKind(static_cast<int>(Kind::Space), SpaceAttri);
    MapKind(static_cast<int>(Kind::String), StringAttri);
    MapKind(static_cast<int>(Kind::Symbol), SymbolAttri);
    MapKind(static_cast<int>(Kind::Unknown), IdentifierAttri);
    UseProcs(Procs());
    Words();
    LoadDefaultFilter();
}

CharSet HC11Highlighter::WordChars() const { return identChars; }

void HC11Highlighter::StartLine(std::string_view line, int lineNumber) {
    // Field state never carries over from the previous line.
    m_state = State::LineStart;
    FamilyBScanner::StartLine(line, lineNumber);
}

void HC11Highlighter::IdentProc() {
    // The first byte is a letter or "_", and both are in identChars, so SkipSet covers the whole
    // word from start.
    const int start = m_run;
    SkipSet(identChars);
    const HC11Words::Entry* entry = Words().Lookup(std::string_view(m_line + start, static_cast<std::size_t>(m_run - start)));
    // Unknown words such as labels leave the state unchanged, so a label at the start of a line
    // keeps LineStart.
    if (entry == nullptr) {
        SetKind(Kind::Identifier);
        return;
    }
    SetKind(entry->kind);
    // For example, "LDAA" gives Key with OperandExpected, "NOP" gives Key with NoOperand, and
    // "END" gives Directive with NoOperand.
    m_state = entry->takesOperand ? State::OperandExpected : State::NoOperand;
}

void HC11Highlighter::NumberProc() {
    // Steps over the first byte, which is known to be a digit, then takes all following decimal
    // digits.
    ++m_run;
    SkipSet(digitChars);
    SetKind(Kind::Number);
}

void HC11Highlighter::HexProc() {
    // Skips the "$" prefix: "$1F" becomes one three-byte Number token, and a lone "$" becomes a
    // one-byte Number token.
    ++m_run;
    SkipSet(hexChars);
    SetKind(Kind::Number);
}

void HC11Highlighter::BinaryProc() {
    // Skips the "%" prefix and takes 0s and 1s: "%1012" yields the Number "%101" and leaves "2"
    // for the next token.
    ++m_run;
    SkipSet(binaryChars);
    SetKind(Kind::Number);
}

// White space after the operand, or after an instruction without one, opens the comment field.
void HC11Highlighter::BlankProc() {
    // Trace of "LOOP LDAA #$10 load": the blank after LOOP is Space because the state is still
    // LineStart. After LDAA the blank is Space and moves the state to InOperand. The blank after
    // "#$10" then makes " load" one Comment token.
    if (m_state == State::InOperand || m_state == State::NoOperand) {
        ToLineEndToken(static_cast<int>(Kind::Comment));
        m_state = State::LineStart;
        return;
    }
    if (m_state == State::OperandExpected) m_state = State::InOperand;
    SpaceProc();
}

void HC11Highlighter::LineFeedProc() {
    // A line break ends the fields, so the state is reset before the base procedure handles the
    // byte.
    m_state = State::LineStart;
    LFProc();
}

void HC11Highlighter::ReturnProc() {
    m_state = State::LineStart;
    CRProc();
}

void HC11Highlighter::QuoteProc() {
    DoubledQuoteStringProc();
    // A string left open ends the line's fields too.
    const int open = m_tokenPos + (ByteAt(m_tokenPos + 1) == '\'' && ByteAt(m_tokenPos + 2) == '\'' ? 2 : 0);
    const bool closed = m_run - 1 > open && ByteAt(m_run - 1) == '\'';
    // An unclosed string resets the state to LineStart, so later blanks on the line are Space and
    // not a comment.
    if (!closed) m_state = State::LineStart;
}

void HC11Highlighter::StarProc() {
    // Inside an operand a '*' is a Symbol token; at any other point, such as the start of a line,
    // it and the rest of the line form one Comment.
    if (m_state == State::InOperand) {
        SymbolProc();
        return;
    }
    ToLineEndToken(static_cast<int>(Kind::Comment));
}

}  // namespace morvel
