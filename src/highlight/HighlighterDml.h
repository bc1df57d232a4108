#pragma once
// GEMBASE DML: keywords whose kind depends on the word's context (after "/" or "%", and the
// range left by ADD and FIND), "!" comment lines and "#" variables.

#include "highlight/FamilyB.h"

namespace morvel {

class DmlHighlighter : public FamilyBScanner {
public:
    enum class Kind {
        Block,
        Comment,
        Form,
        Function,
        Identifier,
        Key,
        EndOfLine,
        Number,
        Qualifier,
        Space,
        Special,
        String,
        Symbol,
        Unknown,
        Variable
    };
    // The keyword context: which word "To" or "In" would close.
    enum class Range { AfterAdd = 1, AfterFind = 2, Normal = 3 };

    DmlHighlighter();

    CharSet WordChars() const override;

    HighlighterAttributes* FormAttri;
    HighlighterAttributes* BlockAttri;
    HighlighterAttributes* QualiAttri;
    HighlighterAttributes* FunctionAttri;
    HighlighterAttributes* VariableAttri;
    HighlighterAttributes* SpecialAttri;
    HighlighterAttributes* NumberAttri;
    HighlighterAttributes* SymbolAttri;

private:
    static const ProcTable& Procs();
    void IdentProc();
    void NumberProc();
    void BangProc();
    void VariableProc();
    void DotProc();
    void LessProc();
    void GreaterProc();
    void AtProc();
    void SetKind(Kind kind) { m_tokenKind = static_cast<int>(kind); }
};

}  // namespace morvel
