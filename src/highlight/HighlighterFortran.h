#pragma once
// Fortran sources: "!" comments and an upper-case "C" in the first column, dot operators
// (.EQ., .AND., .TRUE., ...) and a case-insensitive keyword table.

#include "highlight/FamilyA.h"

namespace morvel {

class FortranHighlighter : public FamilyAHighlighter {
public:
    enum class Kind { Comment, Identifier, Key, EndOfLine, Number, Space, String, Symbol, Unknown };

    FortranHighlighter();

    std::string LanguageName() const override { return "Fortran"; }

    HighlighterAttributes* NumberAttri;
    HighlighterAttributes* SymbolAttri;

private:
    static const ProcTable& Procs();
    void IdentProc();
    void NumberProc();
    void DoubleQuoteProc();
    void SingleQuoteProc();
    void CommentProc();
    void DotProc();
    void LowerProc();
    void EqualProc();
    void GreaterProc();
    void SetKind(Kind kind) { m_tokenKind = static_cast<int>(kind); }
};

}  // namespace morvel
