#pragma once
// Baan 4GL: C-like operators, "|" line comments, "#" directives, and keywords whose identifier
// run may hold "$" and "." (strip$, sql.close, date.num).

#include "highlight/FamilyB.h"

namespace morvel {

class BaanHighlighter : public FamilyBScanner {
public:
    enum class Kind { Comment, Directive, Identifier, Key, EndOfLine, Number, Space, String, Symbol, Unknown, Variable };

    BaanHighlighter();

    CharSet WordChars() const override;

    HighlighterAttributes* DirectiveAttri;
    HighlighterAttributes* NumberAttri;
    HighlighterAttributes* SymbolAttri;
    HighlighterAttributes* VariableAttri;

private:
    static const ProcTable& Procs();
    void IdentProc();
    void NumberProc();
    void DirectiveProc();
    void CommentProc();
    void QuoteProc();
    void OperatorProc();
    void SetKind(Kind kind) { m_tokenKind = static_cast<int>(kind); }
};

}  // namespace morvel
