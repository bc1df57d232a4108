#pragma once
// Motorola 68HC11 assembler: the label, instruction, operand and comment fields of a line. After
// an instruction that takes no operand, or after the operand, white space starts the comment.

#include "highlight/FamilyB.h"

namespace morvel {

class HC11Highlighter : public FamilyBScanner {
public:
    enum class Kind { Comment, Directive, Identifier, Key, EndOfLine, Number, Space, String, Symbol, Unknown };
    // Where the line stands in its fields; starts afresh with every line.
    enum class OperandState { LineStart, OperandExpected, InOperand, NoOperand };

    HC11Highlighter();

    CharSet WordChars() const override;
    void StartLine(std::string_view line, int lineNumber) override;

    HighlighterAttributes* InvalidAttri;
    HighlighterAttributes* NumberAttri;
    HighlighterAttributes* SymbolAttri;
    HighlighterAttributes* DirecAttri;

private:
    static const ProcTable& Procs();
    void IdentProc();
    void NumberProc();
    void HexProc();
    void BinaryProc();
    void BlankProc();
    void LineFeedProc();
    void ReturnProc();
    void QuoteProc();
    void StarProc();
    void SetKind(Kind kind) { m_tokenKind = static_cast<int>(kind); }

    OperandState m_state = OperandState::LineStart;
};

}  // namespace morvel
