#pragma once
// Form definition files: "object ... end" blocks of properties, Pascal-style strings and
// "#13" character codes, hexadecimal "$" numbers, and brace comments that span lines.

#include "highlight/FamilyA.h"

namespace morvel {

class DfmHighlighter : public FamilyAHighlighter {
public:
    enum class Kind { Comment, Identifier, Key, EndOfLine, Number, Space, String, Symbol, Unknown };
    // 0 behaves like Normal.
    enum class Range { BraceComment = 1, Normal = 2 };

    DfmHighlighter();

    std::string LanguageName() const override { return "Delphi/C++ Builder Form Definitions"; }

    HighlighterAttributes* NumberAttri;

protected:
    void Scan() override;

private:
    static const ProcTable& Procs();
    void IdentProc();
    void KeyOrIdentProc();
    void NumberProc();
    void HexProc();
    void CharCodeProc();
    void StringProc();
    void BraceOpenProc();
    void BraceCloseProc();
    void CommentRun();
    void SetKind(Kind kind) { m_tokenKind = static_cast<int>(kind); }
};

}  // namespace morvel
