/*
 * Declares a batch-file highlighter on FamilyAHighlighter. Its private per-character procs sort
 * tokens into Kind values, which SetKind stores as ints in m_tokenKind.
 */
#pragma once
// MS-DOS batch files: commands, %variables, labels and "rem" or "::" comments.

#include "highlight/FamilyA.h"

namespace morvel {

class BatHighlighter : public FamilyAHighlighter {
public:
    enum class Kind { Comment, Identifier, Key, EndOfLine, Number, Space, Unknown, Variable };

    BatHighlighter();

    std::string LanguageName() const override { return "MS-DOS Batch Language"; }

    HighlighterAttributes* NumberAttri;
    HighlighterAttributes* VariableAttri;

private:
    static const ProcTable& Procs();
    void IdentProc();
    void NumberProc();
    void VariableProc();
    void ColonProc();
    void RemProc();
    void SetKind(Kind kind) { m_tokenKind = static_cast<int>(kind); }
};

}  // namespace morvel
