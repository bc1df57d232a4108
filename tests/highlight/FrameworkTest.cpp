// The highlighter framework: attributes, change notification, the listener chain, the attribute
// list, settings persistence, keyword stores, name order and the text scrambler.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "highlight/HighlighterCpp.h"
#include "highlight/Keywords.h"
#include "highlight/Scanner.h"
#include "platform/NameOrder.h"
#include "platform/Registry.h"
#include "platform/Scrambler.h"

namespace morvel {
namespace {

using test::TempConfig;

// A new attribute has clNone for both colours and an empty style. Setting a value equal to the
// current one does not call the change handler, so of the two identical SetForeground(clRed) calls
// only the first counts.
TEST(Attributes, NewAttributeIsUnsetAndNotifiesOnlyOnChange) {
    HighlighterAttributes attribute("Comment");
    EXPECT_EQ(attribute.Background(), clNone);
    EXPECT_EQ(attribute.Foreground(), clNone);
    EXPECT_TRUE(attribute.Style().Empty());
    int notified = 0;
    attribute.SetChangeHandler([&](HighlighterAttributes&) { ++notified; });
    attribute.SetForeground(clNone);
    attribute.SetBackground(clNone);
    attribute.SetStyle({});
    EXPECT_EQ(notified, 0);
    attribute.SetForeground(clRed);
    attribute.SetForeground(clRed);
    EXPECT_EQ(notified, 1);
}

// SetStyleFromBits reads only the four style bits, so 2 | 8 gives italic and strike-out. 15 turns
// on all four and the handler fires once for each style added, which gives 4 calls. 16 has none of
// the four bits set and clears the style.
TEST(Attributes, StyleBitsUseOnlyTheFourStyleBits) {
    HighlighterAttributes attribute("X");
    int notified = 0;
    attribute.SetChangeHandler([&](HighlighterAttributes&) { ++notified; });
    attribute.SetStyleFromBits(15);
    EXPECT_EQ(attribute.StyleBits(), 15);
    EXPECT_EQ(notified, 4);  // bold, then italic, underline and strike-out one at a time
    attribute.SetStyleFromBits(16);
    EXPECT_TRUE(attribute.Style().Empty());
    attribute.SetStyleFromBits(2 | 8);
    EXPECT_EQ(attribute.Style(), FontStyles(fsItalic) | fsStrikeOut);
}

// Assign copies the name as well as the colours and style, and notifies at most once per call. A
// second Assign from the same source changes nothing, so no notification is sent.
TEST(Attributes, AssignCopiesNameAndNotifiesOnce) {
    HighlighterAttributes source("Source");
    source.SetForeground(clBlue);
    source.SetBackground(clYellow);
    source.SetStyle(fsBold | fsUnderline);
    HighlighterAttributes target("Target");
    int notified = 0;
    target.SetChangeHandler([&](HighlighterAttributes&) { ++notified; });
    target.Assign(source);
    EXPECT_EQ(target.Name(), "Source");
    EXPECT_EQ(target.Foreground(), clBlue);
    EXPECT_EQ(target.Background(), clYellow);
    EXPECT_EQ(target.Style(), fsBold | fsUnderline);
    EXPECT_EQ(notified, 1);
    target.Assign(source);
    EXPECT_EQ(notified, 1);
}

// Records its name in the shared log on every call. With fail set, Changed throws a PlatformError
// after logging, which drives the error paths of the notify chain.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    bool fail = false;
    void Changed(CustomHighlighter&) {
        log->push_back(name);
        if (fail) throw PlatformError("listener failed");
    }
    void Other(CustomHighlighter&) { log->push_back(name + "-other"); }
};

// Listeners fire in the order they were added, and the same object and method added twice fire
// twice. RemoveChangeListener matches object and method together: removing a's Changed drops both
// of those entries but keeps a's Other.
TEST(ChangeListeners, FireInOrderAndRemoveOnlyTheSameRegistration) {
    CppHighlighter h;
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    h.AddChangeListener(&a, &Listener::Changed);
    h.AddChangeListener(&b, &Listener::Changed);
    h.AddChangeListener(&a, &Listener::Other);
    h.AddChangeListener(&a, &Listener::Changed);
    h.KeyAttri->SetForeground(clRed);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a-other", "a"}));
    log.clear();
    h.RemoveChangeListener(&a, &Listener::Changed);  // both registrations of it
    h.CommentAttri->SetForeground(clRed);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a-other"}));
}

// With no exception handler set, an error from a listener propagates out of the attribute setter
// and later listeners (b) are not called. A handler that leaves its flag alone lets firing go on,
// and setting the flag to false stops the chain without rethrowing. A handler that itself throws
// is reported as a MethodChainError.
TEST(ChangeListeners, ErrorsStopFiringUnlessTheHandlerSaysContinue) {
    CppHighlighter h;
    std::vector<std::string> log;
    Listener a{&log, "a", true}, b{&log, "b"};
    h.AddChangeListener(&a, &Listener::Changed);
    h.AddChangeListener(&b, &Listener::Changed);
    EXPECT_THROW(h.KeyAttri->SetForeground(clRed), PlatformError);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));

    log.clear();
    // This handler never touches the flag, yet b is still called, so the flag reaches the handler
    // set to continue.
    h.ChangeListeners().SetExceptionHandler([](NotifyEventChain&, const std::exception&, bool&) {});
    h.KeyAttri->SetForeground(clBlue);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));

    log.clear();
    h.ChangeListeners().SetExceptionHandler([](NotifyEventChain&, const std::exception&, bool& go) { go = false; });
    h.KeyAttri->SetForeground(clGreen);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));

    h.ChangeListeners().SetExceptionHandler(
        [](NotifyEventChain&, const std::exception&, bool&) { throw std::runtime_error("inner"); });
    try {
        h.KeyAttri->SetForeground(clNavy);
        FAIL() << "no error";
    } catch (const MethodChainError& error) {
        EXPECT_STREQ(error.what(),
                     "NotifyEventChain.DoHandleException : MUST NOT occur any kind of exception in ExceptionHandler");
    }
}

