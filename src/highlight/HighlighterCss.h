#pragma once
// Cascading style sheets: property-name keywords, colour codes, numbers, strings and "/*"
// comments that may span lines.

#include "highlight/WebScript.h"

namespace morvel {

class CssHighlighter : public WebScriptScanner {
public:
    enum class Kind { Comment, Identifier, Key, EndOfLine, Number, Space, String, Symbol, Unknown };
    enum class Range { Normal, BlockComment };

    CssHighlighter();

    std::string LanguageName() const override { return "Cascading Stylesheets"; }

private:
    static const ProcTable& Procs();
    void ColourProc();
    void SlashProc();
    void BraceProc();
};

}  // namespace morvel
