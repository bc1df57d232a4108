#pragma once
// Inno Setup scripts: sections, setup directives and entry parameters as keywords, flag and
// constant values as parameters, "{...}" constants, and "=" values up to ";".

#include "highlight/FamilyB.h"

namespace morvel {

class InnoHighlighter : public FamilyBScanner {
public:
    enum class Kind {
        Comment,
        Constant,
        Identifier,
        Key,
        EndOfLine,
        Number,
        Parameter,
        Section,
        Space,
        String,
        Symbol,
        Unknown
    };

    InnoHighlighter();

    CharSet WordChars() const override;

    HighlighterAttributes* InvalidAttri;
    HighlighterAttributes* NumberAttri;
    HighlighterAttributes* ConstantAttri;
    HighlighterAttributes* SymbolAttri;
    HighlighterAttributes* ParameterAttri;
    HighlighterAttributes* SectionAttri;

    // The kind a word gets from the keyword list: Key, Parameter or Identifier.
    static Kind WordKind(std::string_view word);

private:
    static const ProcTable& Procs();
    void IdentProc();
    void NumberProc();
    void SemicolonProc();
    void EqualProc();
    void SectionProc();
    void ConstantProc();
    void SetKind(Kind kind) { m_tokenKind = static_cast<int>(kind); }
};

}  // namespace morvel