// The C++ highlighter lists its ten attributes in name order. An index below 0 or at the count
// gives nullptr. StandardAttribute maps only the ids it knows; 5 and -1 give nullptr. The defaults
// checked here are italic comments, bold keywords, and clWindow as both the current and the
// initial foreground of spaces.
TEST(AttributeList, IsInNameOrderWithBoundsGivingNull) {
    CppHighlighter h;
    ASSERT_EQ(h.AttributeCount(), 10);
    EXPECT_EQ(h.AttributeAt(0)->Name(), "Assembler");
    std::vector<std::string> names;
    for (int i = 0; i < h.AttributeCount(); ++i) names.push_back(h.AttributeAt(i)->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Assembler", "Comment", "Identifier", "Illegal char", "Number",
                                               "Preprocessor", "Reserved word", "Space", "String", "Symbol"}));
    EXPECT_EQ(h.AttributeAt(-1), nullptr);
    EXPECT_EQ(h.AttributeAt(h.AttributeCount()), nullptr);
    EXPECT_EQ(h.StandardAttribute(AttrKeyword), h.KeyAttri);
    EXPECT_EQ(h.StandardAttribute(AttrWhitespace), h.SpaceAttri);
    EXPECT_EQ(h.StandardAttribute(5), nullptr);
    EXPECT_EQ(h.StandardAttribute(-1), nullptr);
    // defaults
    EXPECT_EQ(h.CommentAttri->Style(), FontStyles(fsItalic));
    EXPECT_EQ(h.KeyAttri->Style(), FontStyles(fsBold));
    EXPECT_EQ(h.SpaceAttri->Foreground(), clWindow);
    EXPECT_EQ(h.SpaceAttri->InitialForeground(), clWindow);
}

