#pragma once
// AWK scripts: a fixed word list in which every word carries its kind (keyword, internal
// function, system variable), "next file" as one keyword, and the operators of the language.

#include "highlight/FamilyA.h"

namespace morvel {

class AWKHighlighter : public FamilyAHighlighter {
public:
    enum class Kind {
        Comment,
        Identifier,
        InternalFunction,
        Key,
        EndOfLine,
        Number,
        Space,
        String,
        Symbol,
        SystemValue
    };

    AWKHighlighter();

    std::string LanguageName() const override { return "AWK Script"; }
    // Comment, keyword and white space only.
    HighlighterAttributes* StandardAttribute(int kind) const override;
    // Letters and digits; "_" is no word character here.
    CharSet WordChars() const override;

    HighlighterAttributes* InterFuncAttri;
    HighlighterAttributes* NumberAttri;
    HighlighterAttributes* SymbolAttri;
    HighlighterAttributes* SysVarAttri;

private:
    static const ProcTable& Procs();
    void WordProc();
    void NumberProc();
    void StringProc();
    void CommentProc();
    void DollarProc();
    void BangProc();
    void AssignOpProc();
    void DoubledOrIdentProc();
    void QuestionProc();
    void IdentCharProc();
    void PlusMinusProc();
    void SetKind(Kind kind) { m_tokenKind = static_cast<int>(kind); }
};

}  // namespace morvel
