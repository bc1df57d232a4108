// Properties every highlighter of the set must have, on random bytes and on source-like lines:
// the tokens of a line cover it exactly, in order, each non-empty; the scan ends; and a line
// scanned after SetRangeState with the range saved at the end of the line before gives the
// same tokens as scanning on.

#include <gtest/gtest.h>

#include <random>

#include "TestSupport.h"
#include "highlight/Catalogue.h"

namespace morvel {
namespace {

// Fragments from many languages, glued at random into lines that look like source.
const char* const fragments[] = {
    "/*", "*/", "//", "(*", "*)", "{", "}", "\"", "'", "`", "#", "#include", "<!--", "-->", "<?php", "?>",
    "<script>", "</script>", "<", ">", "&amp;", "&", ";", ":", "\\", "\\\n", "$", "@", "%", "!", "--", "++",
    "0x1F", "1.5e+10", "12", ".5", "..", "...", "=", "==", "=>", "begin", "end", "asm", "if", "then", "else",
    "while", "class", "SELECT", "from", "proc", "REM", "rem", "echo", "sub", "def", "import", " ", "  ", "\t",
    "\r", "\n", "\r\n", std::string("\0", 1).c_str(), "x", "foo_bar", "Q", "\xe9", "\xc3\xa9", "[", "]", "(", ")",
    "/", "*", "+", "-", "^", "~", "|", "?", ",", ".", "=begin", "=cut", "<<EOF", "EOF", "'''", "\"\"\"",
    "{$I x}", "(*$", "<%", "%>", "::", "->", "**", "!=", "$(", "@@", "&H1F", "&O17", ";;", "--[[", "]]"};

std::string RandomBytes(std::mt19937& rng) {
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> byte(0, 255);
    // The length is 0 to 40 inclusive, so empty lines occur. The spaces are only a fill that the
    // loop below overwrites with bytes 0 to 255, zero and high bytes included.
    std::string line(static_cast<std::size_t>(length(rng)), ' ');
    for (char& c : line) c = static_cast<char>(byte(rng));
    return line;
}

std::string SourceLike(std::mt19937& rng) {
    std::uniform_int_distribution<int> count(0, 14);
    // The upper bound is size minus 1 because uniform_int_distribution includes both ends.
    std::uniform_int_distribution<std::size_t> pick(0, std::size(fragments) - 1);
    std::string line;
    // 0 to 14 fragments, so an empty line is possible here as well.
    const int n = count(rng);
    for (int i = 0; i < n; ++i) {
        const std::size_t f = pick(rng);
        // the 0-byte fragment has length 1 but c_str() stops at it
        line += fragments[f][0] == '\0' ? std::string(1, '\0') : std::string(fragments[f]);
    }
    return line;
}

void CheckLines(CustomHighlighter& h, const std::vector<std::string>& lines, const std::string& what) {
    // Starts from range 0. After that, each line begins in the range the line before left behind,
    // as it would in an editor.
    h.ClearRangeState();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Saved so that the same line can be scanned a second time from this exact start state,
        // after the coverage check.
        const RangeValue before = h.RangeState();
        const auto tokens = test::ScanLine(h, line, static_cast<int>(line.size()) + 1);
        std::string joined;
        bool ok = true;
        for (const auto& t : tokens) {
            // Each token must be non-empty and must start where the text joined so far ends, so no
            // bytes are skipped or scanned twice.
            ok = ok && !t.text.empty() && t.start == static_cast<int>(joined.size());
            joined += t.text;
        }
        // The tokens joined together must give back the whole line, and the highlighter must
        // report that it reached the line end.
        ok = ok && joined == line && h.AtLineEnd();
        if (!ok) {
            std::string shown;
            // Printable ASCII is shown as it is. Any other byte is shown as "\x" followed by its
            // decimal value, so a line feed appears as "\x10".
            for (unsigned char c : line) shown += (c >= 32 && c < 127) ? std::string(1, static_cast<char>(c)) : "\\x" + std::to_string(c);
            ADD_FAILURE() << h.LanguageName() << " (" << what << "): tokens do not cover line " << i
                          << " exactly once: \"" << shown << "\"";
            // Stops at the first bad line. Every later line starts from a range this line
            // produced, so further reports would add little.
            return;
        }
        const RangeValue after = h.RangeState();
        // Restores the range saved before the line and scans again. The tokens and the range at
        // the end must both match the first pass. Because that range must equal the first pass's
        // end range, the next line continues from the same state either way.
        h.SetRangeState(before);
        const auto again = test::ScanLine(h, line, static_cast<int>(line.size()) + 1);
        if (again != tokens || h.RangeState() != after) {
            ADD_FAILURE() << h.LanguageName() << " (" << what << "): restarting line " << i
                          << " from its saved range gives other tokens";
            return;
        }
    }
}

TEST(EveryHighlighter, CoversTerminatesAndResumesOnRandomBytes) {
    HighlighterSet set;
    for (const auto& component : set.Components()) {
        // The seed is reset for each highlighter, so every highlighter is given the same 40 rounds
        // of 25 random lines and a failure can be reproduced.
        std::mt19937 rng(20261215);
        for (int round = 0; round < 40; ++round) {
            std::vector<std::string> lines;
            for (int i = 0; i < 25; ++i) lines.push_back(RandomBytes(rng));
            CheckLines(*component.highlighter, lines, component.name + " random");
        }
    }
}

TEST(EveryHighlighter, CoversTerminatesAndResumesOnSourceLikeLines) {
    HighlighterSet set;
    for (const auto& component : set.Components()) {
        // A fixed seed again, for 60 rounds of 25 glued lines per highlighter.
        std::mt19937 rng(42);
        for (int round = 0; round < 60; ++round) {
            std::vector<std::string> lines;
            for (int i = 0; i < 25; ++i) lines.push_back(SourceLike(rng));
            CheckLines(*component.highlighter, lines, component.name + " source-like");
        }
    }
}

TEST(EveryHighlighter, GivesNullForAttributesOutOfRange) {
    HighlighterSet set;
    for (const auto& component : set.Components()) {
        CustomHighlighter& h = *component.highlighter;
        // Both -1 and AttributeCount, one past the last index, must give null rather than an
        // attribute.
        EXPECT_EQ(h.AttributeAt(-1), nullptr) << component.name;
        EXPECT_EQ(h.AttributeAt(h.AttributeCount()), nullptr) << component.name;
        EXPECT_EQ(h.StandardAttribute(99), nullptr) << component.name;
        // An empty line must be at its end at once, with no token to read.
        h.StartLine("", 0);
        EXPECT_TRUE(h.AtLineEnd()) << component.name;
    }
}

}  // namespace
}  // namespace morvel
