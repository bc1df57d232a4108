#pragma once
// Common ground of the family A highlighters (Visual Basic, VBScript, MS-DOS batch, Kix, Perl,
// Python, Tcl/Tk, General, AWK, Modula-3, Fortran and form files): the identifier characters,
// the case-insensitive identifier-function table, the identifier procedure over a member's
// keyword table, and StandardAttribute over the five standard attributes.

#include <span>

#include "highlight/Keywords.h"
#include "highlight/Scanner.h"

namespace morvel {

namespace familyA {
// "0"-"9", "A"-"Z", "_" and "a"-"z": the identifier characters of every member, and its
// WordChars unless the member has its own.
const CharSet& IdentChars();
// An identifier-function table with hash values 0 to lastIndex under the case-insensitive rule
// (letters 1-26 either case, "_" 31, all else 0, summed over the identifier characters), whose
// words match through the hash values: without regard to case, and any digit equals any digit.
KeywordIndex CaseInsensitiveIndex(std::span<const Keyword> words, unsigned lastIndex);
}  // namespace familyA

class FamilyAHighlighter : public Scanner {
public:
    // AttrComment, AttrIdentifier, AttrKeyword, AttrString and AttrWhitespace give the five
    // attributes below (null where a member has none); any other kind gives null.
    HighlighterAttributes* StandardAttribute(int kind) const override;
    CharSet WordChars() const override { return familyA::IdentChars(); }

    // Set by the member's constructor; null when the member has no such attribute.
    HighlighterAttributes* CommentAttri = nullptr;
    HighlighterAttributes* IdentifierAttri = nullptr;
    HighlighterAttributes* KeyAttri = nullptr;
    HighlighterAttributes* SpaceAttri = nullptr;
    HighlighterAttributes* StringAttri = nullptr;

protected:
    using Scanner::Scanner;

    // The identifier procedure: looks up the run of hash bytes at the cursor, takes the
    // keyword's kind (or Identifier), then moves on over every identifier character.
    // Gives the keyword found, or null.
    const Keyword* IdentifierProc(const KeywordIndex& index);
    // From an opening quote: runs to the next quote (included) or to the line's end, without
    // escapes. A CR or LF at which it stops belongs to the token; the end of the line (or a 0
    // byte) does not.
    void QuotedToBreakInclusive(unsigned char quote) { QuotedRunTakingBreak(quote, 0); }
    // The same, with an escape byte (0 for none) as QuotedRun takes it; when the opening quote is
    // followed by two more, all three are taken before the run looks for the closing quote, so
    // """" is one token while """doc""" ends after """doc".
    void TripleQuoteAwareRun(unsigned char quote, unsigned char escape) {
        if (Peek(1) == quote && Peek(2) == quote) m_run += 2;
        QuotedRunTakingBreak(quote, escape);
    }
};

}  // namespace morvel
