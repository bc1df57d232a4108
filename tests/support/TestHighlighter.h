/*
 * Splits each line into tokens by the rules listed below, for tests that drive the
 * CustomHighlighter interface. StartLine stores the line and its number, then reads the first
 * token. NextToken moves on from the end of the previous token; once it is past the last byte it
 * reports EndOfLine, which is what AtLineEnd checks. No tokenizing state carries from one line to
 * the next: an unclosed string simply ends at the line's end. ClearRangeState only counts its
 * calls in clearCount so tests can read the count.
 */
#pragma once
// A small highlighter with fixed, easy rules for exporter and batch tests:
//   runs of spaces and tabs: Space;  letters, digits, '_': Identifier, or Key for the words of
//   keyWords;  "//" to the line's end: Comment;  "..." (to the line's end when open): String;
//   each byte above 127 on its own: Text (so a UTF-8 character spans several tokens);
//   any other byte on its own: Symbol.
// Colours: Comment 0x008000 italic, Key 0x800000 bold, String 0x0000FF on 0xC0FFC0, others clNone.

#include <cctype>
#include <string>
#include <string_view>

#include "highlight/Highlighter.h"

namespace morvel::test {

class TestHighlighter : public CustomHighlighter {
public:
    enum Kind { Comment, Identifier, Key, Space, String, Symbol, Text, EndOfLine };

    // Six attributes are created. Text and EndOfLine have none of their own and are mapped to the
    // Identifier attribute through Attr.
    TestHighlighter() {
        m_comment = AddAttribute("Comment", 0x008000, clNone, fsItalic);
        m_identifier = AddAttribute("Identifier");
        m_key = AddAttribute("Key", 0x800000, clNone, fsBold);
        m_space = AddAttribute("Space");
        m_string = AddAttribute("String", 0x0000FF, 0xC0FFC0);
        m_symbol = AddAttribute("Symbol");
    }

    // Maps a token kind to its attribute. Identifier, Text and EndOfLine share m_identifier, so
    // TokenAttribute never returns null here.
    HighlighterAttributes* Attr(Kind kind) const {
        switch (kind) {
            case Comment:
                return m_comment;
            case Key:
                return m_key;
            case Space:
                return m_space;
            case String:
                return m_string;
            case Symbol:
                return m_symbol;
            default:
                return m_identifier;
        }
    }

    HighlighterAttributes* StandardAttribute(int kind) const override {
        switch (kind) {
            case AttrComment:
                return m_comment;
            case AttrIdentifier:
                return m_identifier;
            case AttrKeyword:
                return m_key;
            case AttrString:
                return m_string;
            case AttrWhitespace:
                return m_space;
            default:
                return nullptr;
        }
    }
    std::string LanguageName() const override { return "Test"; }

    // This is not a length check, so NextToken must be called once past the last token. For "ab",
    // m_kind is still Identifier after the only token, and AtLineEnd stays false until the next
    // call.
    bool AtLineEnd() const override { return m_kind == EndOfLine; }
    void ClearRangeState() override { ++clearCount; }
    void StartLine(std::string_view line, int lineNumber) override {
        m_line = line;
        m_lineNumber = lineNumber;
        m_run = 0;
        NextToken();
    }
    void NextToken() override {
        m_start = m_run;
        const std::size_t n = m_line.size();
        if (m_run >= n) {
            m_kind = EndOfLine;
            return;
        }
        const auto c = static_cast<unsigned char>(m_line[m_run]);
        auto word = [](unsigned char b) { return std::isalnum(b) || b == '_'; };
        // Spaces and tabs join into one run: " \t x" starts with a single two-byte Space token.
        if (c == ' ' || c == '\t') {
            while (m_run < n && (m_line[m_run] == ' ' || m_line[m_run] == '\t')) ++m_run;
            m_kind = Space;
        } else if (c < 0x80 && word(c)) {
            while (m_run < n && static_cast<unsigned char>(m_line[m_run]) < 0x80 &&
                   word(static_cast<unsigned char>(m_line[m_run])))
                ++m_run;
            const std::string_view text = m_line.substr(m_start, m_run - m_start);
            // The keywords are fixed here and matched exactly, so "If" is an Identifier.
            m_kind = (text == "int" || text == "return" || text == "void" || text == "if") ? Key : Identifier;
        } else if (c == '/' && m_run + 1 < n && m_line[m_run + 1] == '/') {
            m_run = n;
            m_kind = Comment;
        } else if (c == '"') {
            const std::size_t close = m_line.find('"', m_run + 1);
            // The token includes both quotes, and with no closing quote it runs to the line's end.
            // Example: in "x \"ab\" y" the String token runs from 2 to 6.
            m_run = close == std::string_view::npos ? n : close + 1;
            m_kind = String;
        } else {
            ++m_run;
            m_kind = c >= 0x80 ? Text : Symbol;
        }
    }
    std::string_view TokenView() const override { return m_line.substr(m_start, m_run - m_start); }
    HighlighterAttributes* TokenAttribute() const override { return Attr(static_cast<Kind>(m_kind)); }
    int TokenKind() const override { return m_kind; }
    int TokenStart() const override { return static_cast<int>(m_start); }
    // The names are indexed by kind with no range check, so kind must be one of the eight Kind
    // values; the names follow the enum order.
    std::string_view TokenKindName(int kind) const override {
        static constexpr std::string_view names[] = {"Comment", "Identifier", "Key",  "Space",
                                                     "String",  "Symbol",     "Text", "EndOfLine"};
        return names[kind];
    }

    // Public count of ClearRangeState calls, starting at 0.
    int clearCount = 0;

private:
    std::string_view m_line;
    int m_lineNumber = 0;
    std::size_t m_run = 0;
    std::size_t m_start = 0;
    int m_kind = EndOfLine;
    HighlighterAttributes* m_comment;
    HighlighterAttributes* m_identifier;
    HighlighterAttributes* m_key;
    HighlighterAttributes* m_space;
    HighlighterAttributes* m_string;
    HighlighterAttributes* m_symbol;
};

}  // namespace morvel::test
