// The shared pieces of highlighter family B: the member table and the family's quoted string.

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "TestSupport.h"
#include "highlight/FamilyB.h"
#include "highlight/HighlighterBaan.h"
#include "highlight/HighlighterGalaxy.h"
#include "highlight/HighlighterIni.h"
#include "highlight/HighlighterInno.h"

namespace morvel {
namespace {

using test::Kinds;
using test::LineCase;
using test::ScanLine;
using test::Texts;
using test::Strings;

// The kind names are indexed by kind number. Index 2, "String", is the kind that MapKind binds to
// StringAttri below.
constexpr std::array<std::string_view, 4> kindNames = {"EndOfLine", "Space", "String", "Unknown"};

// A member with nothing but the family string for both quotes.
class QuoteOnly : public FamilyBScanner {
public:
    // The member value Ini makes LanguageName and DefaultFilter come from the Ini entry of the
    // family table, as the test below checks.
    QuoteOnly() : FamilyBScanner(FamilyBMember::Ini, kindNames) {
        StringAttri = AddAttribute("String");
        BindAttributes();
        MapKind(2, StringAttri);
        // The static table is built once and shared by every QuoteOnly. Both the double and the
        // single quote byte go to DoubledQuoteStringProc.
        static const ProcTable procs = ProcTable::For<QuoteOnly>({{"\"'", &QuoteOnly::DoubledQuoteStringProc}});
        UseProcs(procs);
        LoadDefaultFilter();
    }
};

// FamilyB must return each entry by address, and every filter must contain '|'. The 15 distinct
// names show that no two members share a name.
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

// QuoteOnly registers only a string attribute, so the comment lookup and the out-of-range index 5
// both give nullptr.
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
    // Traced on "\"ab'c\"'d'": a double-quoted string ignores the single quote inside, ends at the
    // next double quote, and "'d'" starts a second String.
    const Case cases[] = {
        {"\"\"\"abc\" x", {"\"\"\"abc\"", " ", "x"}},  // two more quotes skipped, then to the next
        {"\"\"", {"\"\""}},                            // empty string
        {"\"\"\"", {"\"\"\""}},                        // three quotes: open to the end
        {"\"ab'c\"'d'", {"\"ab'c\"", "'d'"}},          // only the same quote closes
        {"''''", {"''''"}},
        {"\"open", {"\"open"}},
    };
    // A new highlighter per case keeps a range left by one case from changing the next.
    for (const Case& c : cases) {
        QuoteOnly h;
        const auto tokens = ScanLine(h, c.line);
        EXPECT_EQ(Texts(tokens), c.texts) << c.line;
        EXPECT_EQ(tokens[0].kind, "String") << c.line;
    }
    // An open string stops before a line break, which is its own token.
    QuoteOnly h;
    // The CR is a Space token, and "b" is Unknown because QuoteOnly has no identifier proc. The
    // last quote opens a new string that runs to the end of the line.
    const auto tokens = ScanLine(h, "\"a\rb\"");
    EXPECT_EQ(Texts(tokens), (Strings{"\"a", "\r", "b", "\""}));
    EXPECT_EQ(Kinds(tokens), (Strings{"String", "Space", "Unknown", "String"}));
}

// ---------------------------------------------------------------- the members of the family

template <class H>
void CheckLines(std::initializer_list<LineCase> cases) {
    for (const LineCase& c : cases) {
        // Each case gets a new highlighter of type H, so no range state carries over between
        // cases.
        H h;

        test::ExpectLine(h, c);
    }
}

// The first byte of the line decides how the line is read. "[" starts a Section token that ends at
// "]" or at the end of the line. Any other start reads a Key up to "=", even "1st", and the value
// after it can be a Number or a String. ";" is a comment only at column 0; elsewhere it is Text.
TEST(Ini, PositionDecides) {
    CheckLines<IniHighlighter>({
        {"[Main]", {"Section"}},
        {"[Main", {"Section"}},
        {"[Main] x", {"Section", "Space", "Text"}},
        {"Width=640", {"Key", "Symbol", "Number"}, {"Width", "=", "640"}},
        {"a=1.5E3;c", {"Key", "Symbol", "Number", "Text", "Text"}, {"a", "=", "1.5E3", ";", "c"}},
        {"; note", {"Comment"}},
        {" ;x [y]", {"Space", "Text", "Text", "Space", "Text", "Text", "Text"}},
        {"1st=2", {"Key", "Symbol", "Number"}, {"1st", "=", "2"}},
        {"=x", {"Symbol", "Text"}},
        {"k=\"a b\" 'c'", {"Key", "Symbol", "String", "Space", "String"}, {"k", "=", "\"a b\"", " ", "'c'"}},
        {"key\rx", {"Key", "Space", "Text"}},
    });
    // A 0 byte at the start of a line belongs to the key; elsewhere it is one Text byte.
    IniHighlighter h;
    // A leading 0 byte is taken into the key, so the line still splits into Key, Symbol and
    // Number.
    EXPECT_EQ(Kinds(ScanLine(h, std::string("\0a=1", 4))), (Strings{"Key", "Symbol", "Number"}));
    EXPECT_EQ(Kinds(ScanLine(h, std::string("a=\0", 3))), (Strings{"Key", "Symbol", "Text"}));
    // Ini registers no identifier attribute, so only mapped kinds such as the keyword get an
    // attribute from this lookup.
    EXPECT_EQ(h.StandardAttribute(AttrIdentifier), nullptr);
    EXPECT_EQ(h.StandardAttribute(AttrKeyword), h.KeyAttri);
    EXPECT_EQ(h.CommentAttri->Foreground(), clGreen);
}

// A section is found only at column 0. A known key's value runs from "=" as one String: it
// includes the space in "=My Program", but "=x;" stops before the space that follows. A "{...}"
// constant stays open to the end of the line when unclosed, and words such as HKLM are Parameters.
TEST(Inno, SectionsKeysValuesAndConstants) {
    CheckLines<InnoHighlighter>({
        {"[Setup]", {"Section"}},
        {" [Setup]", {"Space", "Unknown", "Identifier", "Unknown"}},
        {"AppName=My Program", {"Key", "String"}, {"AppName", "=My Program"}},
        {"appname=x; y", {"Key", "String", "Space", "Identifier"}, {"appname", "=x;", " ", "y"}},
        {"{app}\\x", {"Constant", "Unknown", "Identifier"}, {"{app}", "\\", "x"}},
        {"{app", {"Constant"}},
        {"Flags: ignoreversion restartreplace HKLM",
         {"Key", "Symbol", "Space", "Identifier", "Space", "Parameter", "Space", "Parameter"}},
        {"; comment", {"Comment"}},
        {"x ;y", {"Identifier", "Space", "Unknown", "Identifier"}},
        {"BackColor2 BackColor7 12#(),:", {"Key", "Space", "Key", "Space", "Number", "Symbol", "Symbol", "Symbol", "Symbol", "Symbol"}},
        {"\"\"\"a\"", {"String"}},
        {"%", {"Unknown"}},
    });
    // WordKind is a static lookup that ignores case and needs whole words, so the prefix "AppNam"
    // is an Identifier.
    EXPECT_EQ(InnoHighlighter::WordKind("WIZARDSTYLE"), InnoHighlighter::Kind::Key);
    EXPECT_EQ(InnoHighlighter::WordKind("hkcu"), InnoHighlighter::Kind::Parameter);
    EXPECT_EQ(InnoHighlighter::WordKind("ignoreversion"), InnoHighlighter::Kind::Identifier);
    EXPECT_EQ(InnoHighlighter::WordKind("AppNam"), InnoHighlighter::Kind::Identifier);
    InnoHighlighter h;
    EXPECT_EQ(h.SectionAttri->Foreground(), clRed);
    EXPECT_EQ(h.ConstantAttri->Style(), fsBold | fsItalic);
}

TEST(Baan, WordsOperatorsAndComments) {
    CheckLines<BaanHighlighter>({
        {"strip$ sql.close date.num", {"Key", "Space", "Key", "Space", "Variable"}},
        {"static_cast static_ca STATIC_CA", {"Identifier", "Space", "Key", "Space", "Key"}},
        {"x | rest", {"Identifier", "Space", "Comment"}, {"x", " ", "| rest"}},
        {"a/*b*/", {"Identifier", "Symbol", "Symbol", "Identifier", "Symbol", "Symbol"}, {"a", "/", "*", "b", "*", "/"}},
        {"#include x", {"Directive"}},
        {"1.5e3L..2", {"Number", "Identifier"}, {"1.5e3L", "..2"}},
        {"a<<=b>>c->d::e", {"Identifier", "Symbol", "Identifier", "Symbol", "Identifier", "Symbol", "Identifier", "Symbol", "Identifier"},
         {"a", "<<=", "b", ">>", "c", "->", "d", "::", "e"}},
        {"x!=y&&z^=1", {"Identifier", "Symbol", "Identifier", "Symbol", "Identifier", "Symbol", "Number"}},
        {"\"a\"'b' 'open", {"String", "String", "Space", "String"}},
        {"?\\`\x7f\xe9", {"Unknown", "Unknown", "Unknown", "Unknown", "Unknown"}},
        {"__int16 __int99 __int8", {"Key", "Space", "Key", "Space", "Key"}},
        {"IF Endif whilex", {"Key", "Space", "Key", "Space", "Identifier"}},
    });
    BaanHighlighter h;
    // Once the scan has passed the last byte there is no current token, so the attribute is
    // nullptr.
    ScanLine(h, "?");
    EXPECT_EQ(h.TokenAttribute(), nullptr);  // at the end
    // Restarting on "?" gives the Unknown kind, which is drawn with the identifier attribute.
    h.StartLine("?", 0);
    EXPECT_EQ(h.TokenAttribute(), h.IdentifierAttri);
}

// Keywords match in any case, "#" keywords included, and ";" comments out the rest of the line.
// "@" after a space becomes a Space token, while "@" right after a word forms a token of the same
// kind as that word.
TEST(Galaxy, KeywordsCommentsAndMessages) {
    CheckLines<GalaxyHighlighter>({
        {"fleet FLEET fleets #end #Galaxy", {"Key", "Space", "Key", "Space", "Identifier", "Space", "Key", "Space", "Key"}},
        {"send xy ; to the end", {"Key", "Space", "Identifier", "Space", "Comment"}},
        {"12,a", {"Symbol", "Symbol", "Symbol", "Key"}},
        {"xy @", {"Identifier", "Space", "Space"}, {"xy", " ", "@"}},
        {"xy@", {"Identifier", "Identifier"}, {"xy", "@"}},
        {"k@", {"Identifier", "Identifier"}},
        {"x@", {"Key", "Key"}},
    });
    GalaxyHighlighter h;
    h.ClearRangeState();
    using Range = GalaxyHighlighter::Range;
    // "@" at the start of a line opens a message range that lasts across lines, even an empty one,
    // and ";" inside it is no comment. A second "@" ends the message, so "fleet" after it is a Key
    // again.
    EXPECT_EQ(Kinds(ScanLine(h, "@ hello")), (Strings{"Message", "Message"}));
    EXPECT_EQ(h.RangeState(), static_cast<RangeValue>(Range::Message));
    EXPECT_EQ(Kinds(ScanLine(h, "; not a comment\r\nstill")), (Strings{"Message", "Space", "Message"}));
    EXPECT_EQ(Kinds(ScanLine(h, "")), Strings{});
    EXPECT_EQ(h.RangeState(), static_cast<RangeValue>(Range::Message));
    EXPECT_EQ(Kinds(ScanLine(h, "@@ fleet")), (Strings{"Message", "Message", "Space", "Key"}));
    EXPECT_EQ(h.RangeState(), static_cast<RangeValue>(Range::Normal));
}

TEST(Galaxy, KeyWordsPropertyUpperCasesNotifiesAndIsStored) {
    test::TempConfig config;
    GalaxyHighlighter h;
    int notified = 0;
    // The listener counts notifications through a pointer to the local counter.
    struct Listener {
        int* count;
        void Changed(CustomHighlighter&) { ++*count; }
    } listener{&notified};
    h.AddChangeListener(&listener, &Listener::Changed);
    std::vector<std::string> words = {"zeta", "Alpha"};
    // SetKeyWords upper-cases the caller's vector in place, stores the words sorted and notifies
    // once. IsKeywordText then matches in any case.
    h.SetKeyWords(words);
    EXPECT_EQ(words, (Strings{"ZETA", "ALPHA"}));  // upper-cased in the given list itself
    EXPECT_EQ(h.KeyWords().Words(), (Strings{"ALPHA", "ZETA"}));
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(h.IsKeywordText("alpha"));
    EXPECT_FALSE(h.IsKeywordText("fleet"));

    // Words written here and read into a second instance replace its defaults, so "fleet" stops
    // being a keyword. Reading a key that does not exist returns false.
    ASSERT_TRUE(h.WriteToRegistry(RootKey::HKEY_CURRENT_USER, "Software\\Test\\Galaxy"));
    GalaxyHighlighter other;
    EXPECT_TRUE(other.IsKeywordText("fleet"));
    ASSERT_TRUE(other.ReadFromRegistry(RootKey::HKEY_CURRENT_USER, "Software\\Test\\Galaxy"));
    EXPECT_EQ(other.KeyWords().Words(), (Strings{"ALPHA", "ZETA"}));
    EXPECT_FALSE(other.IsKeywordText("fleet"));
    EXPECT_FALSE(other.ReadFromRegistry(RootKey::HKEY_CURRENT_USER, "Software\\Test\\Missing"));
    EXPECT_EQ(GalaxyDefaultKeyWords().size(), 58u);
    EXPECT_EQ(other.StandardAttribute(AttrString), nullptr);
}

}  // namespace
}  // namespace morvel
