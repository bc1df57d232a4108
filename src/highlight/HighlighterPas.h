#pragma once
// Object Pascal: "(* *)" and "{ }" block comments and "//" line comments, apostrophe strings,
// "#" character codes, "$" hexadecimal numbers, inline assembler between asm and end, and the
// words that are keywords only inside a property declaration.

#include "highlight/Scanner.h"

namespace morvel {

class PasHighlighter : public Scanner {
public:
    enum class Kind { Asm, Comment, Identifier, Key, EndOfLine, Number, Space, String, Symbol, Unknown };
    enum class Range { Unset, ParenComment, AsmParenComment, AsmBlock, BraceComment, AsmBraceComment, Property, Normal };

    PasHighlighter();

    std::string LanguageName() const override { return "ObjectPascal"; }
    HighlighterAttributes* StandardAttribute(int kind) const override;
    CharSet WordChars() const override;
    unsigned Capabilities() const override { return hcRegistry | hcUserSettings; }
    bool DefaultFilterStored() const override;
    int TokenKind() const override;
    bool ApplyUserSettings(int index) override;
    void ListUserSettings(std::vector<std::string>& list) override;

    // When true (the default), "overload", "reintroduce" and, in a property declaration,
    // "implements" are keywords. Lines already scanned are not rescanned.
    bool D4syntax() const { return m_d4syntax; }
    void SetD4syntax(bool value) { m_d4syntax = value; }

    HighlighterAttributes* AsmAttri;
    HighlighterAttributes* CommentAttri;
    HighlighterAttributes* IdentifierAttri;
    HighlighterAttributes* KeyAttri;
    HighlighterAttributes* NumberAttri;
    HighlighterAttributes* SpaceAttri;
    HighlighterAttributes* StringAttri;
    HighlighterAttributes* SymbolAttri;

protected:
    void Scan() override;

private:
    static const ProcTable& Procs();
    void IdentProc();
    void NumberProc();
    void HexProc();
    void CharCodeProc();
    void StringProc();
    void ParenProc();
    void BraceProc();
    void SlashProc();
    void ColonOrGreaterProc();
    void LessProc();
    void DotProc();
    void AtProc();
    void SemicolonProc();
    // Continues a comment of the current comment range from the cursor: to its closing sequence
    // (included) or to the line break.
    void CommentProc();
    void SetKind(Kind kind) { m_tokenKind = static_cast<int>(kind); }

    bool m_asmStart = false;
    bool m_d4syntax = true;
};

}  // namespace morvel
