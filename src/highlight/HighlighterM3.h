#pragma once
// Modula-3 sources: nested comments "(* *)" and pragmas "<* *>" that span lines, a keyword hash
// list with two kinds (keywords and reserved identifiers), and a number scanner that marks
// malformed literals as syntax errors.

#include "highlight/FamilyA.h"

namespace morvel {

class M3Highlighter : public FamilyAHighlighter {
public:
    enum class Kind {
        Comment,
        Identifier,
        Key,
        EndOfLine,
        Number,
        Pragma,
        Reserved,
        Space,
        String,
        Symbol,
        Unknown,
        SyntaxError
    };
    // The open construct, in the low bits of the range; the nesting depth sits above it
    // (RangeWithDepth).
    enum class Construct : unsigned { None = 0, Comment = 1, Pragma = 2 };

    M3Highlighter();

    std::string LanguageName() const override { return "Modula 3"; }

    static constexpr RangeValue RangeOf(Construct construct, unsigned depth) noexcept {
        return RangeWithDepth(static_cast<unsigned>(construct), depth);
    }

    HighlighterAttributes* NumberAttri;
    HighlighterAttributes* PragmaAttri;
    HighlighterAttributes* ReservedAttri;
    HighlighterAttributes* SymbolAttri;
    HighlighterAttributes* SyntaxErrorAttri;

protected:
    void Scan() override;

private:
    static const ProcTable& Procs();
    void IdentProc();
    void NumberProc();
    void DoubleQuoteProc();
    void SingleQuoteProc();
    void RoundOpenProc();
    void AngleOpenProc();
    void OpenNested(Construct construct, Kind kind, unsigned char close);
    // Continues a comment or pragma up to its balancing close or the line's end.
    void NestedRun(unsigned char open, unsigned char close);
    void SetKind(Kind kind) { m_tokenKind = static_cast<int>(kind); }
};

}  // namespace morvel
