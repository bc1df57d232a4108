#pragma once
// Standard ML: case-insensitive keywords, "(*" comments that end with their line, "#" character
// literals, and the operators of the Basis library.

#include "highlight/FamilyB.h"

namespace morvel {

class SMLHighlighter : public FamilyBScanner {
public:
    enum class Kind {
        Character,
        Comment,
        Identifier,
        Key,
        EndOfLine,
        Number,
        Operator,
        Space,
        String,
        Symbol,
        SyntaxError,
        Unknown
    };

    SMLHighlighter();

    CharSet WordChars() const override;

    // When true, "::", "@" and "^" are operators.
    bool Basis() const { return m_basis; }
    void SetBasis(bool value) { m_basis = value; }

    HighlighterAttributes* CharacterAttri;
    HighlighterAttributes* NumberAttri;
    HighlighterAttributes* OperatorAttri;
    HighlighterAttributes* SymbolAttri;
    HighlighterAttributes* SyntaxErrorAttri;

private:
    static const ProcTable& Procs();
    void IdentProc();
    void NumberProc();
    void SingleQuoteProc();
    void CharacterProc();
    void RoundOpenProc();
    void OperatorProc();
    void ColonProc();
    void BasisOperatorProc();
    void SetKind(Kind kind) { m_tokenKind = static_cast<int>(kind); }

    bool m_basis = true;
};

}  // namespace morvel
