#pragma once
// KiXtart logon scripts: commands and functions, $variables, @macros, quoted strings and
// ";" comments.

#include "highlight/FamilyA.h"

namespace morvel {

class KixHighlighter : public FamilyAHighlighter {
public:
    enum class Kind {
        Comment,
        Identifier,
        Key,
        Miscellaneous,
        EndOfLine,
        Number,
        Space,
        String,
        Symbol,
        Variable,
        Unknown
    };

    KixHighlighter();

    std::string LanguageName() const override { return "KIX32"; }

    HighlighterAttributes* MiscellaneousAttri;
    HighlighterAttributes* NumberAttri;
    // No rule produces Symbol tokens; the attribute is offered like the others.
    HighlighterAttributes* SymbolAttri;
    HighlighterAttributes* VariableAttri;

private:
    static const ProcTable& Procs();
    void IdentProc();
    void NumberProc();
    void StringProc();
    void CharCodeProc();
    void VariableProc();
    void CommentProc();
    void QuestionProc();
    void MacroProc();
    void SetKind(Kind kind) { m_tokenKind = static_cast<int>(kind); }
};

}  // namespace morvel
