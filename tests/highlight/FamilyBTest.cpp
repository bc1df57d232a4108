// The shared pieces of highlighter family B: the member table and the family's quoted string.

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "TestSupport.h"
#include "highlight/FamilyB.h"

namespace morvel {
namespace {

using test::Kinds;
using test::ScanLine;
using test::Texts;
using Strings = std::vector<std::string>;

constexpr std::array<std::string_view, 4> kindNames = {"EndOfLine", "Space", "String", "Unknown"};

// A member with nothing but the family string for both quotes.
class QuoteOnly : public FamilyBScanner {
public:
    QuoteOnly() : FamilyBScanner(FamilyBMember::Ini, kindNames) {
        StringAttri = AddAttribute("String");
        BindAttributes();
        MapKind(2, StringAttri);
        static const ProcTable procs = ProcTable::For<QuoteOnly>({{"\"'", &QuoteOnly::DoubledQuoteStringProc}});
        UseProcs(procs);
        LoadDefaultFilter();
    }
};

TEST(FamilyB, TableHasOneEntryPerMemberWithDistinctNames) {
    std::set<std::string_view> names;
    for (const FamilyBEntry& e : FamilyBTable()) {
        EXPECT_EQ(&FamilyB(e.member), &e);
        EXPECT_NE(e.defaultFilter.find('|'), std::string_view::npos) << e.languageName;
        names.insert(e.languageName);
    }
    EXPECT_EQ(names.size(), 15u);
    EXPECT_EQ(FamilyB(FamilyBMember::Inno).languageName, "Inno Setup scripts");
    EXPECT_EQ(FamilyB(FamilyBMember::CAC).defaultFilter, "CA-Clipper files (*.prg, *.ch, *.inc)|*.prg;*.ch;*.inc");
}

TEST(FamilyB, MemberTakesNameAndFilterFromTheTable) {
    QuoteOnly h;
    EXPECT_EQ(h.LanguageName(), "INI files");
    EXPECT_EQ(h.DefaultFilter(), "INI Files (*.ini)|*.ini");
    EXPECT_EQ(h.StandardAttribute(AttrString), h.StringAttri);
    EXPECT_EQ(h.StandardAttribute(AttrComment), nullptr);
    EXPECT_EQ(h.StandardAttribute(5), nullptr);
}

TEST(FamilyB, DoubledQuoteString) {
    struct Case {
        const char* line;
        Strings texts;
    };
    const Case cases[] = {
        {"\"\"\"abc\" x", {"\"\"\"abc\"", " ", "x"}},  // two more quotes skipped, then to the next
        {"\"\"", {"\"\""}},                            // empty string
        {"\"\"\"", {"\"\"\""}},                        // three quotes: open to the end
        {"\"ab'c\"'d'", {"\"ab'c\"", "'d'"}},          // only the same quote closes
        {"''''", {"''''"}},
        {"\"open", {"\"open"}},
    };
    for (const Case& c : cases) {
        QuoteOnly h;
        const auto tokens = ScanLine(h, c.line);
        EXPECT_EQ(Texts(tokens), c.texts) << c.line;
        EXPECT_EQ(tokens[0].kind, "String") << c.line;
    }
    // An open string stops before a line break, which is its own token.
    QuoteOnly h;
    const auto tokens = ScanLine(h, "\"a\rb\"");
    EXPECT_EQ(Texts(tokens), (Strings{"\"a", "\r", "b", "\""}));
    EXPECT_EQ(Kinds(tokens), (Strings{"String", "Space", "Unknown", "String"}));
}

}  // namespace
}  // namespace morvel
