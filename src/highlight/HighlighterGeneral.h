#pragma once
// A configurable highlighter for any text: which comment forms it knows, whether "#" starts a
// preprocessor line, the string delimiter and the keyword list are properties. The keyword list
// is stored with the colours as the "KeyWords" value.

#include <string>
#include <vector>

#include "highlight/FamilyA.h"
#include "highlight/Keywords.h"

namespace morvel {

// The comment forms of the General highlighter, a set of bits.
enum CommentStyle : unsigned {
    csAnsiStyle = 1,  // (* ... *)
    csPasStyle = 2,   // { ... }
    csCStyle = 4,     // /* ... */
    csAsmStyle = 8,   // ; to the end of the line
    csBasStyle = 16   // ; to the end of the line as well
};
using CommentStyles = unsigned;

enum class StringDelim { sdSingleQuote, sdDoubleQuote };

class GeneralHighlighter : public FamilyAHighlighter {
public:
    enum class Kind { Comment, Identifier, Key, EndOfLine, Number, Preprocessor, Space, String, Symbol, Unknown };
    // 0 behaves like Normal.
    enum class Range { AnsiComment = 1, PasComment = 2, CComment = 3, Normal = 4 };

    GeneralHighlighter();

    std::string LanguageName() const override { return "General"; }
    CharSet WordChars() const override { return m_identifierChars; }
    bool IsKeywordText(std::string_view text) const override { return m_keyWords.Contains(text); }

    CommentStyles Comments() const { return m_comments; }
    void SetComments(CommentStyles value);
    bool DetectPreprocessor() const { return m_detectPreprocessor; }
    void SetDetectPreprocessor(bool value);
    // The characters of WordChars, in ascending order; the words themselves are always made of
    // letters, digits and "_".
    std::string IdentifierChars() const;
    void SetIdentifierChars(std::string_view value);
    const KeywordList& KeyWords() const { return m_keyWords; }
    // Upper-cases every line of the given list in place, takes a copy, and repaints the users.
    void SetKeyWords(std::vector<std::string>& lines);
    StringDelim GetStringDelim() const { return m_stringDelim; }
    void SetStringDelim(StringDelim value);

    bool ReadFromRegistry(RootKey root, const std::string& key) override;
    bool WriteToRegistry(RootKey root, const std::string& key) override;

    HighlighterAttributes* NumberAttri;
    HighlighterAttributes* SymbolAttri;
    HighlighterAttributes* PreprocessorAttri;

protected:
    void Scan() override;

private:
    static const ProcTable& Procs(StringDelim delim);
    void WordProc();
    void NumberProc();
    void HexProc();
    void HashProc();
    void StringProc();
    void RoundOpenProc();
    void SlashProc();
    void SemicolonProc();
    void BraceOpenProc();
    // Comment up to and including closer (range back to Normal) or to the line break.
    void CommentRun(std::string_view closer);
    void SetKind(Kind kind) { m_tokenKind = static_cast<int>(kind); }

    CommentStyles m_comments = 0;
    bool m_detectPreprocessor = false;
    CharSet m_identifierChars;
    KeywordList m_keyWords;
    StringDelim m_stringDelim = StringDelim::sdSingleQuote;
};

}  // namespace morvel
