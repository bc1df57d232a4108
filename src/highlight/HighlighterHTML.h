#pragma once
// HTML documents: tag names (known and unknown), attributes and their values, comments,
// server-side script blocks opened by "<%", character entities and plain text. Text between
// tags is the neutral state; a tag may span lines.

#include "highlight/Scanner.h"

namespace morvel {

class HTMLHighlighter : public Scanner {
public:
    enum class Kind { Ampersand, Asp, Comment, Identifier, Key, EndOfLine, Space, String, Symbol, Text, UndefKey, Value };
    // 6 is never entered.
    enum class Range { Entity = 0, Asp = 1, Comment = 2, TagName = 3, Tag = 4, Text = 5, AttributeValue = 7 };

    HTMLHighlighter();

    std::string LanguageName() const override { return "HTML Document"; }
    HighlighterAttributes* StandardAttribute(int kind) const override;
    CharSet WordChars() const override;
    void StartLine(std::string_view line, int lineNumber) override;

    HighlighterAttributes* ASPAttri;
    HighlighterAttributes* CommentAttri;
    HighlighterAttributes* IdentifierAttri;
    HighlighterAttributes* KeyAttri;
    HighlighterAttributes* SpaceAttri;
    HighlighterAttributes* SymbolAttri;
    HighlighterAttributes* TextAttri;
    HighlighterAttributes* UndefKeyAttri;
    HighlighterAttributes* ValueAttri;
    HighlighterAttributes* AndAttri;

protected:
    void Scan() override;

private:
    static const ProcTable& Procs();
    // Index in the entity table of the entity that starts at pos, or -1.
    int EntityAt(int pos) const;
    void HtmlSpaceProc();
    void QuoteProc();
    void AmpersandProc();
    void TagOpenProc();
    void EqualProc();
    void TagCloseProc();
    void WordProc();
    void TextProc();
    void AspProc();
    void CommentProc();
    // The rest of a comment or script block up to the ">" that the closer test accepts.
    template <class Closes>
    void BlockRun(Kind kind, Closes closes);
    void SetKind(Kind kind) { m_tokenKind = static_cast<int>(kind); }

    // The entity the text procedure found ahead, scanned by the next token; -1 for none. Never
    // carried over a line end: StartLine clears it.
    int m_entity = -1;
};

}  // namespace morvel
