/*
 * Declares the C and C++ scanner as a Scanner subclass. Its private procs, one for each kind of
 * token start, are gathered in the static Procs table, and each one records its token's Kind
 * through SetKind. Range lists the states a token can leave open, such as a block comment, an asm
 * statement or block, or a continued directive. The public attribute pointers hold the styles the
 * kinds are drawn with.
 */
#pragma once
// C and C++ source, with the calling-convention keywords of the classic Windows compilers,
// preprocessor lines with continuation and comments, and inline assembler after asm.

#include "highlight/Scanner.h"

namespace morvel {

class CppHighlighter : public Scanner {
public:
    enum class Kind { Asm, Comment, Directive, Identifier, Key, EndOfLine, Number, Space, String, Symbol, Unknown };
    // Comments are split by where they stand: plain code, inside an asm statement, inside an asm
    // block, or on a directive line, so each kind of comment has its own state.
    enum class Range {
        Normal,
        BlockComment,
        AsmStatementComment,
        AsmBlockComment,
        AsmStatement,
        AsmBlock,
        DirectiveContinued,
        DirectiveComment
    };

    CppHighlighter();

    std::string LanguageName() const override { return "C++"; }
    HighlighterAttributes* StandardAttribute(int kind) const override;
    CharSet WordChars() const override;
    unsigned Capabilities() const override { return hcRegistry | hcUserSettings; }
    int TokenKind() const override;
    bool ApplyUserSettings(int index) override;
    void ListUserSettings(std::vector<std::string>& list) override;

    HighlighterAttributes* AsmAttri;
    HighlighterAttributes* CommentAttri;
    HighlighterAttributes* IdentifierAttri;
    HighlighterAttributes* InvalidAttri;
    HighlighterAttributes* KeyAttri;
    HighlighterAttributes* NumberAttri;
    HighlighterAttributes* SpaceAttri;
    HighlighterAttributes* StringAttri;
    HighlighterAttributes* SymbolAttri;
    HighlighterAttributes* DirecAttri;

protected:
    void Scan() override;

private:
    static const ProcTable& Procs();
    void IdentProc();
    void NumberProc();
    void StringProc();
    void DirectiveProc();
    void SlashProc();
    void CommentProc();
    void SymbolRunProc();
    void BraceOpenProc();
    void BraceCloseProc();
    void SemicolonProc();
    // The Kind is stored as its int position, so reordering Kind changes the numbers that
    // TokenKind reports.
    void SetKind(Kind kind) { m_tokenKind = static_cast<int>(kind); }

    bool m_asmStart = false;
};

}  // namespace morvel