// A minimal scanner with attributes of chosen names, for list and copy rules.
class NamedAttributes : public Scanner {
public:
    // Adds the attributes in the order given, binds them, then installs the default proc table.
    // The table is a function-local static, so every instance shares one copy. The list is kept in
    // name order without regard to case: {"Comment", "string", "Other"} ends up as Comment, Other,
    // string.
    explicit NamedAttributes(std::initializer_list<std::string> names) : Scanner(kinds) {
        for (const std::string& name : names) AddAttribute(name);
        BindAttributes();
        static const ProcTable table = ProcTable::Defaults();
        UseProcs(table);
    }
    std::string LanguageName() const override { return "Named"; }
    HighlighterAttributes* StandardAttribute(int) const override { return nullptr; }

private:
    // Token kind names handed to Scanner. The span refers to a static array, so it stays valid for
    // every instance.
    static constexpr std::string_view kindNames[] = {"EndOfLine", "Space", "Unknown"};
    static constexpr std::span<const std::string_view> kinds{kindNames};
};

TEST(AttributeList, RefusesADuplicateNameWithoutRegardToCase) {
    // Names are compared without case when added, so "comment" clashes with "Comment" and the
    // constructor throws.
    EXPECT_THROW(NamedAttributes({"Comment", "comment"}), StringListError);
}

// Although the list orders names without case, Assign pairs attributes only by an exact name
// match. Index 1 is "Other", which has no source, and index 2 is "string", which does not match
// "String", so only Comment takes the red foreground.
TEST(HighlighterAssign, CopiesOnlyAttributesWithTheSameNameIncludingCase) {
    CppHighlighter source;
    source.CommentAttri->SetForeground(clRed);
    source.StringAttri->SetForeground(clBlue);
    NamedAttributes target({"Comment", "string", "Other"});
    target.Assign(source);
    EXPECT_EQ(target.AttributeAt(0)->Foreground(), clRed);   // "Comment"
    EXPECT_EQ(target.AttributeAt(1)->Foreground(), clNone);  // "Other"
    EXPECT_EQ(target.AttributeAt(2)->Foreground(), clNone);  // "string" is not "String"
}

TEST(Persistence, WriteThenReadOnAnotherInstanceReproducesEverything) {
    TempConfig config;
    CppHighlighter a;
    for (int i = 0; i < a.AttributeCount(); ++i) {
        // Gives each attribute a different foreground, 0x010203 times (i + 1), so a value read
        // into the wrong attribute would be caught. The background alternates between clWindow and
        // clNone, and the style bits run from 0 to 9.
        a.AttributeAt(i)->SetForeground(static_cast<Color>(0x010203 * (i + 1)));
        a.AttributeAt(i)->SetBackground(i % 2 ? clNone : clWindow);
        a.AttributeAt(i)->SetStyleFromBits(i);
    }
    const std::string key = "Software\\The Palvern Team\\Highlighters\\C++";
    ASSERT_TRUE(a.WriteToRegistry(RootKey::HKEY_CURRENT_USER, key));
    CppHighlighter b;
    ASSERT_TRUE(b.ReadFromRegistry(RootKey::HKEY_CURRENT_USER, key));
    for (int i = 0; i < a.AttributeCount(); ++i) {
        EXPECT_EQ(b.AttributeAt(i)->Foreground(), a.AttributeAt(i)->Foreground()) << i;
        EXPECT_EQ(b.AttributeAt(i)->Background(), a.AttributeAt(i)->Background()) << i;
        EXPECT_EQ(b.AttributeAt(i)->Style(), a.AttributeAt(i)->Style()) << i;
    }
    Registry registry;
    // Each attribute is stored in a subkey named after it, holding StyleBits as "Style". Opening
    // the path in a different case still finds the key, so key names are matched without case.
    ASSERT_TRUE(registry.OpenKeyReadOnly("\\software\\the palvern team\\HIGHLIGHTERS\\c++\\Reserved word"));
    EXPECT_EQ(registry.ReadInteger("Style"), a.KeyAttri->StyleBits());
}

