/*
 * Tokenizes one line at a time for the print tests behind the CustomHighlighter interface.
 * StartLine resets the cursor and reads the first token, and each NextToken call continues from
 * where the previous token ended. TokenView, TokenKind, TokenStart and TokenAttribute describe the
 * current token. The only state carried from one line to the next is whether a comment is still
 * open; the caller reads it with RangeState and restores it with SetRangeState before the next
 * line.
 */
#pragma once
// A small highlighter for the print tests: words are identifiers, or keywords when listed;
// "/*" ... "*/" comments run across lines; blanks and every other byte are single tokens.

#include <set>
#include <string>

#include "highlight/Highlighter.h"

namespace morvel::test {

class TestHighlighter : public CustomHighlighter {
public:
    enum Kind { Identifier, Keyword, Comment, Space, Symbol };

    // Adds four attributes and then binds them; symbols get no attribute, so TokenAttribute
    // returns null for them.
    TestHighlighter() {
        comment = AddAttribute("Comment", clGreen, clNone, fsItalic);
        identifier = AddAttribute("Identifier");
        keyword = AddAttribute("Keyword", clNavy, clYellow, fsBold);
        space = AddAttribute("Space");
        BindAttributes();
    }

    HighlighterAttributes* StandardAttribute(int kind) const override {
        switch (kind) {
            case AttrComment:
                return comment;
            case AttrIdentifier:
                return identifier;
            case AttrKeyword:
                return keyword;
            case AttrWhitespace:
                return space;
            default:
                return nullptr;
        }
    }
    std::string LanguageName() const override { return "Print test"; }

    // True once NextToken finds no more text, because m_start has reached the line length; an
    // empty line is at its end right after StartLine.
    bool AtLineEnd() const override { return m_start >= m_line.size(); }
    // The range state is 1 while a comment is open at the line's end and 0 otherwise;
    // SetRangeState treats any non-zero value as open.
    RangeValue RangeState() const override { return m_inComment ? 1 : 0; }
    void SetRangeState(RangeValue value) override { m_inComment = value != 0; }
    void ClearRangeState() override { m_inComment = false; }
    void StartLine(std::string_view line, int) override {
        m_line = line;
        m_end = 0;
        NextToken();
    }
    void NextToken() override {
        m_start = m_end;
        if (m_start >= m_line.size()) return;
        std::size_t i = m_start;
        const auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
        if (m_inComment || m_line.compare(i, 2, "/*") == 0) {
            if (!m_inComment) i += 2;
            m_inComment = true;
            const std::size_t close = m_line.find("*/", i);
            if (close == std::string_view::npos) {
                i = m_line.size();
            } else {
                i = close + 2;
                m_inComment = false;
            }
            m_kind = Comment;
        } else if (isWord(m_line[i])) {
            while (i < m_line.size() && isWord(m_line[i])) ++i;
            // The set holds std::string, so the word is copied before the lookup. The match is
            // exact and case-sensitive, so "Int" is an Identifier.
            m_kind = keywords.count(std::string(m_line.substr(m_start, i - m_start))) ? Keyword : Identifier;
        } else if (m_line[i] == ' ') {
            // Only ' ' counts as Space, and each one is its own token; a tab falls through to
            // Symbol.
            ++i;
            m_kind = Space;
        } else {
            ++i;
            m_kind = Symbol;
        }
        m_end = i;
    }
    std::string_view TokenView() const override { return m_line.substr(m_start, m_end - m_start); }
    HighlighterAttributes* TokenAttribute() const override {
        switch (m_kind) {
            case Comment:
                return comment;
            case Identifier:
                return identifier;
            case Keyword:
                return keyword;
            case Space:
                return space;
            default:
                return nullptr;  // symbols have no attribute
        }
    }
    int TokenKind() const override { return m_kind; }
    int TokenStart() const override { return static_cast<int>(m_start); }
    // No kind names are given: every kind yields an empty view.
    std::string_view TokenKindName(int) const override { return {}; }

    HighlighterAttributes* comment;
    HighlighterAttributes* identifier;
    HighlighterAttributes* keyword;
    HighlighterAttributes* space;
    // Public and mutable; NextToken reads it on each word, so a change takes effect at the next
    // word token.
    std::set<std::string> keywords{"int", "return", "while"};

private:
    std::string_view m_line;
    std::size_t m_start = 0;
    std::size_t m_end = 0;
    Kind m_kind = Identifier;
    // Carried across lines through RangeState and SetRangeState; ClearRangeState resets it.
    bool m_inComment = false;
};

}  // namespace morvel::test
