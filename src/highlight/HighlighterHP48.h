#pragma once
// Sources of the HP48 calculator: RPL with embedded assembler ("CODEM"/"ASSEMBLEM") and SASM
// ("CODE"/"ASSEMBLE") sections. Not table-driven: word lists in hashed string lists, ten
// attributes in a fixed order that is also the token kind.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "highlight/Highlighter.h"

namespace morvel {

// A string list filed in 127 buckets by the CRC-16 of each word, duplicates allowed. Its text
// form lists the words bucket by bucket, in order of addition within a bucket.
class SpeedStringList {
public:
    void Add(std::string word);
    bool Contains(std::string_view word) const;
    int Count() const { return m_count; }
    // The word at a global index (bucket order); empty when there is none.
    std::string WordAt(int index) const;
    std::string Text() const;
    void LoadText(std::string_view text);
    void Clear();
    static unsigned Bucket(std::string_view word);

private:
    std::array<std::vector<std::string>, 128> m_buckets;  // bucket 0 is never used
    int m_count = 0;
};

class HP48Highlighter : public CustomHighlighter {
public:
    enum class Kind { Null, AsmKey, AsmTxt, AsmComment, sAsmKey, sAsmTxt, sAsmComment, RplKey, RplTxt, RplComment };
    enum class Range { rsRpl, rsComRpl, rssasm1, rssasm2, rssasm3, rsAsm, rsComAsm2, rsComAsm1 };

    HP48Highlighter();

    std::string LanguageName() const override { return "HP48"; }
    int AttributeCount() const override { return 10; }
    HighlighterAttributes* AttributeAt(int index) const override;
    HighlighterAttributes* StandardAttribute(int) const override { return nullptr; }

    bool AtLineEnd() const override { return m_atLineEnd; }
    RangeValue RangeState() const override { return static_cast<RangeValue>(m_range); }
    void SetRangeState(RangeValue value) override;
    void ClearRangeState() override { m_range = m_baseRange; }
    void StartLine(std::string_view line, int lineNumber) override;
    void NextToken() override;
    std::string_view TokenView() const override {
        return std::string_view(m_line).substr(static_cast<std::size_t>(m_tokenPos),
                                               static_cast<std::size_t>(m_run - m_tokenPos));
    }
    HighlighterAttributes* TokenAttribute() const override { return AttributeAt(static_cast<int>(m_kind)); }
    int TokenKind() const override { return static_cast<int>(m_kind); }
    int TokenStart() const override { return m_tokenPos; }
    std::string_view TokenKindName(int kind) const override;

    bool ReadFromRegistry(RootKey root, const std::string& key) override;
    bool WriteToRegistry(RootKey root, const std::string& key) override;
    void Assign(const CustomHighlighter& source) override;

    Range BaseRange() const { return m_baseRange; }
    void SetBaseRange(Range range) { m_baseRange = range; }
    SpeedStringList& AsmKeyWords() { return m_asmWords; }
    SpeedStringList& RplKeyWords() { return m_rplWords; }
    HighlighterAttributes* Attribute(Kind kind) const { return m_attributes[static_cast<std::size_t>(kind)].get(); }

private:
    // 0-based positions; the line's first byte is at 0.
    int WordEnd(int from) const;
    bool IsBlank(int pos) const;
    bool StandsAlone(int pos, int length) const;
    int SkipSasmSpace(int from) const;
    void ScanRplOrAsm();
    void ScanSasmLabel();
    void ScanSasmOpcode();
    void ScanSasmComment();
    void ScanComment(std::string_view close, bool mustStandAlone, Kind kind, Range after);
    void ToLineEnd(Kind kind);

    std::array<std::unique_ptr<HighlighterAttributes>, 10> m_attributes;
    SpeedStringList m_asmWords;
    SpeedStringList m_rplWords;
    SpeedStringList m_sasmWords;
    std::string m_line;
    int m_len = 0;
    int m_run = 0;
    int m_tokenPos = 0;
    Kind m_kind = Kind::Null;
    Range m_range = Range::rsRpl;
    Range m_baseRange = Range::rsRpl;
    bool m_atLineEnd = true;
};

}  // namespace morvel