// Reading from a root that does not exist returns false and leaves every attribute unchanged.
TEST(Persistence, ReadStopsAtTheFirstMissingAttributeKey) {
    TempConfig config;
    CppHighlighter h;
    EXPECT_FALSE(h.ReadFromRegistry(RootKey::HKEY_CURRENT_USER, "Software\\Nothing\\Here"));
    EXPECT_EQ(h.AsmAttri->Foreground(), clNone);

    Registry registry;
    // Only the key of Assembler, the first attribute in name order, exists. It is read: the
    // foreground is taken, the missing Background is left as it was, and Style 16 clears the bold,
    // because only the four style bits count. Reading then stops at Comment, which keeps its
    // default italic, and the call returns false.
    ASSERT_TRUE(registry.OpenKey("\\Software\\Partial\\Assembler", true));
    registry.WriteInteger("Foreground", static_cast<std::int32_t>(clRed));
    registry.WriteInteger("Style", 16);
    registry.CloseKey();
    h.AsmAttri->SetStyle(fsBold);
    EXPECT_FALSE(h.ReadFromRegistry(RootKey::HKEY_CURRENT_USER, "Software\\Partial"));
    EXPECT_EQ(h.AsmAttri->Foreground(), clRed);
    EXPECT_EQ(h.AsmAttri->Background(), clNone);  // missing value: unchanged
    EXPECT_TRUE(h.AsmAttri->Style().Empty());
    EXPECT_EQ(h.CommentAttri->Style(), FontStyles(fsItalic));  // never reached
}

// A value stored with the wrong registry type is not treated as missing: reading it throws a
// RegistryError that names the value.
TEST(Persistence, AWrongValueTypeRaisesTheRegistryError) {
    TempConfig config;
    Registry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\Typed\\Assembler", true));
    registry.WriteString("Foreground", "red");
    registry.CloseKey();
    CppHighlighter h;
    try {
        h.ReadFromRegistry(RootKey::HKEY_CURRENT_USER, "Software\\Typed");
        FAIL() << "no error";
    } catch (const RegistryError& error) {
        EXPECT_STREQ(error.what(), "Invalid data type for 'Foreground'");
    }
}

// The last argument selects the format. true reads one comma-separated string per attribute name,
// and "0,0,BI,0,1,9,3" gives foreground 0x0000FF, background clWindow, and bold plus italic. A
// missing name returns false, and so does a string with only six fields.
TEST(ImportEditorSettings, OldAndNewFormats) {
    TempConfig config;
    Registry registry;
    ASSERT_TRUE(registry.OpenKey("\\Old\\Highlight", true));
    registry.WriteString("Comment", "0,0,BI,0,1,9,3");
    registry.WriteString("Short", "0,0,U,1,0,1");  // missing seventh field: empty, not a number
    registry.CloseKey();
    HighlighterAttributes a("A");
    EXPECT_TRUE(a.ImportEditorSettings(RootKey::HKEY_CURRENT_USER, "\\Old\\Highlight", "Comment", true));
    EXPECT_EQ(a.Foreground(), 0x0000FFu);
    EXPECT_EQ(a.Background(), clWindow);
    EXPECT_EQ(a.Style(), fsBold | fsItalic);
    EXPECT_FALSE(a.ImportEditorSettings(RootKey::HKEY_CURRENT_USER, "\\Old\\Highlight", "Missing", true));
    EXPECT_FALSE(a.ImportEditorSettings(RootKey::HKEY_CURRENT_USER, "\\Old\\Highlight", "Short", true));

    // The new format reads a subkey per attribute, with integer colour indexes and boolean
    // strings. Here colour index 12 gives 0xFF0000 because Default Foreground is false, and
    // Default Background true gives clWindow instead of entry 14. An empty string counts as true,
    // while "false" and "0" count as false.
    ASSERT_TRUE(registry.OpenKey("\\New\\Highlight\\String", true));
    registry.WriteInteger("Foreground Color", 12);
    registry.WriteInteger("Background Color", 14);
    registry.WriteString("Bold", "");
    registry.WriteString("Italic", "false");
    registry.WriteString("Underline", "0");
    registry.WriteString("Default Foreground", "FALSE");
    registry.WriteString("Default Background", "True");
    registry.CloseKey();
    HighlighterAttributes b("B");
    EXPECT_TRUE(b.ImportEditorSettings(RootKey::HKEY_CURRENT_USER, "\\New\\Highlight", "String", false));
    EXPECT_EQ(b.Foreground(), 0xFF0000u);
    EXPECT_EQ(b.Background(), clWindow);
    EXPECT_EQ(b.Style(), FontStyles(fsBold));  // empty counts as true

    ASSERT_TRUE(registry.OpenKey("\\New\\Highlight\\Bad", true));
    for (const char* name : {"Bold", "Italic", "Underline", "Default Foreground", "Default Background"}) {
        registry.WriteString(name, "0");
    }
    registry.WriteInteger("Foreground Color", 99);  // outside the palette
    registry.WriteInteger("Background Color", 0);
    registry.CloseKey();
    // Colour index 99 lies outside the palette, so the import fails and returns false.
    EXPECT_FALSE(b.ImportEditorSettings(RootKey::HKEY_CURRENT_USER, "\\New\\Highlight", "Bad", false));
}

