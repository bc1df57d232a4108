// The about window: its licence text and the credits after every fifth double-click.

#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest/QTest>

#include "UiFixture.h"
#include "ui/AboutWindow.h"

namespace morvel::test {
namespace {

// Fixture for the about window. Credits counts only the "message" boxes the scripted dialogs
// recorded, so boxes of other kinds are ignored.
class AboutTest : public WindowTest {
protected:
    AboutWindow& About() { return *Windows().about; }
    void DoubleClickLabel(int times) {
        auto* label = About().findChild<QLabel*>(QStringLiteral("Label1"));
        for (int i = 0; i < times; ++i) QTest::mouseDClick(label, Qt::LeftButton);
    }
    int Credits() {
        int count = 0;
        for (const Box& box : dialogs.boxes) count += box.kind == "message" ? 1 : 0;
        return count;
    }
};

TEST_F(AboutTest, WindowShowsTheLicence) {
    About().show();
    EXPECT_EQ(About().windowTitle(), "About Morvel");
    EXPECT_EQ(About().size(), QSize(391, 287));
    const QStringList lines =
        About().findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[0], "Thank You For Choosing Morvel");
    EXPECT_EQ(lines[1], QString(50, QLatin1Char('-')));
    EXPECT_EQ(lines[2], "    ");
    EXPECT_TRUE(lines[12].startsWith("   "));
}

TEST_F(AboutTest, EveryFifthDoubleClickShowsTheCredits) {
    About().show();
    // Ten double-clicks reach a fifth click twice, so two credit boxes are expected.
    DoubleClickLabel(10);
    EXPECT_EQ(Credits(), 2);
    const QString message = dialogs.boxes.back().text;
    EXPECT_EQ(message, AboutWindow::CreditsMessage());
    const qsizetype cr = message.indexOf(QLatin1Char('\r'));
    // The credits text is two parts joined by one CR: 35 characters, the CR, then 42 and 12
    // characters and a final full stop, for a size of 91.
    EXPECT_EQ(cr, 35);
    EXPECT_EQ(message.mid(cr + 1, 42), "The rights in this software belong to the ");
    EXPECT_EQ(message.size(), 35 + 1 + 42 + 12 + 1);
    EXPECT_TRUE(message.endsWith("."));
}

TEST_F(AboutTest, ShowingTheWindowAgainResetsTheCounter) {
    About().show();
    DoubleClickLabel(4);
    // Hiding and showing again resets the counter, so the four earlier clicks do not add up with
    // the one after: the counter reads 1 and no credits appear.
    About().hide();
    About().show();
    DoubleClickLabel(1);
    EXPECT_EQ(Credits(), 0);
    EXPECT_EQ(About().CreditsCounter(), 1);
}

}  // namespace
}  // namespace morvel::test
