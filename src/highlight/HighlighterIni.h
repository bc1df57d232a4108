#pragma once
// INI files: sections, keys before "=", values split into text, numbers and strings, and ";"
// comments. The position in the line decides, there are no keywords and nothing spans lines.

#include "highlight/FamilyB.h"

namespace morvel {

class IniHighlighter : public FamilyBScanner {
public:
    // Unknown is never produced: every byte has a rule of its own.
    enum class Kind { Comment, Text, Section, Key, EndOfLine, Number, Space, String, Symbol, Unknown };

    IniHighlighter();

    CharSet WordChars() const override;

    HighlighterAttributes* TextAttri;
    HighlighterAttributes* SectionAttri;
    HighlighterAttributes* NumberAttri;
    HighlighterAttributes* SymbolAttri;

private:
    static const ProcTable& Procs();
    void SectionProc();
    void CommentProc();
    void NumberProc();
    void EqualProc();
    void OtherProc();
    void SetKind(Kind kind) { m_tokenKind = static_cast<int>(kind); }
};

}  // namespace morvel
