/*
 * Scans HP48 sources one token per NextToken call, keeping in m_range the language section or
 * multi-line comment the scan is in. The range survives from line to line, and callers save and
 * restore it through RangeState and SetRangeState. StartLine copies the line and scans its first
 * token. Each NextToken records where its token starts, dispatches on m_range, and may switch the
 * range when a word such as "CODE" or "ENDCODE" changes the section. Words are looked up in three
 * SpeedStringLists, which file them in CRC-16 buckets; the assembler and RPL lists are saved to
 * and read from the registry as text.
 */
#include "highlight/HighlighterHP48.h"

namespace morvel {

namespace {

using Kind = HP48Highlighter::Kind;
using Range = HP48Highlighter::Range;

// Indexed by Kind, and the attribute names below follow the same order, so a kind's value is also
// its attribute index.
constexpr std::array<std::string_view, 10> hp48KindNames = {"Null",  "AsmKey",      "AsmTxt", "AsmComment", "sAsmKey",
                                                            "sAsmTxt", "sAsmComment", "RplKey", "RplTxt",     "RplComment"};
constexpr std::array<std::string_view, 10> hp48AttributeNames = {
    "Null", "Asm key", "Asm", "Asm comment", "SASM Key", "SASM", "SASM Comment", "Rpl key", "Rpl", "Rpl comment"};

// Keywords of the embedded assembler section; "!RPL" and "ENDCODE" among them switch back to RPL.
constexpr std::string_view asmWords[] = {
    "!RPL", "ENDCODE", "{", "}", "GOTO", "GOSUB", "GOSBVL", "GOVLNG", "GOLONG", "SKIP", "SKIPYES", "->",
    "SKUB", "SKUBL", "SKC", "SKNC", "SKELSE", "SKEC", "SKENC", "SKLSE", "GOTOL", "GOSUBL", "RTN", "RTNC",
    "RTNNC", "RTNSC", "RTNCC", "RTNSXM", "RTI",
};

// Several words appear more than once; SpeedStringList keeps duplicates, and Contains still
// answers true for them.
constexpr std::string_view rplWords[] = {
    "CODEM", "ASSEMBLEM", "CODE", "ASSEMBLE", "IT", "ITE", "case", "::", ";", "?SEMI", "'", "#=case", "{",
    "}", "NAMELESS", "LOCAL", "LOCALNAME", "LABEL", "LOCALLABEL", "xNAME", "tNAMECOLA", "NULLNAME", "xROMID",
    "#0=ITE", "#<ITE", "#=ITE", "#>ITE", "2'RCOLARPITE", "ANDITE", "COLAITE", "COLARPITE", "DUP#0=ITE",
    "EQITE", "ITE", "RPITE", "SysITE", "UNxSYMRPITE", "UserITE", "snnSYMRPITE", "snsSYMRPITE", "ssnSYMRPITE",
    "sssSYMRPITE", "$_EXIT", "DA1OK?NOTIT", "DA2aOK?NOTIT", "DA2bOK?NOTIT", "DA3OK?NOTIT", "DO#EXIT",
    "DO$EXIT", "DO%EXIT", "DOHXSEXIT", "DUP#0=IT", "EQIT", "GCDHEULPEXIT", "GSPLIT", "NOT_IT", "POINTEXIT",
    "POLYARIT", "RPIT", "parleftIT", "parrightIT", "'", "IT", "ITE", "SEMI", "UNTIL", "LOOP", "?SEMI",
    "NOT?SEMI", "#0=case", "#1=case", "#<>case", "#<case", "#=case", "#=casedrop", "#=casedrpfls", "#>2case",
    "#>33case", "#>case", "%-1=case", "%0=case", "%1=case", "%2=case", "AEQ1stcase", "AEQopscase",
    "ANDNOTcase", "ANDcase", "C%-1=case", "C%0=case", "C%1=case", "C%2=case", "COLANOTcase", "COLAcase",
    "DUP#0=case", "EQUALNOTcase", "EQUALcase", "EQUALcasedrop", "EQUALcasedrp", "EQcase", "EQcaseDROP",
    "EQcasedrop", "EnvNGcase", "M-1stcasechs", "MEQ*case", "MEQ+case", "MEQ-case", "MEQ/case", "MEQ1stcase",
    "MEQCHScase", "MEQFCNcase", "MEQINVcase", "MEQSQcase", "MEQ^case", "MEQopscase", "Mid1stcase",
    "NOTBAKcase", "NOTLIBcase", "NOTLISTcase", "NOTMATRIXcase", "NOTROMPcase", "NOTSECOcase", "NOTTYPEcase",
    "NOTcase", "NOTcase2DROP", "NOTcase2drop", "NOTcaseDROP", "NOTcaseFALSE", "NOTcaseTRUE", "NOTcasedrop",
    "NULLargcase", "NcaseSIZEERR", "NcaseTYPEERR", "NoEdit?case", "ORcase", "OVER#=case", "REALcase",
    "REQcase", "REQcasedrop", "Z-1=case", "Z0=case", "Z1=case", "accNBAKcase", "accNLIBcase", "case",
    "case2DROP", "case2drop", "case2drpfls", "caseDEADKEY", "caseDROP", "caseDoBadKey", "caseDrpBadKy",
    "caseERRJMP", "caseFALSE", "caseSIZEERR", "caseTRUE", "casedrop", "casedrpfls", "casedrptru", "caseout",
    "cxcasecheck", "dARRYcase", "dIDNTNcase", "dLISTcase", "dMATRIXcase", "dREALNcase", "dREALcase",
    "dZINTNcase", "delimcase", "estcase", "idntcase", "idntlamcase", "j#-1=case", "j#0=case", "j#1=case",
    "j%-1=case", "j%0=case", "j%1=case", "jEQcase", "jZ-1=case", "jZ0=case", "jZ1=case", "namelscase",
    "need'case", "negrealcase", "ngsizecase", "nonopcase", "nonrmcase", "num#-1=case", "num#0=case",
    "num#1=case", "num-1=case", "num0=case", "num0case", "num1=case", "num2=case", "numb1stcase",
    "rebuildcase", "tok=casedrop", "wildcase", "zerdercase",
};

// An opcode found in this list ends its token at the opcode; ScanSasmOpcode adds the next word to
// the token of any other opcode.
constexpr std::string_view sasmWords[] = {
    "LOOP", "RTNSXM", "RTN", "RTNSC", "RTNCC", "SETDEC", "SETHEX", "RSTK=C", "C=RSTK", "CLRST", "C=ST",
    "ST=C", "CSTEX", "RTI", "R0=A", "R1=A", "R2=A", "R3=A", "R4=A", "R0=C", "R1=C", "R2=C", "R3=C", "R4=C",
    "A=R0", "A=R1", "A=R2", "A=R3", "A=R4", "C=R0", "C=R1", "C=R2", "C=R3", "C=R4", "AR0EX", "AR1EX", "AR2EX",
    "AR3EX", "AR4EX", "CR0EX", "CR1EX", "CR2EX", "CR3EX", "CR4EX", "D0=A", "D0=C", "D1=A", "D1=C", "AD0EX",
    "AD1EX", "CD0EX", "CD1EX", "D0=AS", "D1=AS", "D0=CS", "D1=CD", "CD1XS", "CD0XS", "AD1XS", "AD0XS", "RTNC",
    "RTNNC", "OUT=CS", "OUT=C", "A=IN", "C=IN", "SHUTDN", "INTON", "C=ID", "CONFIG", "UNCNFG", "RSI",
    "PC=(A)", "PC=(C)", "INTOFF", "C+P+1", "RESET", "SREQ?", "ASLC", "BSLC", "CSLC", "DSLC", "ASRC", "BSRC",
    "CSRC", "DSRC", "ASRB", "BSRB", "CSRB", "DSRB", "PC=A", "PC=C", "A=PC", "C=PC", "APCEX", "CPCEX", "XM=0",
    "SB=0", "SR=0", "MP=0", "CLRHST", "?XM=0", "?SR=0", "?MP=0", "?SB=0", "RTNYES", "SKIPYES{", "{", "}",
    "UP", "EXIT", "EXITNC", "EXITC", "UPC", "UPNC}SKELSE{", "SKC{", "SKNC{", "SKUB{", "SKUBL{", "SKIPC{",
    "SKIPNC{", "EXIT2", "EXIT3", "UP2", "UP3", "}SKLSE{", "}SKEC{", "}SKENC{",
};

// Each of these words, then the word followed by each digit from 1 to 8, joins the assembler list.
constexpr std::string_view asmDerivedWords[] = {"UP", "EXIT", "UPC", "EXITC", "UPNC", "EXITNC"};

// CRC-16 with the reflected polynomial 0x1021 (0x8408), initial value 0, no final XOR.
unsigned Crc16(std::string_view word) {
    unsigned crc = 0;
    for (unsigned char c : word) {
        crc ^= c;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0x8408 : crc >> 1;
    }
    // The mask keeps the result within 16 bits, from 0 to 65535.
    return crc & 0xFFFF;
}

}  // namespace

// ---------------------------------------------------------------- SpeedStringList

unsigned SpeedStringList::Bucket(std::string_view word) { return Crc16(word) % 127 + 1; }

void SpeedStringList::Add(std::string word) {
    // Bucket returns Crc16 % 127 + 1, a value from 1 to 127: a CRC of 200 gives 200 % 127 = 73 and
    // so bucket 74. There is no duplicate check, so a word added twice is stored and counted
    // twice.
    m_buckets[Bucket(word)].push_back(std::move(word));
    ++m_count;
}

bool SpeedStringList::Contains(std::string_view word) const {
    // Only the word's own bucket is searched, and the match is exact and case-sensitive.
    for (const std::string& entry : m_buckets[Bucket(word)]) {
        if (entry == word) return true;
    }
    return false;
}

std::string SpeedStringList::WordAt(int index) const {
    // Walks the buckets in order, subtracting each bucket's size. With 2 words in bucket 1 and 3
    // in bucket 2, index 3 becomes 1 in bucket 2, which is its second word. An index below 0, or
    // at Count or beyond, gives an empty string.
    if (index < 0) return {};
    for (const auto& bucket : m_buckets) {
        if (index < static_cast<int>(bucket.size())) return bucket[static_cast<std::size_t>(index)];
        index -= static_cast<int>(bucket.size());
    }
    return {};
}

std::string SpeedStringList::Text() const {
    // Each word is followed by CR LF, including the last one, and an empty list gives an empty
    // string. The words come in bucket order, not in order of addition.
    std::string text;
    for (const auto& bucket : m_buckets) {
        for (const std::string& word : bucket) {
            text += word;
            text += "\r\n";
        }
    }
    return text;
}

void SpeedStringList::LoadText(std::string_view text) {
    // Replaces the contents with one word per line, where a line ends with CR, LF or a CR LF pair.
    Clear();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        Add(std::string(text.substr(start, end - start)));
        // A CR directly followed by LF counts as one break. Tracing "A\n\nB" gives the words "A",
        // "" and "B", because an empty line becomes an empty word. A trailing break adds no word,
        // so the output of Text loads back as the same words.
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
}

void SpeedStringList::Clear() {
    for (auto& bucket : m_buckets) bucket.clear();
    m_count = 0;
}

// ---------------------------------------------------------------- HP48Highlighter

HP48Highlighter::HP48Highlighter() {
    // Attributes are created in the order of hp48AttributeNames, so index i serves Kind value i.
    // Each one reports changes through AttributeChanged and records its starting values.
    for (std::size_t i = 0; i < m_attributes.size(); ++i) {
        m_attributes[i] = std::make_unique<HighlighterAttributes>(std::string(hp48AttributeNames[i]));
        m_attributes[i]->SetChangeHandler([this](HighlighterAttributes& sender) { AttributeChanged(sender); });
        m_attributes[i]->SaveInitialValues();
    }
    for (std::string_view word : asmWords) m_asmWords.Add(std::string(word));
    // Each derived word adds nine entries, such as "UP" and "UP1" to "UP8", which makes 54 entries
    // in all.
    for (std::string_view word : asmDerivedWords) {
        m_asmWords.Add(std::string(word));
        for (char digit = '1'; digit <= '8'; ++digit) m_asmWords.Add(std::string(word) + digit);
    }
    for (std::string_view word : rplWords) m_rplWords.Add(std::string(word));
    for (std::string_view word : sasmWords) m_sasmWords.Add(std::string(word));
    SetDefaultFilter("HP48 files (*.s,*.sou,*.a,*.hp)|*.s;*.sou;*.a;*.hp");
}

HighlighterAttributes* HP48Highlighter::AttributeAt(int index) const {
    // The range 0 to 9 matches the ten Kind values; TokenAttribute passes the current kind, so
    // Null tokens use the "Null" attribute.
    return index >= 0 && index < 10 ? m_attributes[static_cast<std::size_t>(index)].get() : nullptr;
}

std::string_view HP48Highlighter::TokenKindName(int kind) const {
    return kind >= 0 && kind < 10 ? hp48KindNames[static_cast<std::size_t>(kind)] : std::string_view();
}

void HP48Highlighter::SetRangeState(RangeValue value) {
    // Accepted values run up to rsComAsm1, the last Range enumerator; any larger value, such as 9,
    // falls back to the base range.
    m_range = value <= static_cast<RangeValue>(Range::rsComAsm1) ? static_cast<Range>(value) : m_baseRange;
}

void HP48Highlighter::StartLine(std::string_view line, int) {
    // TokenView reads from this copy. The line number is unused, and m_range is kept, so a comment
    // or section left open on the previous line continues here; the first token is scanned at
    // once.
    m_line.assign(line);
    m_len = static_cast<int>(line.size());
    m_run = 0;
    m_atLineEnd = false;
    NextToken();
}

bool HP48Highlighter::IsBlank(int pos) const {
    // Every byte up to 32 counts as blank, including the 0 byte and control bytes; a position past
    // the end never does.
    return pos < m_len && static_cast<unsigned char>(m_line[static_cast<std::size_t>(pos)]) <= 32;
}

int HP48Highlighter::WordEnd(int from) const {
    while (from < m_len && !IsBlank(from)) ++from;
    // Returns the first blank position at or after from, or m_len; a blank at from returns from
    // itself, which is an empty word.
    return from;
}

bool HP48Highlighter::StandsAlone(int pos, int length) const {
    // True when the length bytes at pos have a blank or a line edge on both sides: "(*" at 0
    // followed by a space stands alone, while "x(*" does not.
    const bool before = pos == 0 || IsBlank(pos - 1);
    const bool after = pos + length >= m_len || IsBlank(pos + length);
    return before && after;
}

// SASM white space: bytes below 33 other than line feed.
int HP48Highlighter::SkipSasmSpace(int from) const {
    while (from < m_len && IsBlank(from) && m_line[static_cast<std::size_t>(from)] != '\n') ++from;
    return from;
}

void HP48Highlighter::NextToken() {
    // Recorded before scanning, so TokenView and TokenStart cover exactly the bytes that this call
    // consumes.
    m_tokenPos = m_run;
    // Once past the end, the call only reports the Null kind and sets AtLineEnd; m_range stays as
    // it is for the next line.
    if (m_run >= m_len) {
        m_atLineEnd = true;
        m_kind = Kind::Null;
        return;
    }
    switch (m_range) {
        // Open multi-line comments resume from the run position; the assembler closers must stand
        // alone, but the RPL ")" need not.
        case Range::rsComRpl: ScanComment(")", false, Kind::RplComment, Range::rsRpl); break;
        case Range::rsComAsm1: ScanComment("*)", true, Kind::AsmComment, Range::rsAsm); break;
        case Range::rsComAsm2: ScanComment("*/", true, Kind::AsmComment, Range::rsAsm); break;
        case Range::rssasm1: ScanSasmLabel(); break;
        case Range::rssasm2: ScanSasmOpcode(); break;
        case Range::rssasm3: ScanSasmComment(); break;
        case Range::rsRpl:
        case Range::rsAsm: ScanRplOrAsm(); break;
    }
    // Every token takes at least one byte (a 0 byte or a line feed where a word was expected).
    if (m_run == m_tokenPos) ++m_run;
}

void HP48Highlighter::ToLineEnd(Kind kind) {
    // Stops before a 0 byte, a line feed or a return and leaves it for the next token; m_range is
    // unchanged, so these comments end with the line.
    while (m_run < m_len) {
        const char c = m_line[static_cast<std::size_t>(m_run)];
        if (c == 0 || c == '\n' || c == '\r') break;
        ++m_run;
    }
    m_kind = kind;
}

// A comment that continues up to its closing mark, searched from the run position.
void HP48Highlighter::ScanComment(std::string_view close, bool mustStandAlone, Kind kind, Range after) {
    m_kind = kind;
    std::size_t from = static_cast<std::size_t>(m_run);
    for (;;) {
        // When the closer is missing, the rest of the line is comment and the range stays open. A
        // closer joined to other text is skipped and the search resumes one byte later. In "x*)
        // *)", the "*)" at 1 follows 'x', while the one at 4 stands alone, so the token ends at 6.
        const std::size_t at = m_line.find(close, from);
        if (at == std::string::npos) {
            m_run = m_len;
            return;
        }
        if (!mustStandAlone || StandsAlone(static_cast<int>(at), static_cast<int>(close.size()))) {
            m_run = static_cast<int>(at + close.size());
            m_range = after;
            return;
        }
        from = at + 1;
    }
}

void HP48Highlighter::ScanRplOrAsm() {
    const bool rpl = m_range == Range::rsRpl;
    const unsigned char c = static_cast<unsigned char>(m_line[static_cast<std::size_t>(m_run)]);
    // A run of bytes 1 to 32 is one text token in the current section. A 0 byte goes to the word
    // path, which gives an empty token that NextToken widens to one byte.
    if (c >= 1 && c <= 32) {
        while (m_run < m_len) {
            const unsigned char d = static_cast<unsigned char>(m_line[static_cast<std::size_t>(m_run)]);
            if (d < 1 || d > 32) break;
            ++m_run;
        }
        m_kind = rpl ? Kind::RplTxt : Kind::AsmTxt;
        return;
    }
    // next is '\0' at the last byte, and '\0' matches none of the two-byte openers below.
    const char next = m_run + 1 < m_len ? m_line[static_cast<std::size_t>(m_run + 1)] : '\0';
    if (c == '(') {
        // In RPL only a "(" with blanks on both sides opens a comment, and the token is that one
        // byte; "(abc" is scanned as a word.
        if (rpl && StandsAlone(m_run, 1)) {
            ++m_run;
            m_kind = Kind::RplComment;
            m_range = Range::rsComRpl;
            return;
        }
        if (!rpl && next == '*' && StandsAlone(m_run, 2)) {
            m_run += 2;
            m_kind = Kind::AsmComment;
            m_range = Range::rsComAsm1;
            return;
        }
    } else if (c == '%' && !rpl) {
        ToLineEnd(Kind::AsmComment);
        return;
    } else if (c == '/' && !rpl) {
        if (next == '*' && StandsAlone(m_run, 2)) {
            m_run += 2;
            m_kind = Kind::AsmComment;
            m_range = Range::rsComAsm2;
            return;
        }
        if (next == '/') {
            ToLineEnd(Kind::AsmComment);
            return;
        }
    } else if (c == '*' && rpl && m_run == 0) {
        // A '*' in the first column makes the whole RPL line a comment; elsewhere a '*' starts an
        // ordinary word.
        ToLineEnd(Kind::RplComment);
        return;
    }
    // A word.
    m_run = WordEnd(m_run);
    // A word runs to the next blank, so punctuation belongs to it: "::" and "#=case" are each a
    // single word.
    const std::string_view word = TokenView();
    if (!rpl) {
        // In the assembler section, "!RPL" and "ENDCODE" return to RPL; an unlisted word that
        // starts with '*' is still shown as a key.
        if (m_asmWords.Contains(word)) {
            m_kind = Kind::AsmKey;
            if (word == "!RPL" || word == "ENDCODE") m_range = Range::rsRpl;
        } else {
            m_kind = !word.empty() && word[0] == '*' ? Kind::AsmKey : Kind::AsmTxt;
        }
        return;
    }
    // "CODEM" and "ASSEMBLEM" enter the assembler section, and "CODE" and "ASSEMBLE" enter the
    // SASM label field; each of these words takes the key kind of the section it opens.
    if (!m_rplWords.Contains(word)) {
        m_kind = Kind::RplTxt;
    } else if (word == "CODEM" || word == "ASSEMBLEM") {
        m_kind = Kind::AsmKey;
        m_range = Range::rsAsm;
    } else if (word == "CODE" || word == "ASSEMBLE") {
        m_kind = Kind::sAsmKey;
        m_range = Range::rssasm1;
    } else {
        m_kind = Kind::RplKey;
    }
}

void HP48Highlighter::ScanSasmLabel() {
    // This is the label field of a SASM line, and a '*' here turns the whole line into a comment.
    if (m_line[static_cast<std::size_t>(m_run)] == '*') {
        // A comment line: the comment field starts at once.
        m_range = Range::rssasm3;
        ScanSasmComment();
        return;
    }
    // The label runs to the first blank; a line that starts with a blank has an empty label, and
    // the token is then only the spaces skipped below.
    m_run = WordEnd(m_run);
    const std::string_view word = TokenView();
    m_kind = Kind::sAsmKey;
    if (word == "RPL" || word == "ENDCODE") {
        m_range = Range::rsRpl;
        return;
    }
    // The spaces after the label join its token. If bytes remain, the opcode field follows;
    // otherwise the next line starts again with a label.
    m_run = SkipSasmSpace(m_run);
    m_range = m_run < m_len ? Range::rssasm2 : Range::rssasm1;
}

void HP48Highlighter::ScanSasmOpcode() {
    m_run = SkipSasmSpace(m_run);
    // Positions 30 and beyond hold the comment, and the skipped spaces become an sAsmTxt token.
    // When no spaces were skipped, the comment is scanned in this same call so that the token is
    // not empty.
    if (m_run >= 30) {  // column 31 and beyond is the comment field
        m_range = Range::rssasm3;
        m_kind = Kind::sAsmTxt;
        if (m_run == m_tokenPos) ScanSasmComment();
        return;
    }
    const int opcodeStart = m_run;
    m_run = WordEnd(m_run);
    const std::string_view opcode =
        std::string_view(m_line).substr(static_cast<std::size_t>(opcodeStart), static_cast<std::size_t>(m_run - opcodeStart));
    // The opcode token also includes the spaces skipped before it, because m_tokenPos was set
    // before the skip.
    if (opcode == "ENDCODE" || opcode == "RPL") {
        m_kind = Kind::sAsmKey;
        m_range = Range::rsRpl;
        return;
    }
    // An opcode outside the SASM list takes its operand word and the spaces after it into its
    // token. For example, "LC(5)  #10  x" yields "LC(5)  #10  " and leaves "x" for the comment
    // field, while "RTN" ends its token at the opcode.
    if (!m_sasmWords.Contains(opcode)) {
        m_run = SkipSasmSpace(m_run);
        m_run = WordEnd(m_run);
        m_run = SkipSasmSpace(m_run);
    }
    m_kind = Kind::sAsmTxt;
    m_range = m_run < m_len ? Range::rssasm3 : Range::rssasm1;
}

void HP48Highlighter::ScanSasmComment() {
    // Unlike ToLineEnd, this also consumes the line feed, and it always returns to the label
    // field.
    while (m_run < m_len) {
        const char c = m_line[static_cast<std::size_t>(m_run++)];
        if (c == '\n') break;
    }
    m_kind = Kind::sAsmComment;
    m_range = Range::rssasm1;
}

bool HP48Highlighter::ReadFromRegistry(RootKey root, const std::string& key) {
    Registry registry(root);
    // Fails when the key cannot be opened, and a missing list value leaves that list as it is; the
    // SASM list is never read here.
    if (!registry.OpenKeyReadOnly(key)) return false;
    if (registry.ValueExists("AsmKeyWordList")) m_asmWords.LoadText(registry.ReadString("AsmKeyWordList"));
    if (registry.ValueExists("RplKeyWordList")) m_rplWords.LoadText(registry.ReadString("RplKeyWordList"));
    return ReadAttributes(registry);
}

bool HP48Highlighter::WriteToRegistry(RootKey root, const std::string& key) {
    Registry registry(root);
    if (!registry.OpenKey(key, true)) return false;
    // Both lists are written in their Text form, which LoadText reads back on the next read.
    registry.WriteString("AsmKeyWordList", m_asmWords.Text());
    registry.WriteString("RplKeyWordList", m_rplWords.Text());
    return WriteAttributes(registry);
}

void HP48Highlighter::Assign(const CustomHighlighter& source) {
    // A source of another class is handed to the base class, and assigning to itself changes
    // nothing.
    const auto* other = dynamic_cast<const HP48Highlighter*>(&source);
    if (other == nullptr) {
        CustomHighlighter::Assign(source);
        return;
    }
    if (other == this) return;
    // Colours and style are copied by index, which is also the kind. The word lists go through
    // their text form, and since each word lands in the same bucket in the same order, the copy
    // matches. The ranges and the SASM list are not copied.
    for (std::size_t i = 0; i < m_attributes.size(); ++i) {
        m_attributes[i]->SetBackground(other->m_attributes[i]->Background());
        m_attributes[i]->SetForeground(other->m_attributes[i]->Foreground());
        m_attributes[i]->SetStyle(other->m_attributes[i]->Style());
    }
    m_asmWords.LoadText(other->m_asmWords.Text());
    m_rplWords.LoadText(other->m_rplWords.Text());
}

}  // namespace morvel
