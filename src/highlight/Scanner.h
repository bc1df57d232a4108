#pragma once
// The shared base of the table-driven highlighters. It owns the cursor over one line, the
// procedure table dispatch by first byte, the token kind to attribute mapping, the range, and
// the procedures every language shares (line end, spaces, CR/LF, unknown bytes, runs of
// identifier or number characters, quoted strings, comments to the end of the line).
//
// The line is copied into a buffer that ends in several 0 bytes, so a procedure may look a few
// bytes ahead without a bounds check. A 0 byte inside the line is not the line end: the line
// ends at its length (AtEnd()); procedures that stop at a 0 byte stop at both, and the next
// token then sees the byte inside the line and makes it one Unknown token.

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "highlight/Highlighter.h"

namespace morvel {

namespace bytes {
inline const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline const std::string lower = "abcdefghijklmnopqrstuvwxyz";
inline const std::string letters = upper + lower;
inline const std::string digits = "0123456789";
inline const std::string hexDigits = "0123456789ABCDEFabcdef";
// Every byte from first to last inclusive.
std::string Range(unsigned char first, unsigned char last);
CharSet Set(std::string_view chars);
}  // namespace bytes

class Scanner;
using ScanProc = void (Scanner::*)();

// The 256 procedures of a class, selected by a token's first byte.
class ProcTable {
public:
    struct Row {
        std::string chars;
        ScanProc proc;
    };

    // Starts from the shared defaults (0 byte: Unknown, LF, CR, spaces 1-32 without them: Space,
    // everything else: Unknown), then applies the rows in order.
    template <class T>
    static ProcTable For(std::initializer_list<std::pair<std::string, void (T::*)()>> rows) {
        ProcTable table = Defaults();
        for (const auto& [chars, proc] : rows) {
            table.Set(chars, static_cast<ScanProc>(proc));
        }
        return table;
    }
    static ProcTable Defaults();
    void Set(std::string_view chars, ScanProc proc);
    ScanProc operator[](unsigned char c) const { return m_procs[c]; }

private:
    std::array<ScanProc, 256> m_procs{};
};

// Packing of a range that carries a nesting depth: range in the low 16 bits, depth above.
// The depth saturates at maxRangeDepth so that it can never spill into another field.
constexpr unsigned maxRangeDepth = 0x7FFF;
constexpr RangeValue RangeWithDepth(unsigned range, unsigned depth) noexcept {
    return static_cast<RangeValue>(range & 0xFFFF) +
           static_cast<RangeValue>(depth > maxRangeDepth ? maxRangeDepth : depth) * 65536u;
}
constexpr unsigned RangeBase(RangeValue value) noexcept { return static_cast<unsigned>(value & 0xFFFF); }
constexpr unsigned RangeDepth(RangeValue value) noexcept {
    return static_cast<unsigned>((value >> 16) & maxRangeDepth);
}

class Scanner : public CustomHighlighter {
public:
    bool AtLineEnd() const override { return m_tokenKind == m_eol; }
    RangeValue RangeState() const override { return m_range; }
    void SetRangeState(RangeValue value) override { m_range = value; }
    void ClearRangeState() override { m_range = m_normalRange; }
    void StartLine(std::string_view line, int lineNumber) override;
    void NextToken() override;
    std::string_view TokenView() const override {
        return std::string_view(m_line + m_tokenPos, static_cast<std::size_t>(m_run - m_tokenPos));
    }
    HighlighterAttributes* TokenAttribute() const override;
    int TokenKind() const override { return m_tokenKind; }
    int TokenStart() const override { return m_tokenPos; }
    std::string_view TokenKindName(int kind) const override;

protected:
    friend class ProcTable;
    // kindNames: the language's token kinds in ordinal order. The shared procedures use the
    // kinds named "EndOfLine", "Space", "Unknown", "Identifier", "Number", "String", "Symbol",
    // "Comment" and "Key" where the language has them.
    Scanner(std::span<const std::string_view> kindNames, RangeValue normalRange = 0);

    // The language's part of NextToken, called with the token start set to the run position.
    // The default dispatches on the byte under the cursor (DispatchProc).
    virtual void Scan() { DispatchProc(); }
    // Runs the procedure for the byte under the cursor, or EndOfLine at the line's end.
    void DispatchProc() {
        if (m_run >= m_len) {
            m_tokenKind = m_eol;
        } else {
            (this->*(*m_procs)[static_cast<unsigned char>(m_line[m_run])])();
        }
    }
    void UseProcs(const ProcTable& table) { m_procs = &table; }
    void MapKind(int kind, HighlighterAttributes* attribute);
    // Kind of the attribute lookup; languages that report another kind than the stored one
    // override TokenKind, and TokenAttribute follows it.
    HighlighterAttributes* AttributeOfKind(int kind) const {
        return kind >= 0 && kind < static_cast<int>(m_kindAttributes.size()) ? m_kindAttributes[kind] : nullptr;
    }
    int KindNamed(std::string_view name) const;