// Each hash value has a chain ordered by keyword length, shortest first, and equal lengths stay in
// the order they were added ("as" before "in"). Adding a word that matches an existing one without
// regard to case throws a KeywordError quoting the stored word. A value with no entries, or one
// far out of range, gives a null chain. Lookup returns the stored kind, or the default passed in
// (0 here) when nothing matches.
TEST(HashEntryList, ChainsAreOrderedByLengthAndRefuseDuplicates) {
    HashEntryList list;
    list.Add(5, "select", 1);
    list.Add(5, "as", 2);
    list.Add(5, "from", 3);
    list.Add(5, "in", 4);
    std::vector<std::string> chain;
    for (const HashEntry* e = list.Chain(5); e; e = e->next.get()) chain.push_back(e->keyword);
    EXPECT_EQ(chain, (std::vector<std::string>{"as", "in", "from", "select"}));
    EXPECT_EQ(list.Chain(4), nullptr);
    EXPECT_EQ(list.Chain(900), nullptr);
    try {
        list.Add(5, "FROM", 9);
        FAIL() << "no error";
    } catch (const KeywordError& error) {
        EXPECT_STREQ(error.what(), "Keyword \"from\" already in list");
    }
    auto ci = [](std::string_view a, std::string_view b) { return EqualsIgnoreCase(a, b); };
    EXPECT_EQ(list.Lookup(5, "IN", 0, ci), 4);
    EXPECT_EQ(list.Lookup(5, "on", 0, ci), 0);
    EXPECT_EQ(list.Lookup(5, "x", 0, ci), 0);
}

// The leading commas are not in the set and are skipped as well. The space between beta and gamma
// is the skipped byte after beta. Empty text reports nothing.
TEST(KeywordText, RunsOfSetBytesAreKeywordsAndTheByteAfterIsSkipped) {
    std::vector<std::string> words;
    ForEachKeyword(",,alpha,beta gamma;;x", bytes::Set(bytes::letters),
                   [&](std::string_view w) { words.emplace_back(w); });
    EXPECT_EQ(words, (std::vector<std::string>{"alpha", "beta", "gamma", "x"}));
    words.clear();
    ForEachKeyword("", bytes::Set(bytes::letters), [&](std::string_view w) { words.emplace_back(w); });
    EXPECT_TRUE(words.empty());
}

