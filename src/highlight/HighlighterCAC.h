#pragma once
// CA-Clipper programs: block, line and first-column "*" comments, "#" preprocessor lines.

#include "highlight/FamilyB.h"

namespace morvel {

class CACHighlighter : public FamilyBScanner {
public:
    enum class Kind { Comment, Directive, Identifier, Key, EndOfLine, Number, Space, String, Symbol, Unknown };
    enum class Range { BlockComment = 1, Normal = 2 };  // 0 is taken as Normal

    CACHighlighter();

    HighlighterAttributes* NumberAttri;
    HighlighterAttributes* OperatorAttri;
    HighlighterAttributes* DirecAttri;

protected:
    void Scan() override;

private:
    static const ProcTable& Procs();
    void IdentProc();
    void NumberProc();
    void StringProc();
    void DirectiveProc();
    void StarProc();
    void SlashProc();
    void CommentProc();
};

}  // namespace morvel