    // --- cursor
    bool AtEnd() const { return m_run >= m_len; }
    unsigned char Cur() const { return static_cast<unsigned char>(m_line[m_run]); }
    // The byte at an offset from the cursor; 0 past the line's end (a few bytes at most).
    unsigned char Peek(int offset = 1) const {
        const int pos = m_run + offset;
        return pos >= 0 && pos < m_len ? static_cast<unsigned char>(m_line[pos]) : 0;
    }
    unsigned char ByteAt(int pos) const {
        return pos >= 0 && pos < m_len ? static_cast<unsigned char>(m_line[pos]) : 0;
    }
    // 0 (at the end or a 0 byte), LF or CR.
    static bool IsBreakByte(unsigned char c) { return c == 0 || c == '\n' || c == '\r'; }
    bool AtBreak() const { return AtEnd() || IsBreakByte(Cur()); }

    // --- shared procedures (each consumes at least one byte, or reports EndOfLine)
    void EndOfLineProc() { m_tokenKind = m_eol; }
    void LFProc();
    void CRProc();
    void SpaceProc();
    void UnknownProc();
    void SymbolProc();
    // Runs the procedure of the byte under the cursor for a construct that continues on a new
    // line but stands on a line break: true when it did (the token is done).
    bool BreakProcIfAtBreak();

    // --- helpers for language procedures
    // Advance over bytes of the set (stops at the line's end).
    void SkipSet(const CharSet& set) {
        while (m_run < m_len && set[static_cast<unsigned char>(m_line[m_run])]) ++m_run;
    }
    // Advance to the next 0, LF or CR byte (not consumed).
    void SkipToBreak() {
        while (m_run < m_len && !IsBreakByte(static_cast<unsigned char>(m_line[m_run]))) ++m_run;
    }
    // From an opening quote: advance past the closing quote; an escape byte (0 for none)
    // followed by the quote or by itself takes both bytes. An unterminated run stops before the
    // line break. True when the closing quote was found.
    bool QuotedRun(unsigned char quote, unsigned char escape);
    // QuotedRun, except that a LF or CR at which an unterminated run stops belongs to the token
    // (the line's end or a 0 byte does not).
    bool QuotedRunTakingBreak(unsigned char quote, unsigned char escape) {
        if (QuotedRun(quote, escape)) return true;
        if (m_run < m_len && (m_line[m_run] == '\n' || m_line[m_run] == '\r')) ++m_run;
        return false;
    }
    // Advances to just past the first close mark before the line break and answers true; without
    // one the cursor stops before the break (the construct goes on on the next line).
    bool SkipPast(std::string_view close) {
        while (m_run < m_len && !IsBreakByte(Cur())) {
            if (LookingAt(close)) {
                m_run += static_cast<int>(close.size());
                return true;
            }
            ++m_run;
        }
        return false;
    }
    // The rest of the line up to a line break, as one token of the kind.
    void ToLineEndToken(int kind) {
        SkipToBreak();
        m_tokenKind = kind;
    }
    // True when the bytes at the cursor start with text.
    bool LookingAt(std::string_view text) const {
        return m_len - m_run >= static_cast<int>(text.size()) && std::string_view(m_line + m_run, text.size()) == text;
    }
    // Advance over bytes of the set, but stop before a '.' that another '.' follows, so that a
    // range such as "1..2" leaves its dots to the next token.
    void SkipNumberRun(const CharSet& set) {
        while (m_run < m_len && set.test(static_cast<unsigned char>(m_line[m_run]))) {
            if (m_line[m_run] == '.' && Peek() == '.') break;
            ++m_run;
        }
    }

    template <class E>
    E RangeAs() const {
        return static_cast<E>(m_range);
    }
    template <class E>
    void SetRange(E value) {
        m_range = static_cast<RangeValue>(value);
    }

    // Scanner state, shared with the language procedures.
    const char* m_line = nullptr;
    int m_len = 0;
    int m_run = 0;
    int m_tokenPos = 0;
    int m_tokenKind = 0;
    int m_lineNumber = 0;
    RangeValue m_range = 0;

    // Common kinds; -1 when the language has no such kind.
    int m_eol = -1;
    int m_kSpace = -1;
    int m_kUnknown = -1;
    int m_kIdentifier = -1;
    int m_kNumber = -1;
    int m_kString = -1;
    int m_kSymbol = -1;
    int m_kComment = -1;
    int m_kKey = -1;

private:
    std::string m_buffer;
    const ProcTable* m_procs = nullptr;
    std::vector<HighlighterAttributes*> m_kindAttributes;
    std::vector<std::string_view> m_kindNames;
    RangeValue m_normalRange;
};

}  // namespace morvel
