#pragma once
// Highlighter family B: the member table (class, language name, file filter) of the fifteen
// members and the base they share. Members scan with the shared procedures of Scanner (0 byte:
// EndOfLine, LF: one Space byte, CR: Space taking a following LF, bytes 1-32 otherwise: one
// Space run, any byte without a rule: one Unknown byte), take their language name from the
// table and load their filter from it at the end of their constructor.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "highlight/Scanner.h"

namespace morvel {

enum class FamilyBMember {
    Progress,
    Galaxy,
    Baan,
    Inno,
    Ini,
    SML,
    Modelica,
    Dml,
    HP48,
    HC11,
    Asm,
    ADSP21xx,
    Foxpro,
    Cache,
    CAC,
};

struct FamilyBEntry {
    FamilyBMember member;
    std::string_view className;
    std::string_view languageName;
    std::string_view defaultFilter;
};

// The family table in member order.
const std::array<FamilyBEntry, 15>& FamilyBTable();
const FamilyBEntry& FamilyB(FamilyBMember member);

// Base of the table-driven members.
class FamilyBScanner : public Scanner {
public:
    std::string LanguageName() const override { return std::string(FamilyB(m_member).languageName); }
    // AttrComment, AttrIdentifier, AttrKeyword, AttrString and AttrWhitespace give the five
    // attributes below (null where a member leaves one unset); any other kind gives null.
    HighlighterAttributes* StandardAttribute(int kind) const override;

    // Set by the member's constructor where the member maps the standard kind; else null.
    HighlighterAttributes* CommentAttri = nullptr;
    HighlighterAttributes* IdentifierAttri = nullptr;
    HighlighterAttributes* KeyAttri = nullptr;
    HighlighterAttributes* SpaceAttri = nullptr;
    HighlighterAttributes* StringAttri = nullptr;

protected:
    FamilyBScanner(FamilyBMember member, std::span<const std::string_view> kindNames, RangeValue normalRange = 0)
        : Scanner(kindNames, normalRange), m_member(member) {}

    // The last step of a member's constructor: its filter from the family table.
    void LoadDefaultFilter() { SetDefaultFilter(std::string(FamilyB(m_member).defaultFilter)); }

    // The family's quoted string from an opening quote: when two more of the same quote follow
    // directly, they are skipped and the third counts as the opening one; the token then runs to
    // the next same quote (included) or stops before the line break. No escapes. Sets String.
    void DoubledQuoteStringProc() {
        const unsigned char quote = Cur();
        if (Peek(1) == quote && Peek(2) == quote) m_run += 2;
        QuotedRun(quote, 0);
        m_tokenKind = m_kString;
    }

    // True when the cursor stands at the first byte of the line.
    bool AtLineStart() const { return m_run == 0; }

private:
    FamilyBMember m_member;
};

}  // namespace morvel
