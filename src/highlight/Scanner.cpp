/*
 * Supplies the byte-set helpers, the default per-byte procedure table and the Scanner base, which
 * turns one line at a time into tokens. StartLine copies the line into a zero-padded buffer and
 * scans the first token; each NextToken marks the token start and scans on from the current byte.
 * Token kinds are indices into the name list given to the constructor, and MapKind ties each index
 * to an attribute.
 */
#include "highlight/Scanner.h"

namespace morvel {

namespace bytes {

std::string Range(unsigned char first, unsigned char last) {
    std::string result;
    // c is unsigned rather than unsigned char, so a range ending at 255 still stops; first above
    // last gives an empty string.
    for (unsigned c = first; c <= last; ++c) result.push_back(static_cast<char>(c));
    return result;
}

CharSet Set(std::string_view chars) {
    CharSet set;
    for (char c : chars) set.set(static_cast<unsigned char>(c));
    return set;
}

}  // namespace bytes

ProcTable ProcTable::Defaults() {
    ProcTable table;
    table.m_procs.fill(&Scanner::UnknownProc);
    // Bytes 1 to 32 default to spaces; LF and CR are then given their own procedures, and byte 0
    // stays Unknown.
    for (int c = 1; c <= 32; ++c) table.m_procs[c] = &Scanner::SpaceProc;
    table.m_procs['\n'] = &Scanner::LFProc;
    table.m_procs['\r'] = &Scanner::CRProc;
    return table;
}

void ProcTable::Set(std::string_view chars, ScanProc proc) {
    // A later call overwrites an earlier one for the same byte.
    for (char c : chars) m_procs[static_cast<unsigned char>(c)] = proc;
}

Scanner::Scanner(std::span<const std::string_view> kindNames, RangeValue normalRange)
    : m_range(normalRange), m_kindNames(kindNames.begin(), kindNames.end()), m_normalRange(normalRange) {
    // Every kind starts with no attribute until MapKind sets one.
    m_kindAttributes.assign(m_kindNames.size(), nullptr);
    // Each lookup yields -1 when the language's name list lacks that name.
    m_eol = KindNamed("EndOfLine");
    m_kSpace = KindNamed("Space");
    m_kUnknown = KindNamed("Unknown");
    m_kIdentifier = KindNamed("Identifier");
    m_kNumber = KindNamed("Number");
    m_kString = KindNamed("String");
    m_kSymbol = KindNamed("Symbol");
    m_kComment = KindNamed("Comment");
    m_kKey = KindNamed("Key");
    // Gives m_line zeroed bytes to point at before the first StartLine.
    m_buffer.assign(8, '\0');
    m_line = m_buffer.data();
    m_tokenKind = m_eol;
}

int Scanner::KindNamed(std::string_view name) const {
    for (std::size_t i = 0; i < m_kindNames.size(); ++i) {
        if (m_kindNames[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string_view Scanner::TokenKindName(int kind) const {
    return kind >= 0 && kind < static_cast<int>(m_kindNames.size()) ? m_kindNames[static_cast<std::size_t>(kind)]
                                                                     : std::string_view();
}

void Scanner::MapKind(int kind, HighlighterAttributes* attribute) {
    // Kinds out of range, such as a -1 from a missing name, are ignored.
    if (kind >= 0 && kind < static_cast<int>(m_kindAttributes.size())) {
        m_kindAttributes[static_cast<std::size_t>(kind)] = attribute;
    }
}

HighlighterAttributes* Scanner::TokenAttribute() const { return AttributeOfKind(TokenKind()); }

void Scanner::StartLine(std::string_view line, int lineNumber) {
    // Keep a private copy padded with zeros: procedures may peek a few bytes past the end.
    m_buffer.assign(line.data(), line.size());
    // The padding lets procedures peek a few bytes past the text; m_len leaves it out, so scans
    // bounded by m_len never treat it as text.
    m_buffer.append(8, '\0');
    m_line = m_buffer.data();
    m_len = static_cast<int>(line.size());
    m_run = 0;
    m_lineNumber = lineNumber;
    // The first token is ready as soon as StartLine returns.
    NextToken();
}

void Scanner::NextToken() {
    // The token start is fixed before Scan moves m_run.
    m_tokenPos = m_run;
    Scan();
}

void Scanner::LFProc() {
    ++m_run;
    m_tokenKind = m_kSpace;
}

void Scanner::CRProc() {
    ++m_run;
    // CR LF is one Space token.
    if (m_run < m_len && m_line[m_run] == '\n') ++m_run;
    m_tokenKind = m_kSpace;
}

void Scanner::SpaceProc() {
    ++m_run;
    while (m_run < m_len) {
        const unsigned char c = static_cast<unsigned char>(m_line[m_run]);
        // Stops at 0, LF and CR, so those bytes reach their own procedures.
        if (c == 0 || c == '\n' || c == '\r' || c > 32) break;
        ++m_run;
    }
    m_tokenKind = m_kSpace;
}

void Scanner::UnknownProc() {
    ++m_run;
    m_tokenKind = m_kUnknown;
}

void Scanner::SymbolProc() {
    ++m_run;
    m_tokenKind = m_kSymbol;
}

bool Scanner::BreakProcIfAtBreak() {
    if (AtEnd()) {
        // At the end nothing is consumed and the token is EndOfLine.
        m_tokenKind = m_eol;
        return true;
    }
    if (IsBreakByte(Cur())) {
        // The break byte goes to DispatchProc, and true tells the caller the token is already set.
        DispatchProc();
        return true;
    }
    return false;
}

bool Scanner::QuotedRun(unsigned char quote, unsigned char escape) {
    // Skips the opening quote.
    ++m_run;
    while (m_run < m_len) {
        const unsigned char c = static_cast<unsigned char>(m_line[m_run]);
        // Stops before a break byte and reports the string as unclosed.
        if (IsBreakByte(c)) return false;
        if (escape != 0 && c == escape && m_run + 1 < m_len) {
            const unsigned char next = static_cast<unsigned char>(m_line[m_run + 1]);
            // With quote '"' and escape '\', the text "a\"b" keeps the escaped quote inside the
            // string and returns true after the final quote; an escape of 0 turns pairs off.
            if (next == quote || next == escape) {
                m_run += 2;
                continue;
            }
        }
        ++m_run;
        if (c == quote) return true;
    }
    // Reaching the line end without a closing quote returns false.
    return false;
}

}  // namespace morvel
