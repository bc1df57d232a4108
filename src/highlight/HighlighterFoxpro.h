#pragma once
// FoxPro programs: "&&" and first-column "*" comments, three string forms, dotted logical
// operators and the language's four-letter keyword abbreviations.

#include "highlight/FamilyB.h"

namespace morvel {

class FoxproHighlighter : public FamilyBScanner {
public:
    enum class Kind { Comment, Identifier, Key, EndOfLine, Number, Space, String, Symbol, Unknown };

    FoxproHighlighter();
    CharSet WordChars() const override;

    HighlighterAttributes* NumberAttri;
    HighlighterAttributes* SymbolAttri;

private:
    static const ProcTable& Procs();
    void IdentProc();
    void NumberProc();
    void StringProc();
    void ApostropheProc();
    void BraceProc();
    void AmpersandProc();
    void StarProc();
    void DotProc();
    void LessProc();
    void EqualProc();
    void GreaterProc();
    void AtProc();
    // From after the opening byte to the closing byte (included) or the line's end; a backslash
    // directly before a line feed carries the string past it.
    void StringTo(unsigned char close);
};

}  // namespace morvel
