#pragma once
// Visual Basic modules, and VBScript, which differs only in its keywords and in showing bytes
// without a rule as identifier text.

#include "highlight/FamilyA.h"

namespace morvel {

class VBHighlighter : public FamilyAHighlighter {
public:
    enum class Kind { Comment, Identifier, Key, EndOfLine, Number, Space, String, Symbol, Unknown };

    VBHighlighter();

    std::string LanguageName() const override { return "Visual Basic"; }

    HighlighterAttributes* NumberAttri;
    HighlighterAttributes* SymbolAttri;

protected:
    // otherKind: the kind of a byte that no rule accepts.
    VBHighlighter(const KeywordIndex& keywords, Kind otherKind);

private:
    static const ProcTable& Procs();
    void IdentProc();
    void NumberProc();
    void StringProc();
    void DateProc();
    void CommentProc();
    void LowerProc();
    void GreaterProc();
    void OtherProc();
    void SetKind(Kind kind) { m_tokenKind = static_cast<int>(kind); }

    const KeywordIndex& m_keywords;
    Kind m_otherKind;
};

class VBScriptHighlighter : public VBHighlighter {
public:
    VBScriptHighlighter();

    std::string LanguageName() const override { return "MS VBScript"; }
};

}  // namespace morvel
