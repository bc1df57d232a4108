// The editor control: styling through the highlighter line by line with the range carried from
// line to line, restyling on attribute changes, and search and replace from the caret.

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QtTest/QTest>

#include "UiFixture.h"
#include "ui/FindReplaceDialog.h"
#include "ui/HighlighterLexer.h"

namespace morvel::test {
namespace {

using SB = QsciScintillaBase;

class EditorTest : public WindowTest {
protected:
    // Writes the text to t.cpp in the fixture's folder and opens it as if dropped on the main
    // window, so the .cpp extension selects the highlighter used by these tests.
    void Load(const std::string& text) { Main().OpenDropped({QString::fromStdString(Write("t.cpp", text))}); }
    // Style of the byte at a position, after asking the editor to style everything.
    int StyleAt(long position) {
        // SCI_COLOURISE with an end of -1 styles from the start to the end of the document, so the
        // style read next is current even where the editor had not yet styled that far.
        Editor().SendScintilla(SB::SCI_COLOURISE, 0UL, -1L);
        return static_cast<int>(Editor().SendScintilla(SB::SCI_GETSTYLEAT, static_cast<unsigned long>(position)));
    }
    // Looks the name up among the current highlighter's attributes and turns the attribute's index
    // into a Scintilla style number; an unknown name records a test failure and returns -1, which
    // no styled byte carries.
    int StyleOf(const std::string& attributeName) {
        const CustomHighlighter* highlighter = Editor().Highlighter();
        for (int i = 0; i < highlighter->AttributeCount(); ++i) {
            if (highlighter->AttributeAt(i)->Name() == attributeName) return HighlighterLexer::StyleOfAttribute(i);
        }
        ADD_FAILURE() << attributeName;
        return -1;
    }
    // Returns the attribute object itself, so a test can change its colours or font style; nullptr
    // when no attribute has that name, with no failure recorded.
    HighlighterAttributes* AttributeNamed(const std::string& name) {
        CustomHighlighter* highlighter = Editor().Highlighter();
        for (int i = 0; i < highlighter->AttributeCount(); ++i) {
            if (highlighter->AttributeAt(i)->Name() == name) return highlighter->AttributeAt(i);
        }
        return nullptr;
    }
    // Converts a line and a character index on that line into the editor's byte position.
    long Position(int line, int index) { return Editor().positionFromLineIndex(line, index); }
    void Caret(int line, int index) { Editor().setCursorPosition(line, index); }
    QString Selected() { return Editor().selectedText(); }

    // Fills the dialog's fields by their object names and clicks FindNext, so the search runs
    // exactly as a user click would.
    void FindWith(FindReplaceDialog& dialog, const QString& text, bool down = true, bool wholeWord = false,
                  bool matchCase = false) {
        dialog.findChild<QLineEdit*>(QStringLiteral("FindText"))->setText(text);
        dialog.findChild<QCheckBox*>(QStringLiteral("WholeWord"))->setChecked(wholeWord);
        dialog.findChild<QCheckBox*>(QStringLiteral("MatchCase"))->setChecked(matchCase);
        // The direction buttons are looked up, and a dialog without them is left as it is instead
        // of dereferencing a null pointer.
        if (auto* radio = dialog.findChild<QRadioButton*>(down ? QStringLiteral("Down") : QStringLiteral("Up"))) {
            radio->setChecked(true);
        }
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("FindNext")), Qt::LeftButton);
    }
    // Always uses the main window's replace dialog; all clicks ReplaceAll, otherwise Replace,
    // which acts on a single occurrence.
    void ReplaceWith(const QString& text, const QString& replacement, bool all) {
        auto& dialog = Main().ReplaceDialog();
        dialog.findChild<QLineEdit*>(QStringLiteral("FindText"))->setText(text);
        dialog.findChild<QLineEdit*>(QStringLiteral("ReplaceText"))->setText(replacement);
        QTest::mouseClick(dialog.findChild<QPushButton*>(all ? QStringLiteral("ReplaceAll") : QStringLiteral("Replace")),
                          Qt::LeftButton);
    }
};

