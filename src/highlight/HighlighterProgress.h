#pragma once
// Progress 4GL: reserved and non-reserved keywords, events and data types from one keyword hash
// list (words may hold "-"), nested "/* */" comments, "{...}" include references and "{&...}"
// preprocessor references with nested braces, and "&" preprocessor lines continued by "~".

#include "highlight/FamilyB.h"

namespace morvel {

class ProgressHighlighter : public FamilyBScanner {
public:
    enum class Kind {
        Comment,
        Event,
        Identifier,
        Include,
        Key,
        NonReservedKey,
        EndOfLine,
        Number,
        Preprocessor,
        Space,
        DataType,
        String,
        Symbol,
        Unknown
    };
    // Include, PreprocessorBlock and Comment carry a nesting depth: RangeState is the depth times
    // 65536 plus the range (the depth capped, see RangeWithDepth).
    enum class Range { Normal, Include, PreprocessorLine, PreprocessorBlock, Comment };

    ProgressHighlighter();

    // Gives null for every standard kind.
    HighlighterAttributes* StandardAttribute(int) const override { return nullptr; }
    CharSet WordChars() const override;
    // The range from the low byte, the depth from the value divided by 65536; ranges without a
    // depth keep none.
    void SetRangeState(RangeValue value) override;

    // The kind the keyword list gives a word (Identifier when it is none).
    static Kind WordKind(std::string_view word);

    HighlighterAttributes* EventAttri;
    HighlighterAttributes* IncludeAttri;
    HighlighterAttributes* NonReservedKeyAttri;
    HighlighterAttributes* NumberAttri;
    HighlighterAttributes* PreprocessorAttri;
    HighlighterAttributes* DataTypeAttri;
    HighlighterAttributes* SymbolAttri;

protected:
    void Scan() override;

private:
    static const ProcTable& Procs();
    void IdentProc();
    void NumberProc();
    void StringProc();
    void AmpersandProc();
    void SlashProc();
    void BraceProc();
    // Runs over nested braces from depth; the construct ends after the "}" that brings the depth
    // to 0, else it stays open in range with the depth reached.
    void BraceRun(Range range, Kind kind, int depth);
    // Runs over a nested comment from depth.
    void CommentRun(int depth);
    void PreprocessorLineProc();
    bool LineEndsWithTilde() const { return m_len > 0 && m_line[m_len - 1] == '~'; }
    Range CurrentRange() const { return static_cast<Range>(RangeBase(m_range)); }
    int CurrentDepth() const { return static_cast<int>(RangeDepth(m_range)); }
    void SetDepthRange(Range range, int depth) {
        m_range = RangeWithDepth(static_cast<unsigned>(range), depth > 0 ? static_cast<unsigned>(depth) : 0u);
    }
    void SetKind(Kind kind) { m_tokenKind = static_cast<int>(kind); }
};

}  // namespace morvel
