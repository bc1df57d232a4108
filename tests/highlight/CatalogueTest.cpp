// The highlighter catalogue: order, filter and choice by file extension.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "highlight/Catalogue.h"

namespace morvel {
namespace {

// The catalogue order of every language the program knows.
const std::vector<std::string> allLanguages = {
    "68HC11 Assembler", "ADSP21xx", "AWK Script", "Baan 4GL", "C++", "Cache object script", "CA-Clipper",
    "Cascading Stylesheets", "Delphi/C++ Builder Form Definitions", "Fortran", "Foxpro", "Galaxy", "Gembase",
    "General", "HP48", "HTML Document", "INI files", "Inno Setup scripts", "Java", "Javascript", "KIX32",
    "Modelica", "Modula 3", "MS VBScript", "MS-DOS Batch Language", "ObjectPascal", "Perl", "PHP", "Progress",
    "Python", "SQL", "Standard ML", "Tcl/Tk", "Visual Basic", "x86 Assembly Language"};

// The constructor fills the catalogue from the set with append off, so each test starts with a
// full, fresh catalogue. Has is true when FindLanguage returns a non-null entry.
class CatalogueTest : public ::testing::Test {
protected:
    CatalogueTest() { GetHighlighters(&set, &catalogue, false); }
    bool Has(const std::string& language) const { return FindLanguage(catalogue, language) != nullptr; }
    HighlighterSet set;
    Catalogue catalogue;
};

TEST_F(CatalogueTest, ListsEveryLanguageOnceInNameOrder) {
    std::vector<std::string> names;
    for (const CatalogueEntry& entry : catalogue) names.push_back(entry.name);
    EXPECT_EQ(names, allLanguages);
    ASSERT_TRUE(Has("C++"));
    // The C++ entry must point at the same object as the set's "CppHighlighter1" component, not at
    // a copy.
    EXPECT_EQ(FindLanguage(catalogue, "C++")->highlighter, set.Find("CppHighlighter1"));
}

// The main window owns 37 components of 35 languages; of the two SQL and the two Modelica
// components the catalogue keeps the later one, every other entry holds its language's only one.
TEST_F(CatalogueTest, HoldsExactlyTheThirtyFiveLanguagesOfTheMainWindow) {
    ASSERT_EQ(set.Components().size(), 37u);
    ASSERT_EQ(catalogue.size(), 35u);
    EXPECT_EQ(FindLanguage(catalogue, "SQL")->highlighter, set.Find("SQLHighlighter2"));
    EXPECT_EQ(FindLanguage(catalogue, "Modelica")->highlighter, set.Find("ModelicaHighlighter2"));
    for (const CatalogueEntry& entry : catalogue) {
        int components = 0;
        for (const auto& component : set.Components()) {
            // Components are counted by the LanguageName of their highlighter, so two components
            // sharing a language count against the one catalogue entry.
            if (component.highlighter->LanguageName() == entry.name) ++components;
        }
        EXPECT_EQ(components, entry.name == "SQL" || entry.name == "Modelica" ? 2 : 1) << entry.name;
    }
}

// Every language but "General" has a filter: 34 description-and-mask pairs, so that "All files"
// appended by the main window becomes entry 35.
TEST_F(CatalogueTest, OpenDialogFilterHasThirtyFourLanguages) {
    const std::string filter = GetHighlightersFilter(&catalogue);
    ASSERT_FALSE(filter.empty());
    // Each language adds a description and a mask, each followed by '|', so 34 languages give 68
    // bars and the string ends in '|'.
    EXPECT_EQ(filter.back(), '|');
    const auto bars = std::count(filter.begin(), filter.end(), '|');
    EXPECT_EQ(bars, 2 * 34);
    EXPECT_TRUE(FindLanguage(catalogue, "General")->highlighter->DefaultFilter().empty());
    // Position 0 shows that the first catalogue entry's pair leads the filter, and the suffix
    // check shows that the last entry's pair closes it.
    EXPECT_EQ(filter.find("68HC11 Assembler files (*.hc11,*.asm,*.asc)|*.HC11;*.ASM;*.ASC|"), 0u);
    const std::string last = "x86 Assembly Files (*.asm)|*.ASM|";
    EXPECT_EQ(filter.substr(filter.size() - last.size()), last);
}

TEST_F(CatalogueTest, AppendKeepsExistingEntriesAndMissingArgumentsDoNothing) {
    Catalogue again = catalogue;
    // Appending the catalogue to a copy of itself leaves 35 entries, so languages already present
    // are not added again.
    GetHighlighters(&set, &again, true);
    EXPECT_EQ(again.size(), catalogue.size());
    GetHighlighters(nullptr, &again, false);
    EXPECT_EQ(again.size(), catalogue.size());
    // A null set or a null catalogue makes GetHighlighters do nothing; a null catalogue gives an
    // empty filter and a null highlighter.
    GetHighlighters(&set, nullptr, false);
    EXPECT_EQ(GetHighlightersFilter(nullptr), "");
    EXPECT_EQ(GetHighlighterFromFileExt(nullptr, ".cpp"), nullptr);
}

TEST_F(CatalogueTest, FilterJoinsTheLanguageFiltersInCatalogueOrder) {
    std::string expected;
    for (const CatalogueEntry& entry : catalogue) {
        const std::string f = entry.highlighter->DefaultFilter();
        // Empty filters, such as General's, add nothing, and '|' is appended only when a filter
        // does not already end with one.
        if (!f.empty()) expected += f + (f.back() == '|' ? "" : "|");
    }
    const std::string filter = GetHighlightersFilter(&catalogue);
    EXPECT_EQ(filter, expected);
    EXPECT_NE(filter.find("C++ files (*.cpp,*.h,*.hpp)|*.cpp;*.h;*.hpp|"), std::string::npos);
}

// One extension lookup and the language it should choose.
struct ExtCase {
    const char* extension;
    std::optional<std::string> language;  // nullopt: no language
};

// ".asm" picks 68HC11 Assembler over x86 because it comes first in catalogue order. ".CPP" shows
// that extensions match case-insensitively. ".c", ".cc", ".", the empty string and ".m" must match
// nothing.
TEST_F(CatalogueTest, ExtensionsChooseTheFirstMatchingLanguage) {
    const ExtCase cases[] = {
        {".cpp", "C++"}, {".h", "C++"}, {".hpp", "C++"}, {".CPP", "C++"}, {".c", std::nullopt},
        {".cc", std::nullopt}, {".f", std::nullopt}, {".ph", std::nullopt}, {".", std::nullopt},
        {"", std::nullopt}, {".inc", "ADSP21xx"}, {".asm", "68HC11 Assembler"}, {".prg", "CA-Clipper"},
        {".txt", "Galaxy"}, {".p", "Progress"}, {".i", "Progress"}, {".w", "Progress"}, {".s", "HP48"},
        {".a", "HP48"}, {".hp", "HP48"}, {".sou", "HP48"}, {".pas", "ObjectPascal"}, {".dpr", "ObjectPascal"},
        {".dpk", "ObjectPascal"}, {".htm", "HTML Document"}, {".html", "HTML Document"},
        {".mac", "Cache object script"}, {".int", "Cache object script"}, {".java", "Java"},
        {".py", "Python"}, {".sql", "SQL"}, {".dfm", "Delphi/C++ Builder Form Definitions"},
        {".sml", "Standard ML"}, {".mo", "Modelica"}, {".DML", "Gembase"}, {".gem", "Gembase"},
        {".hc11", "68HC11 Assembler"}, {".asc", "68HC11 Assembler"}, {".dsp", "ADSP21xx"}, {".m", std::nullopt}};
    for (const ExtCase& c : cases) {
        CustomHighlighter* found = GetHighlighterFromFileExt(&catalogue, c.extension);
        if (c.language) {
            ASSERT_NE(found, nullptr) << c.extension;
            EXPECT_EQ(found->LanguageName(), *c.language) << c.extension;
        } else {
            EXPECT_EQ(found, nullptr) << c.extension;
        }
    }
}

// A second set built on its own holds different highlighter objects under the same component
// names, in the same order.
TEST_F(CatalogueTest, EachSetIsIndependent) {
    HighlighterSet other;
    ASSERT_EQ(other.Components().size(), set.Components().size());
    for (std::size_t i = 0; i < set.Components().size(); ++i) {
        EXPECT_NE(other.Components()[i].highlighter.get(), set.Components()[i].highlighter.get());
        EXPECT_EQ(other.Components()[i].name, set.Components()[i].name);
    }
}

}  // namespace
}  // namespace morvel
