#pragma once
// x86 assembly: the integer, floating-point and SIMD mnemonics,
// comments after ";", "#" or "//", and hex numbers with a trailing "h".

#include "highlight/FamilyB.h"
#include "highlight/Keywords.h"

namespace morvel {

class AsmHighlighter : public FamilyBScanner {
public:
    // Unknown is never produced: every byte without a rule is one Identifier byte.
    enum class Kind { Comment, Identifier, Key, EndOfLine, Number, Space, String, Symbol, Unknown };

    AsmHighlighter();

    CharSet WordChars() const override;

    HighlighterAttributes* NumberAttri;
    HighlighterAttributes* SymbolAttri;

    // The mnemonic list's hash: h = h * 7 + v(c) in unsigned arithmetic, low ten bits.
    static unsigned KeywordHashOf(std::string_view word);

private:
    static const ProcTable& Procs();
    void IdentProc();
    void NumberProc();
    void CommentProc();
    void SlashProc();
    void LessProc();
    void GreaterProc();
    void OtherProc();
    void SetKind(Kind kind) { m_tokenKind = static_cast<int>(kind); }
};

}  // namespace morvel
