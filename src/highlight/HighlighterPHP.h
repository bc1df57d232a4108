#pragma once
// PHP code. The whole file is scanned as PHP: the opening and closing tags have no meaning of
// their own. Strings in either quote and "/*" comments may span lines.

#include "highlight/WebScript.h"

namespace morvel {

class PHPHighlighter : public WebScriptScanner {
public:
    enum class Kind {
        Comment,
        Identifier,
        InvalidSymbol,
        Key,
        EndOfLine,
        Number,
        Space,
        String,
        Symbol,
        Unknown,
        Variable
    };
    enum class Range { Normal, SingleQuoteString, DoubleQuoteString, BlockComment };

    PHPHighlighter();

    std::string LanguageName() const override { return "PHP"; }
    HighlighterAttributes* InvalidSymbolAttri;
    HighlighterAttributes* VariableAttri;

protected:
    void Scan() override;

private:
    static const ProcTable& Procs();
    void EqualSymbolProc();
    void OperatorProc();
    void StringOpenProc();
    // The rest of a string up to its closing quote; from the byte under the cursor.
    void StringRun(unsigned char quote);
    void StringContinue(unsigned char quote);
    void HashCommentProc();
    void VariableProc();
    void NumberProc();
    void SlashProc();
    void InvalidProc();
};

}  // namespace morvel
