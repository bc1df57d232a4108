// Token rules of the SQL highlighter and its dialects.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "highlight/HighlighterSQL.h"

namespace morvel {
namespace {

using test::Kinds;
using test::ScanLine;
using test::Texts;
using Strings = std::vector<std::string>;
using Range = SQLHighlighter::Range;

// One parameter: the dialect to select, the line, the expected kinds and, optionally, the texts.
struct SqlCase {
    SQLDialect dialect;
    const char* line;
    Strings kinds;
    Strings texts = {};  // empty: not checked
};

class SqlLine : public ::testing::TestWithParam<SqlCase> {};

TEST_P(SqlLine, GivesTheExpectedTokens) {
    SQLHighlighter h;
    // The dialect is set before scanning because it decides the keywords, the word characters and
    // the prefix rules. The range is then cleared explicitly, since a dialect change on its own
    // leaves the range as it was.
    h.SetSQLDialect(GetParam().dialect);
    h.ClearRangeState();
    const auto tokens = ScanLine(h, GetParam().line);
    EXPECT_EQ(Kinds(tokens), GetParam().kinds) << GetParam().line;
    if (!GetParam().texts.empty()) {
        EXPECT_EQ(Texts(tokens), GetParam().texts) << GetParam().line;
    }
}

// Some cases pin edge rules. A doubled apostrophe splits into two String tokens rather than
// escaping. "1-2" stays one Number, while "-b" and "--c" give a Symbol and a Comment. "3.4.5" is
// one Number, but "1..2" splits. In Oracle the texts pin where ":=" and the comment that follows
// are cut.
INSTANTIATE_TEST_SUITE_P(
    Rules, SqlLine,
    ::testing::Values(
        SqlCase{sqlSybase, "SELECT select Select selects",
                {"Key", "Space", "Key", "Space", "Key", "Space", "Identifier"}},
        SqlCase{sqlSybase, "@total a:b", {"Variable", "Space", "Identifier", "Symbol", "Identifier"},
                {"@total", " ", "a", ":", "b"}},
        SqlCase{sqlSybase, "varchar2 a#b $x #y", {"Identifier", "Space", "Identifier", "Space", "Unknown", "Identifier",
                                                  "Space", "Unknown", "Identifier"}},
        SqlCase{sqlOracle, "rem this is a note", {"Comment"}},
        SqlCase{sqlOracle, "x := REMARK; -- c", {"Identifier", "Space", "Variable", "Symbol", "Space", "Comment"},
                {"x", " ", ":", "=", " ", "REMARK; -- c"}},
        SqlCase{sqlOracle, "VARCHAR2 NO_DATA_FOUND :x @y elsif disc sysdate inserting",
                {"DataType", "Space", "Exception", "Space", "Variable", "Space", "Symbol", "Identifier", "Space",
                 "PLSQL", "Space", "SQLPlus", "Space", "Function", "Space", "DefaultPackage"}},
        SqlCase{sqlMSSQL7, "@@ERROR @x @@nothing", {"Function", "Space", "Variable", "Space", "Identifier"}},
        SqlCase{sqlMSSQL7, "nvarchar datediff top", {"DataType", "Space", "Function", "Space", "Key"}},
        SqlCase{sqlMySQL, "@a :b ENUM md5 limit", {"Symbol", "Identifier", "Space", "Symbol", "Identifier", "Space",
                                                   "DataType", "Space", "Function", "Space", "Key"}},
        SqlCase{sqlIngres, ":host _date byte", {"Variable", "Space", "Function", "Space", "DataType"}},
        SqlCase{sqlInterbase6, "gen_id blob suspend", {"Function", "Space", "DataType", "Space", "Key"}},
        SqlCase{sqlStandard, "suspend varchar", {"Key", "Space", "Identifier"}},
        SqlCase{sqlSybase, "'it''s'", {"String", "String"}, {"'it'", "'s'"}},
        SqlCase{sqlSybase, "\"a\"\"b\" \"c\\\"d\" \"open", {"String", "Space", "String", "Space", "String"},
                {"\"a\"\"b\"", " ", "\"c\\\"d\"", " ", "\"open"}},
        SqlCase{sqlSybase, "1-2 a - -b --c", {"Number", "Space", "Identifier", "Space", "Symbol", "Space", "Symbol",
                                              "Identifier", "Space", "Comment"}},
        SqlCase{sqlSybase, "1..2 3.4.5", {"Number", "Symbol", "Symbol", "Number", "Space", "Number"},
                {"1", ".", ".", "2", " ", "3.4.5"}},
        SqlCase{sqlSybase, "a<<=b<=c==d=>e>=f>>g&&h||i+=j!=k",
                {"Identifier", "Symbol", "Identifier", "Symbol", "Identifier", "Symbol", "Identifier", "Symbol",
                 "Identifier", "Symbol", "Identifier", "Symbol", "Identifier", "Symbol", "Identifier", "Symbol",
                 "Identifier", "Symbol", "Identifier", "Symbol", "Identifier"},
                {"a", "<<=", "b", "<=", "c", "==", "d", "=>", "e", ">=", "f", ">>", "g", "&&", "h", "||", "i", "+=",
                 "j", "!=", "k"}},
        SqlCase{sqlSybase, "a /= b / c /* x */ d", {"Identifier", "Space", "Symbol", "Space", "Identifier", "Space",
                                                    "Symbol", "Space", "Identifier", "Space", "Comment", "Space",
                                                    "Identifier"}},
        SqlCase{sqlSybase, "\\`\x7f\xe9(", {"Unknown", "Unknown", "Unknown", "Unknown", "Symbol"}}));

TEST(Sql, DialectsLoadTheirWholeVocabularyWithoutClashes) {
    SQLHighlighter h;
    // Sybase is the dialect a new highlighter starts with.
    EXPECT_EQ(h.Dialect(), sqlSybase);
    // Loading each dialect's word lists must not throw, for example on a duplicate word.
    for (SQLDialect d : {sqlStandard, sqlInterbase6, sqlMSSQL7, sqlMySQL, sqlOracle, sqlSybase, sqlIngres}) {
        EXPECT_NO_THROW(h.SetSQLDialect(d)) << d;
    }
    h.SetSQLDialect(sqlOracle);
    EXPECT_TRUE(h.IsKeywordText("varchar2"));
    EXPECT_TRUE(h.IsKeywordText("elsif"));
    // Oracle treats "rem" and "disc" as other token kinds (see the Oracle cases), so they are not
    // in the keyword text set.
    EXPECT_FALSE(h.IsKeywordText("rem"));
    EXPECT_FALSE(h.IsKeywordText("disc"));
    EXPECT_FALSE(h.IsKeywordText("nobody"));
    EXPECT_TRUE(h.WordChars().test('#'));
    // Going back to Sybase removes the Oracle words and drops '#' from the word characters, so
    // "varchar2" scans as a plain Identifier.
    h.SetSQLDialect(sqlSybase);
    EXPECT_FALSE(h.IsKeywordText("varchar2"));
    EXPECT_FALSE(h.WordChars().test('#'));
    EXPECT_EQ(Kinds(ScanLine(h, "varchar2")), Strings{"Identifier"});
    h.SetSQLDialect(sqlMSSQL7);
    // MSSQL7 adds '@' to the word characters.
    EXPECT_TRUE(h.WordChars().test('@'));
}

struct Listener {
    // Counts how many times the change notification arrives.
    int calls = 0;
    void Changed(CustomHighlighter&) { ++calls; }
};

TEST(Sql, ChangingTheDialectNotifiesOnlyOnARealChange) {
    SQLHighlighter h;
    Listener listener;
    h.AddChangeListener(&listener, &Listener::Changed);
    // Sybase is already the dialect, so setting it again must not notify.
    h.SetSQLDialect(sqlSybase);
    EXPECT_EQ(listener.calls, 0);
    // A real change notifies exactly once.
    h.SetSQLDialect(sqlOracle);
    EXPECT_EQ(listener.calls, 1);
}

TEST(Sql, ApostropheStringsAndBlockCommentsContinueOnTheNextLine) {
    SQLHighlighter h;
    h.ClearRangeState();
    auto tokens = ScanLine(h, "x = 'open");
    EXPECT_EQ(Kinds(tokens).back(), "String");
    // An unclosed apostrophe string carries on to the next line as the QuotedString range.
    EXPECT_EQ(h.RangeState(), static_cast<RangeValue>(Range::QuotedString));
    tokens = ScanLine(h, "still");
    EXPECT_EQ(Kinds(tokens), Strings{"String"});
    // Inside the carried string, an apostrophe at the very start of the line closes it as a
    // one-byte token, and the range returns to Normal.
    tokens = ScanLine(h, "'x");  // a leading apostrophe closes at once
    EXPECT_EQ(Texts(tokens), (Strings{"'", "x"}));
    EXPECT_EQ(h.RangeState(), static_cast<RangeValue>(Range::Normal));

    // A new string is opened here, so that the next line checks a closing quote that comes after
    // some text.
    ScanLine(h, "'a");
    tokens = ScanLine(h, "bc' d");
    EXPECT_EQ(Texts(tokens), (Strings{"bc'", " ", "d"}));
    EXPECT_EQ(Kinds(tokens), (Strings{"String", "Space", "Identifier"}));

    // An unclosed double-quoted string does not carry on; the range stays Normal.
    ScanLine(h, "\"open");
    EXPECT_EQ(h.RangeState(), static_cast<RangeValue>(Range::Normal));

    tokens = ScanLine(h, "a /*/ b");
    EXPECT_EQ(Texts(tokens).back(), "/*/ b");
    EXPECT_EQ(h.RangeState(), static_cast<RangeValue>(Range::BlockComment));
    // An empty line inside the comment gives no tokens and keeps the range.
    tokens = ScanLine(h, "");
    EXPECT_TRUE(tokens.empty());
    // The leading tab belongs to the Comment token, and "select" after the closer is a keyword
    // again.
    tokens = ScanLine(h, "\tend */ select");
    EXPECT_EQ(Texts(tokens), (Strings{"\tend */", " ", "select"}));
    EXPECT_EQ(Kinds(tokens), (Strings{"Comment", "Space", "Key"}));
}

TEST(Sql, ChangingTheDialectLeavesTheRange) {
    SQLHighlighter h;
    ScanLine(h, "/* open");
    // The comment opened above is still open after the dialect changes.
    h.SetSQLDialect(sqlOracle);
    EXPECT_EQ(h.RangeState(), static_cast<RangeValue>(Range::BlockComment));
}

}  // namespace
}  // namespace morvel
