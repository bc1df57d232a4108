#pragma once
// The scanning shared by the web script highlighters (CSS, JavaScript, PHP): case-insensitive
// keyword lookup, decimal numbers, strings whose opening quote may be tripled, and "/*" block
// comments that continue on the next line.

#include "highlight/Keywords.h"
#include "highlight/Scanner.h"

namespace morvel {

// Identifier characters of all three: '0'-'9', 'A'-'Z', '_', 'a'-'z'.
const CharSet& WebScriptWordChars();

class WebScriptScanner : public Scanner {
public:
    HighlighterAttributes* StandardAttribute(int kind) const override;
    CharSet WordChars() const override { return WebScriptWordChars(); }

    HighlighterAttributes* CommentAttri = nullptr;
    HighlighterAttributes* IdentifierAttri = nullptr;
    HighlighterAttributes* KeyAttri = nullptr;
    HighlighterAttributes* NumberAttri = nullptr;
    HighlighterAttributes* SpaceAttri = nullptr;
    HighlighterAttributes* StringAttri = nullptr;
    HighlighterAttributes* SymbolAttri = nullptr;

protected:
    // blockCommentRange: the language's range for an open "/*" comment; 0 is its neutral range.
    WebScriptScanner(std::span<const std::string_view> kindNames, const KeywordIndex& keywords,
                     RangeValue blockCommentRange);

    // Creates the seven attributes all three have (keyName names the keyword attribute) and
    // maps the kinds of the same names to them; the language adds its own, then binds them.
    void AddSharedAttributes(const std::string& keyName);
    // Continues an open block comment, else dispatches on the byte under the cursor.
    void Scan() override;

    // A letter or '_': Key when the word is in the list (without regard to case), else Identifier.
    void IdentProc();
    // A digit and the following digits, '.', 'E' and 'e', stopping before "..".
    void DecimalProc();
    // A string of the quote under the cursor: two more quotes right after the opening one are
    // skipped, then the token runs to the next quote or to the line break; no escapes.
    void RepeatedQuoteStringProc();
    // "/*" under the cursor: a Comment token that opens the block comment and runs on.
    void BlockCommentOpen();
    // Inside a block comment. A token that starts on a line break is that break's own token,
    // so the scan always moves on; otherwise the comment runs to "*/" or to the line break.
    void BlockCommentContinue();
    // Symbols of one or two bytes: the byte, then one more when it is in seconds.
    void SymbolPair(std::string_view seconds);

private:
    void CommentRun();

    const KeywordIndex& m_keywords;
    RangeValue m_blockCommentRange;
};

}  // namespace morvel
