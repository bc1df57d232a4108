// The syntax colouring panel: language selection, attribute display, colours and styles going
// to the highlighter and the editor, and the settings stored per language and read back.

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QtTest/QTest>

#include "UiFixture.h"
#include "platform/Registry.h"
#include "ui/HighlighterLexer.h"

namespace morvel::test {
namespace {

// Registry key for the C++ highlighter's settings; each attribute's values sit in a subkey named
// after the attribute.
const std::string cppKey = "Software\\The Palvern Team\\Highlighters\\C++";

// Fixture for the colouring panel. ComboBox1 picks the language, ComboBox2 the attribute, and
// ComboBox3 its foreground colour.
class ColoringTest : public WindowTest {
protected:
    QComboBox* Combo(const char* name) { return Find<QComboBox>(name); }
    // setEditText types the name instead of picking an item, so names that are not languages can
    // be tried too.
    void SelectLanguage(const QString& name) { Combo("ComboBox1")->setEditText(name); }
    void SelectAttribute(const QString& name) {
        const int index = Combo("ComboBox2")->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        Combo("ComboBox2")->setCurrentIndex(index);
    }
    void SelectColor(const char* combo, const QString& name) {
        Combo(combo)->setCurrentIndex(Combo(combo)->findText(name));
    }
    // Looks the attribute up by name in the editor's current highlighter. It adds a non-fatal
    // failure and returns null when there is no highlighter or no such attribute.
    HighlighterAttributes* Attribute(const std::string& name) {
        CustomHighlighter* highlighter = Editor().Highlighter();
        for (int i = 0; highlighter != nullptr && i < highlighter->AttributeCount(); ++i) {
            if (highlighter->AttributeAt(i)->Name() == name) return highlighter->AttributeAt(i);
        }
        ADD_FAILURE() << "no attribute " << name;
        return nullptr;
    }
    // Returns nothing when the key or the value is missing, so a test can tell a value that was
    // never stored from a stored 0.
    static std::optional<int> Stored(const std::string& key, const std::string& value) {
        Registry registry;
        if (!registry.OpenKeyReadOnly(key) || !registry.ValueExists(value)) return std::nullopt;
        return registry.ReadInteger(value);
    }
};

TEST_F(ColoringTest, ImageTogglesThePanel) {
    Click("Image2");
    // Image2 toggles the panel between 185 and 0 pixels wide; the widget's own width follows once
    // events are processed.
    EXPECT_EQ(Main().Coloring().PanelWidth(), 185);
    QApplication::processEvents();
    EXPECT_EQ(Find<QWidget>("Panel3")->width(), 185);
    Click("Image2");
    EXPECT_EQ(Main().Coloring().PanelWidth(), 0);
}

TEST_F(ColoringTest, SelectingALanguageFillsItsAttributesAndEnablesTheControls) {
    SelectLanguage("C++");
    CustomHighlighter* cpp = Editor().Highlighter();
    ASSERT_NE(cpp, nullptr);
    auto* attributes = Combo("ComboBox2");
    ASSERT_EQ(attributes->count(), cpp->AttributeCount());
    for (int i = 0; i < cpp->AttributeCount(); ++i) {
        EXPECT_EQ(attributes->itemText(i).toStdString(), cpp->AttributeAt(i)->Name());
    }
    // The first attribute is shown as soon as a language is chosen.
    EXPECT_EQ(attributes->currentIndex(), 0);
    EXPECT_TRUE(Combo("ComboBox3")->isEnabled());
    EXPECT_TRUE(Find<QWidget>("Panel5")->isEnabled());

    SelectAttribute("Reserved word");
    EXPECT_TRUE(Find<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("CheckBox2")->isChecked());
    EXPECT_EQ(Combo("ComboBox3")->currentText(), "clNone");
}

TEST_F(ColoringTest, StoredColourIsShownPaintedAndReadBack) {
    SelectLanguage("C++");
    SelectAttribute("Comment");
    SelectColor("ComboBox3", "clRed");
    EXPECT_EQ(Attribute("Comment")->Foreground(), clRed);
    // The editor's comment style is red at once.
    const CustomHighlighter* cpp = Editor().Highlighter();
    int commentIndex = 0;
    while (cpp->AttributeAt(commentIndex)->Name() != "Comment") ++commentIndex;
    // Converts the attribute index to the editor style number; SCI_STYLEGETFORE then returns that
    // style's foreground, which is compared with clRed directly.
    const int style = HighlighterLexer::StyleOfAttribute(commentIndex);
    EXPECT_EQ(Editor().SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, static_cast<unsigned long>(style)),
              static_cast<long>(clRed));
    // Showing "Comment" changed the italic box, which stored the language; red is not stored yet.
    EXPECT_EQ(Stored(cppKey + "\\Comment", "Foreground"), static_cast<int>(clNone));

    // SpeedButton11 writes the current language's settings to the registry.
    QTest::mouseClick(Find<QPushButton>("SpeedButton11"), Qt::LeftButton);
    EXPECT_EQ(Stored(cppKey + "\\Comment", "Foreground"), static_cast<int>(clRed));

