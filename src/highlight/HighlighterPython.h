#pragma once
// Python scripts: keywords, strings (a triple-quoted one ends with its line), numbers and
// operators.

#include "highlight/FamilyA.h"

namespace morvel {

class PythonHighlighter : public FamilyAHighlighter {
public:
    enum class Kind { Comment, Identifier, Key, EndOfLine, Number, Space, String, Symbol, Unknown };

    PythonHighlighter();

    std::string LanguageName() const override { return "Python"; }
    // AttrComment, AttrKeyword and AttrWhitespace only; identifiers and strings give null.
    HighlighterAttributes* StandardAttribute(int kind) const override;

    HighlighterAttributes* NumberAttri;
    HighlighterAttributes* SymbolAttri;

private:
    static const ProcTable& Procs();
    void IdentProc();
    void NumberProc();
    void HexNumberProc();
    void StringProc();
    void CommentProc();
    void DotProc();
    void LowerProc();
    void GreaterProc();
    void SetKind(Kind kind) { m_tokenKind = static_cast<int>(kind); }
};

}  // namespace morvel
