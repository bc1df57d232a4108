#pragma once
// Perl scripts and modules: keywords, named operators, pragmas and special variables, strings,
// numbers and operators. Nothing carries over from one line to the next.

#include "highlight/FamilyA.h"

namespace morvel {

class PerlHighlighter : public FamilyAHighlighter {
public:
    enum class Kind {
        Comment,
        Identifier,
        Key,
        EndOfLine,
        Number,
        Operator,
        Pragma,
        Space,
        String,
        Symbol,
        Unknown,
        Variable
    };

    PerlHighlighter();

    std::string LanguageName() const override { return "Perl"; }
    CharSet WordChars() const override;

    HighlighterAttributes* InvalidAttri;
    HighlighterAttributes* NumberAttri;
    HighlighterAttributes* OperatorAttri;
    HighlighterAttributes* PragmaAttri;
    HighlighterAttributes* SymbolAttri;
    HighlighterAttributes* VariableAttri;

private:
    static const ProcTable& Procs();
    void WordProc();
    void LookUpWord();
    void NumberProc();
    void DoubleQuoteProc();
    void SingleQuoteProc();
    void CommentProc();
    void SymbolRunProc();
    void SetKind(Kind kind) { m_tokenKind = static_cast<int>(kind); }
    void Take(int length, Kind kind) {
        m_run += length;
        SetKind(kind);
    }
};

}  // namespace morvel