    // An unsaved change is replaced by the stored colour when the language is selected again.
    SelectColor("ComboBox3", "clLime");
    // Switching to a name that is not a language and back reloads C++ from the registry, which
    // drops the unsaved lime.
    SelectLanguage("General-not-a-language");
    EXPECT_EQ(Editor().Highlighter(), nullptr);
    SelectLanguage("C++");
    SelectAttribute("Comment");
    EXPECT_EQ(Combo("ComboBox3")->currentText(), "clRed");
    EXPECT_EQ(Attribute("Comment")->Foreground(), clRed);
}

TEST_F(ColoringTest, StyleCheckBoxesApplyAndStoreAndAttributeDisplayStoresToo) {
    SelectLanguage("C++");
    SelectAttribute("Number");
    // Clicking the strike-out box applies the style to the attribute and stores it at once,
    // without SpeedButton11.
    QTest::mouseClick(Find<QCheckBox>("CheckBox4"), Qt::LeftButton);
    EXPECT_TRUE(Attribute("Number")->Style().Contains(fsStrikeOut));
    EXPECT_EQ(Stored(cppKey + "\\Number", "Style"), static_cast<int>(fsStrikeOut));

    // Showing an attribute whose style differs from the boxes stores the language, with every
    // attribute keeping its own style.
    Registry registry;
    ASSERT_TRUE(registry.OpenKey(cppKey + "\\Comment", false));
    // Deleting Comment's stored style shows that showing another attribute rewrites the whole
    // language, with Comment written back as italic.
    ASSERT_TRUE(registry.DeleteValue("Style"));
    SelectAttribute("Reserved word");
    EXPECT_EQ(Attribute("Reserved word")->Style(), FontStyles(fsBold));
    EXPECT_EQ(Attribute("Number")->Style(), FontStyles(fsStrikeOut));
    EXPECT_EQ(Stored(cppKey + "\\Comment", "Style"), static_cast<int>(fsItalic));
    EXPECT_EQ(Stored(cppKey + "\\Reserved word", "Style"), static_cast<int>(fsBold));
}

TEST_F(ColoringTest, TypedNameThatIsNoLanguageDisablesTheControls) {
    SelectLanguage("C++");
    // Names match exactly, so "c++" is not a language: the highlighter is removed and every
    // control is cleared and disabled.
    SelectLanguage("c++");
    EXPECT_EQ(Editor().Highlighter(), nullptr);
    EXPECT_FALSE(Combo("ComboBox2")->isEnabled());
    EXPECT_FALSE(Combo("ComboBox3")->isEnabled());
    EXPECT_EQ(Combo("ComboBox3")->currentText(), "clNone");
    EXPECT_EQ(Combo("ComboBox4")->currentText(), "clNone");
    EXPECT_FALSE(Find<QCheckBox>("CheckBox1")->isChecked());
    QTest::mouseClick(Find<QPushButton>("SpeedButton11"), Qt::LeftButton);
    // Applying with no highlighter creates no key for the typed name.
    EXPECT_FALSE(Registry().KeyExists("Software\\The Palvern Team\\Highlighters\\c++"));
}

TEST_F(ColoringTest, ApplyBeforeAnyLanguageStoresUnderTheBareKeyWhereTheNextStartFindsIt) {
    // With no language chosen in the panel, the key has no language part: the attribute's name
    // sits directly under Highlighters.
    Editor().Highlighter()->AttributeAt(0)->SetForeground(clTeal);
    QTest::mouseClick(Find<QPushButton>("SpeedButton11"), Qt::LeftButton);
    const std::string name = Editor().Highlighter()->AttributeAt(0)->Name();
    EXPECT_EQ(Stored("Software\\The Palvern Team\\Highlighters\\" + name, "Foreground"), static_cast<int>(clTeal));

    ScriptedDialogs otherDialogs;
    ApplicationWindows next(otherDialogs);
    // A new window set reads the stored settings only when it is shown, not when it is
    // constructed.
    EXPECT_NE(next.main->Editor().Highlighter()->AttributeAt(0)->Foreground(), clTeal);
    next.main->show();
    QApplication::processEvents();
    EXPECT_EQ(next.main->Editor().Highlighter()->AttributeAt(0)->Foreground(), clTeal);
}

TEST_F(ColoringTest, KeyInAComboStartsFromTheFirstItem) {
    SelectLanguage("C++");
    auto* foreground = Combo("ComboBox3");
    // Index 9 followed by Down gives 1, not 10, because the key moves from the first item.
    foreground->setCurrentIndex(9);
    foreground->setFocus();
    QTest::keyClick(foreground, Qt::Key_Down);
    EXPECT_EQ(foreground->currentIndex(), 1);
    // colorTable[1] is the colour of the second item, which is now the selected attribute's
    // foreground.
    EXPECT_EQ(Attribute(Combo("ComboBox2")->currentText().toStdString())->Foreground(), colorTable[1].value);
}

}  // namespace
}  // namespace morvel::test
