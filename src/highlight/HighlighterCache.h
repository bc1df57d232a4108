#pragma once
// Cache object script routines: labels, commands and their abbreviations, $-functions, macros,
// class references, embedded SQL and HTML.

#include "highlight/FamilyB.h"

namespace morvel {

class CacheHighlighter : public FamilyBScanner {
public:
    enum class Kind {
        Class,
        Comment,
        Function,
        Identifier,
        Key,
        EndOfLine,
        Number,
        Preprocessor,
        Space,
        String,
        Symbol,
        Indirect,
        Label,
        Macro,
        UserFunction,
        Embedded,
        EmbeddedText,
        Unknown
    };
    enum class Range { Normal, EmbeddedSQL, EmbeddedHTML, AfterCommand };

    CacheHighlighter();
    CharSet WordChars() const override;

    HighlighterAttributes* ClassAttri;
    HighlighterAttributes* FunctionAttri;
    HighlighterAttributes* NumberAttri;
    HighlighterAttributes* PreprocesorAttri;
    HighlighterAttributes* SymbolAttri;
    HighlighterAttributes* IndirectAttri;
    HighlighterAttributes* LabelAttri;
    HighlighterAttributes* MacroAttri;
    HighlighterAttributes* UserFunctionAttri;
    HighlighterAttributes* EmbededSQLandHTMLAttri;
    HighlighterAttributes* EmbededTextAttri;

protected:
    void Scan() override;

private:
    // The range value packs the construct (low 4 bits), the command flag (bit 4), the
    // first-bracket flag (bit 5) and the embedded bracket depth (from bit 16, capped), so that
    // a line's tokens depend only on the range at its start.
    Range Construct() const { return static_cast<Range>(RangeBase(m_range) & 0xF); }
    bool CommandFlag() const { return (RangeBase(m_range) & 0x10) != 0; }
    bool FirstBracket() const { return (RangeBase(m_range) & 0x20) != 0; }
    unsigned Depth() const { return RangeDepth(m_range); }
    void Pack(Range range, bool command, bool firstBracket, unsigned depth) {
        m_range = RangeWithDepth(static_cast<unsigned>(range) | (command ? 0x10u : 0u) | (firstBracket ? 0x20u : 0u), depth);
    }
    void SetConstruct(Range range) { Pack(range, CommandFlag(), FirstBracket(), Depth()); }
    void SetCommandFlag(bool on) { Pack(Construct(), on, FirstBracket(), Depth()); }

    static const ProcTable& Procs();
    void EmbeddedProc();
    void CacheLFProc();
    void CacheCRProc();
    void CacheSpaceProc();
    void StringProc();
    void HashProc();
    void DollarProc();
    void WordProc();
    void AmpersandProc();
    void DigitProc();
    void SemicolonProc();
    void AtProc();
    void OtherSymbolProc();
};

}  // namespace morvel