// The index uses 100 hash slots and compares by hash value and length only. "int9" therefore finds
// int8, because digits carry no weight in this hash, while "beginx" differs in length and finds
// nothing. Building the same words with only 10 slots throws a KeywordError.
TEST(KeywordIndex, CaseInsensitiveComparisonEquatesCaseAndDigits) {
    static constexpr Keyword words[] = {{"begin", 1}, {"int8", 2}};
    const KeywordIndex index(words, 100, KeywordHash::CaseInsensitive(), KeywordCompare::ByHashValue);
    auto kind = [&](std::string_view text) {
        const auto match = index.Lookup(text.data(), text.data() + text.size());
        return match.keyword ? match.keyword->kind : 0;
    };
    EXPECT_EQ(kind("BEGIN"), 1);
    EXPECT_EQ(kind("Begin"), 1);
    EXPECT_EQ(kind("int9"), 2);
    EXPECT_EQ(kind("beginx"), 0);
    EXPECT_THROW(KeywordIndex(words, 10, KeywordHash::CaseInsensitive(), KeywordCompare::ByHashValue), KeywordError);
}

// Set upper-cases the caller's vector in place, then stores the words sorted and without
// duplicates. Contains upper-cases its query before testing exact membership, so "bc" does not
// match "B-C". Text ends every word with CR LF. SetRaw stores lines unchanged, so the lower-case
// "foo" can no longer be found.
TEST(KeywordList, IsSortedUpperCasedAndTestsExactMembership) {
    KeywordList list;
    std::vector<std::string> given = {"puts", "After", "after", "b-c"};
    list.Set(given);
    EXPECT_EQ(given, (std::vector<std::string>{"PUTS", "AFTER", "AFTER", "B-C"}));
    EXPECT_EQ(list.Words(), (std::vector<std::string>{"AFTER", "B-C", "PUTS"}));
    EXPECT_TRUE(list.Contains("puts"));
    EXPECT_TRUE(list.Contains("b-c"));
    EXPECT_FALSE(list.Contains("bc"));
    EXPECT_EQ(list.Text(), "AFTER\r\nB-C\r\nPUTS\r\n");
    list.SetRaw(KeywordList::SplitText("foo\r\nBAR\r\n"));
    EXPECT_FALSE(list.Contains("foo"));  // stored lines are taken as they stand
    EXPECT_TRUE(list.Contains("bar"));
}

// Case is ignored when names are compared, and names that differ only in case compare equal. The
// order is not plain byte order: "Cache object script" comes before "CA-Clipper", and "MS
// VBScript" comes before "MS-DOS Batch Language". A hyphen still keeps "a-b" from being equal to
// "ab".
TEST(NameOrder, SortsLanguageNamesLikeTheCatalogue) {
    std::vector<std::string> names = {"MS-DOS Batch Language", "MS VBScript", "CA-Clipper", "Cache object script",
                                      "Modula 3", "Modelica", "x86 Assembly Language", "68HC11 Assembler",
                                      "Javascript", "Java"};
    std::sort(names.begin(), names.end(), NameLess());
    EXPECT_EQ(names, (std::vector<std::string>{"68HC11 Assembler", "Cache object script", "CA-Clipper", "Java",
                                               "Javascript", "Modelica", "Modula 3", "MS VBScript",
                                               "MS-DOS Batch Language", "x86 Assembly Language"}));
    EXPECT_EQ(CompareNames("sql", "SQL"), 0);
    EXPECT_NE(CompareNames("a-b", "ab"), 0);
}

// Scrambling works in place and keeps the length. Bytes below 32 or above 127 pass through
// unchanged, and the others stay within 32..127. Every text longer than 8 bytes has to change, and
// unscrambling must give back the exact input, including the empty string.
TEST(Scrambler, RoundTripsAndKeepsOtherBytes) {
    for (std::string text : {std::string("Credits to everybody who helped."), std::string(""),
                             std::string("tab\there \x01\xff end~\x7f")}) {
        std::string scrambled = text;
        ScrambleText(scrambled);
        ASSERT_EQ(scrambled.size(), text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            const unsigned char s = static_cast<unsigned char>(scrambled[i]);
            if (c < 32 || c > 127) {
                EXPECT_EQ(s, c);
            } else {
                EXPECT_TRUE(s >= 32 && s <= 127);
            }
        }
        if (text.size() > 8) {
            EXPECT_NE(scrambled, text);
        }
        UnscrambleText(scrambled);
        EXPECT_EQ(scrambled, text);
    }
}

}  // namespace
}  // namespace morvel