// On the first line, 0, 4 and 7 are where "int", "x" and "//" start; on the second line the string
// starts at index 0 and "42" at index 4.
TEST_F(EditorTest, TokensGetTheStyleOfTheirAttribute) {
    Load("int x; // note\n\"s\" 42\n");
    EXPECT_EQ(StyleAt(0), StyleOf("Reserved word"));
    EXPECT_EQ(StyleAt(4), StyleOf("Identifier"));
    EXPECT_EQ(StyleAt(7), StyleOf("Comment"));
    EXPECT_EQ(StyleAt(Position(1, 0)), StyleOf("String"));
    EXPECT_EQ(StyleAt(Position(1, 4)), StyleOf("Number"));
}

TEST_F(EditorTest, RangeCarriesOverLinesAndFollowsEdits) {
    Load("/* open\nint inside;\n*/ int after;\n");
    EXPECT_EQ(StyleAt(Position(1, 0)), StyleOf("Comment"));
    EXPECT_EQ(StyleAt(Position(2, 3)), StyleOf("Reserved word"));

    // Closing the comment on the first line turns the next line into code.
    Editor().setSelection(0, 7, 0, 7);
    Editor().insert(QStringLiteral(" */"));
    EXPECT_EQ(StyleAt(Position(1, 0)), StyleOf("Reserved word"));

    // Styling can restart at any line: from the middle after a restyle of the whole text.
    Editor().SendScintilla(SB::SCI_STARTSTYLING, static_cast<unsigned long>(Position(2, 0)), 0L);
    EXPECT_EQ(StyleAt(Position(2, 3)), StyleOf("Reserved word"));
}

TEST_F(EditorTest, SingleByteLinesAreScannedInTheirOwnBytes) {
    // "é" is one byte in the file and two in the editor: the tokens after it keep their places.
    Load("/* caf\xE9 */ int x;\n");
    // The offset is counted in UTF-8 bytes to match the editor's positions: keyword - 2 is the
    // comment's closing "/", and keyword + 4 is the "x" after "int ".
    const long keyword = Editor().text().toUtf8().indexOf("int");
    EXPECT_EQ(StyleAt(keyword - 2), StyleOf("Comment"));
    EXPECT_EQ(StyleAt(keyword), StyleOf("Reserved word"));
    EXPECT_EQ(StyleAt(keyword + 4), StyleOf("Identifier"));
}

// Every language of the catalogue colours a file of its own extension, whatever its ranges hold.
TEST_F(EditorTest, EveryCatalogueLanguageColoursAFileOfItsExtension) {
    // Each entry's file mask is the part of its default filter after the first '|' up to the first
    // ';', for example "Name (*.ab;*.cd)|*.ab;*.cd" gives "*.ab".
    for (const CatalogueEntry& entry : Main().HighlighterCatalogue()) {
        const std::string filter = entry.highlighter->DefaultFilter();
        const auto bar = filter.find('|');
        // A filter with no '|' yields no mask to name a file by, so that entry is skipped.
        if (bar == std::string::npos) continue;
        std::string mask = filter.substr(bar + 1);
        mask = mask.substr(0, mask.find(';'));
        // The mask must start with "*." so that mask.substr(1) gives an extension such as ".ab"
        // for the sample's file name.
        ASSERT_EQ(mask.rfind("*.", 0), 0u) << entry.name;
        std::string sample = entry.highlighter->SampleText();
        // A highlighter without sample text gets a generic line mixing comment, string, number and
        // operator tokens in several syntaxes.
        if (sample.empty()) sample = "begin /* note */ 'text' \"quoted\" 12 x = y; -- end\n# more\n";
        // The sample is written twice, so the second copy is scanned after whatever range state
        // the first copy leaves behind.
        const std::string path = Write("sample" + mask.substr(1), sample + "\n" + sample);
        Main().OpenDropped({QString::fromStdString(path)});
        ASSERT_NE(Editor().Highlighter(), nullptr) << entry.name;
        const long length = Editor().SendScintilla(SB::SCI_GETLENGTH);
        StyleAt(0);
        bool styled = false;
        // Style 0 is Scintilla's default, so any byte with a nonzero style proves the highlighter
        // coloured something; the loop stops at the first such byte.
        for (long i = 0; i < length && !styled; ++i) {
            styled = Editor().SendScintilla(SB::SCI_GETSTYLEAT, static_cast<unsigned long>(i)) != 0;
        }
        EXPECT_TRUE(styled) << entry.name;
        // The status bar names the language of the highlighter that was just picked for the file.
        EXPECT_EQ(Main().StatusText().toStdString(), "Source Type:  " + Editor().Highlighter()->LanguageName());
    }
}

