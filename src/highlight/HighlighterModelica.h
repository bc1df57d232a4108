/*
 * Declares the Modelica scanner. Kind names the token classes that get attributes, and Range
 * records which multi-line construct, a quoted string or a block comment, is still open at a
 * line's end so the next line resumes inside it.
 */
#pragma once
// Modelica: case-sensitive keywords, "//" and multi-line "/*" comments, and strings in either
// quote that run on over line ends.

#include "highlight/FamilyB.h"

namespace morvel {

class ModelicaHighlighter : public FamilyBScanner {
public:
    enum class Kind { Comment, Directive, Identifier, Key, EndOfLine, Number, Space, String, Symbol, Unknown };
    enum class Range { Normal, SingleQuoteString, DoubleQuoteString, BlockComment };

    ModelicaHighlighter();

    CharSet WordChars() const override;

    // Set by the constructor; the comment, identifier, key, space and string attributes it also
    // fills come from the base.
    HighlighterAttributes* DirectiveAttri;
    HighlighterAttributes* NumberAttri;
    HighlighterAttributes* SymbolAttri;

protected:
    void Scan() override;

private:
    static const ProcTable& Procs();
    void IdentProc();
    void NumberProc();
    void DirectiveProc();
    void DoubleQuoteProc();
    void SingleQuoteProc();
    void SlashProc();
    void OperatorProc();
    void DotProc();
    void DoubleQuoteRest();
    void SingleQuoteRest();
    void BlockCommentRest();
    void SetKind(Kind kind) { m_tokenKind = static_cast<int>(kind); }
};

}  // namespace morvel
