#pragma once
// ADSP-21xx assembly: keywords, registers and condition codes, "!" line comments, "{" and "/*"
// comments that run on over line ends, and the "h#" and "b#" number prefixes.

#include "highlight/FamilyB.h"

namespace morvel {

class ADSP21xxHighlighter : public FamilyBScanner {
public:
    enum class Kind { Comment, Condition, Identifier, Key, EndOfLine, Number, Register, Space, String, Symbol, Unknown };
    enum class Range { Normal, BraceComment, BlockComment, HexNumber, BinaryNumber };

    ADSP21xxHighlighter();

    CharSet WordChars() const override;
    unsigned Capabilities() const override { return hcRegistry | hcUserSettings; }
    // Colours of another editor's stored settings; the program itself never calls these.
    bool ApplyUserSettings(int index) override;
    void ListUserSettings(std::vector<std::string>& list) override;

    HighlighterAttributes* NumberAttri;
    HighlighterAttributes* RegisterAttri;
    HighlighterAttributes* ConditionAttri;
    HighlighterAttributes* SymbolAttri;

protected:
    void Scan() override;

private:
    static const ProcTable& Procs();
    void IdentProc();
    void NumberProc();
    void HexProc();
    void BangProc();
    void SlashProc();
    void BraceProc();
    void BraceCommentRest();
    void BlockCommentRest();
    void HexNumberRest();
    void BinaryNumberRest();
    void SetKind(Kind kind) { m_tokenKind = static_cast<int>(kind); }
};

}  // namespace morvel