// Attribute index i maps to style i + 1 up to index 30; index 31 jumps to style 40, skipping 32 to
// 39, which Scintilla keeps for its predefined styles.
TEST_F(EditorTest, StylesSkipTheReservedNumbers) {
    EXPECT_EQ(HighlighterLexer::StyleOfAttribute(0), 1);
    EXPECT_EQ(HighlighterLexer::StyleOfAttribute(30), 31);
    EXPECT_EQ(HighlighterLexer::StyleOfAttribute(31), 40);
}

TEST_F(EditorTest, AttributeChangesRepaintAndStrikeOutUsesTheIndicator) {
    Load("int x = 42;\n");
    HighlighterAttributes* number = AttributeNamed("Number");
    ASSERT_NE(number, nullptr);
    const auto style = static_cast<unsigned long>(StyleOf("Number"));
    const long plainWeight = Editor().SendScintilla(SB::SCI_STYLEGETWEIGHT, style);
    // The setters alone must restyle the editor: the style properties are read straight after,
    // with no other call in between.
    number->SetBackground(clYellow);
    number->SetStyle(fsBold | fsUnderline);
    EXPECT_EQ(Editor().SendScintilla(SB::SCI_STYLEGETBACK, style), static_cast<long>(clYellow));
    EXPECT_NE(Editor().SendScintilla(SB::SCI_STYLEGETWEIGHT, style), plainWeight);
    // Bold is checked both through Scintilla's weight for the style and through the QScintilla
    // lexer's font for the same style.
    EXPECT_TRUE(Editor().lexer()->font(static_cast<int>(style)).bold());
    EXPECT_EQ(Editor().SendScintilla(SB::SCI_STYLEGETUNDERLINE, style), 1);
    // clNone falls back to the editor's own colours.
    number->SetBackground(clNone);
    EXPECT_EQ(Editor().SendScintilla(SB::SCI_STYLEGETBACK, style), static_cast<long>(ColorToRGB(clWindow)));

    // Position (0, 8) is the "4" of "42" in "int x = 42;".
    const long at = Position(0, 8);
    // Strike-out is drawn with the lexer's strikeIndicator over the number token instead of a
    // style property; the "int" at position 0 must stay free of it.
    number->SetStyle(fsStrikeOut);
    StyleAt(0);
    EXPECT_NE(Editor().SendScintilla(SB::SCI_INDICATORVALUEAT, HighlighterLexer::strikeIndicator, at), 0);
    EXPECT_EQ(Editor().SendScintilla(SB::SCI_INDICATORVALUEAT, HighlighterLexer::strikeIndicator, Position(0, 0)), 0);
    // Clearing the font style removes the indicator again once the text is restyled.
    number->SetStyle({});
    StyleAt(0);
    EXPECT_EQ(Editor().SendScintilla(SB::SCI_INDICATORVALUEAT, HighlighterLexer::strikeIndicator, at), 0);
}

// Removing the highlighter must take the editor off its change listeners, one fewer than before,
// and leave the text in the lexer's plainStyle.
TEST_F(EditorTest, ReplacedHighlighterIsNoLongerFollowed) {
    Load("int x;\n");
    CustomHighlighter* cpp = Editor().Highlighter();
    const int listeners = cpp->ChangeListeners().Count();
    Editor().SetHighlighter(nullptr);
    EXPECT_EQ(cpp->ChangeListeners().Count(), listeners - 1);
    EXPECT_EQ(StyleAt(0), HighlighterLexer::plainStyle);
}

// Each of the four failing searches shows an information box and beeps, both recorded by the
// fixture's dialogs, and no replace touches the text.
TEST_F(EditorTest, FindMessagesForEmptyAndMissingText) {
    Load("alpha beta\n");
    FindWith(Main().FindDialog(), QString());
    FindWith(Main().FindDialog(), QStringLiteral("gamma"));
    ReplaceWith(QString(), QStringLiteral("x"), false);
    ReplaceWith(QStringLiteral("gamma"), QStringLiteral("x"), true);
    const auto boxes = dialogs.Take();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].caption, "Search Error");
    EXPECT_EQ(boxes[0].text, "Can't search for empty text!");
    EXPECT_EQ(boxes[1].caption, "Search Result");
    EXPECT_EQ(boxes[1].text, "Search string \"gamma\" not found.");
    EXPECT_EQ(boxes[2].caption, "Search Error");
    EXPECT_EQ(boxes[2].text, "Can't replace empty text!");
    EXPECT_EQ(boxes[3].caption, "Replace Result");
    EXPECT_EQ(boxes[3].text, "SearchText \"gamma\" could not be replaced!");
    for (const Box& box : boxes) EXPECT_EQ(box.kind, "information");
    EXPECT_EQ(dialogs.beeps, 4);
    EXPECT_EQ(Editor().text(), "alpha beta");
}

