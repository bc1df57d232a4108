#pragma once
// Tcl/Tk scripts. The keywords live in two replaceable word lists (KeyWords, SecondKeyWords);
// KeyWords is stored with the colours as the "KeyWords" value.

#include <string>
#include <vector>

#include "highlight/FamilyA.h"
#include "highlight/Keywords.h"

namespace morvel {

class TclTkHighlighter : public FamilyAHighlighter {
public:
    enum class Kind { Comment, Identifier, Key, EndOfLine, Number, SecondKey, Space, String, Symbol, Unknown };
    enum class Range { Normal };

    TclTkHighlighter();

    std::string LanguageName() const override { return "Tcl/Tk"; }
    // Every character from 33 to 255, as for any highlighter.
    CharSet WordChars() const override { return CustomHighlighter::WordChars(); }
    bool IsKeywordText(std::string_view text) const override { return m_keyWords.Contains(text); }

    const KeywordList& KeyWords() const { return m_keyWords; }
    const KeywordList& SecondKeyWords() const { return m_secondKeyWords; }
    // Upper-case every line of the given list in place, take a copy, and repaint the users.
    void SetKeyWords(std::vector<std::string>& lines);
    void SetSecondKeyWords(std::vector<std::string>& lines);

    bool ReadFromRegistry(RootKey root, const std::string& key) override;
    bool WriteToRegistry(RootKey root, const std::string& key) override;

    HighlighterAttributes* SecondKeyAttri;
    HighlighterAttributes* NumberAttri;
    HighlighterAttributes* SymbolAttri;

private:
    static const ProcTable& Procs();
    void WordProc();
    void NumberProc();
    void StringProc();
    void CommentOrSymbolProc();
    void SetKind(Kind kind) { m_tokenKind = static_cast<int>(kind); }

    KeywordList m_keyWords;
    KeywordList m_secondKeyWords;
};

// The 147 built-in keywords, in the order the main window sets them.
std::vector<std::string> TclTkDefaultKeyWords();

}  // namespace morvel
