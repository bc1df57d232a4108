#pragma once
// JavaScript of the classic browsers: the language's keywords together with the names of the
// browser objects, their properties and event handlers.

#include "highlight/WebScript.h"

namespace morvel {

class JScriptHighlighter : public WebScriptScanner {
public:
    enum class Kind { Comment, Identifier, Key, EndOfLine, Number, Space, String, Symbol, Unknown };
    enum class Range { Normal, BlockComment };

    JScriptHighlighter();

    std::string LanguageName() const override { return "Javascript"; }

private:
    static const ProcTable& Procs();
    void HashProc();
    void HexProc();
    void OperatorProc();
    void DotProc();
    void SlashProc();
};

}  // namespace morvel