TEST_F(EditorTest, FindRunsFromTheCaretWithoutWrapping) {
    Load("one two\nthree two\nfour\n");
    Caret(1, 0);
    FindWith(Main().FindDialog(), QStringLiteral("two"));
    EXPECT_EQ(Editor().SendScintilla(SB::SCI_GETSELECTIONSTART), Position(1, 6));
    EXPECT_EQ(Editor().SendScintilla(SB::SCI_GETCURRENTPOS), Position(1, 9));
    // The search now starts after that match; the only other "two" lies before the caret and the
    // search does not wrap, so one not-found box appears.
    FindWith(Main().FindDialog(), QStringLiteral("two"));
    EXPECT_EQ(dialogs.Take().size(), 1u);  // only before the caret now: not found

    // Upwards: the caret goes before the match, and the search stops at the first line.
    Caret(2, 0);
    FindWith(Main().FindDialog(), QStringLiteral("two"), false);
    EXPECT_EQ(Editor().SendScintilla(SB::SCI_GETCURRENTPOS), Position(1, 6));
    FindWith(Main().FindDialog(), QStringLiteral("two"), false);
    EXPECT_EQ(Editor().SendScintilla(SB::SCI_GETCURRENTPOS), Position(0, 4));
    EXPECT_EQ(Selected(), "two");
    FindWith(Main().FindDialog(), QStringLiteral("two"), false);
    EXPECT_EQ(dialogs.Take().size(), 1u);
}

// Per these cases, letters and digits next to the match stop a whole-word find while '-' and '_'
// do not, and the two bytes before "ab" in the last case count as part of the word.
TEST_F(EditorTest, WholeWordAndMatchCase) {
    struct Case {
        const char* text;
        const char* search;
        bool wholeWord;
        bool matchCase;
        bool found;
    };
    const Case cases[] = {
        {"abc ab1", "ab", true, false, false}, {"x ab-c", "ab", true, false, true},
        {"x_ab_y", "ab", true, false, true},   {"abab", "ab", true, false, false},
        {"AB", "ab", false, false, true},      {"AB", "ab", false, true, false},
        {"\xC3\xA9" "ab", "ab", true, false, false},
    };
    for (const Case& c : cases) {
        Load(c.text);
        Caret(0, 0);
        // Earlier boxes are cleared so that an empty list afterwards means this case's search
        // found its text.
        dialogs.Take();
        FindWith(Main().FindDialog(), QString::fromUtf8(c.search), true, c.wholeWord, c.matchCase);
        EXPECT_EQ(dialogs.Take().empty(), c.found) << c.text;
    }
}

// The find selects the first "cat" at 0; Replace then replaces the next occurrence, the one at 4,
// and leaves the selected one alone.
TEST_F(EditorTest, ReplaceTakesTheOccurrenceAfterTheSelectedOne) {
    Load("cat cat cat\n");
    Caret(0, 0);
    FindWith(Main().ReplaceDialog(), QStringLiteral("cat"));
    EXPECT_EQ(Editor().SendScintilla(SB::SCI_GETSELECTIONSTART), 0);
    ReplaceWith(QStringLiteral("cat"), QStringLiteral("dog"), false);
    EXPECT_EQ(Editor().text(), "cat dog cat");
}

TEST_F(EditorTest, ReplaceAllReplacesFromTheCaretToTheEnd) {
    Load("x x\nx x x\n");
    Caret(1, 0);
    ReplaceWith(QStringLiteral("x"), QStringLiteral("xx"), true);
    EXPECT_EQ(Editor().text(), "x x\nxx xx xx");
    EXPECT_TRUE(dialogs.boxes.empty());
}

// Pressing Return ends the line, and the spaces typed after "int x;" are removed before the line
// break.
TEST_F(EditorTest, TrailingSpacesAreTrimmedWhenALineIsEnded) {
    Type("int x;   ");
    QTest::keyClick(&Editor(), Qt::Key_Return);
    EXPECT_EQ(Editor().text(0), "int x;\n");
}

}  // namespace
}  // namespace morvel::test
