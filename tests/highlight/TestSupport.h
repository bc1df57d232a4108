#pragma once
// Helpers shared by the highlighter tests.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "highlight/Highlighter.h"

namespace morvel::test {

struct Token {
    int start;
    std::string kind;
    std::string text;
    RangeValue rangeAfter;  // the range after the token was scanned
    bool operator==(const Token& other) const {
        return start == other.start && kind == other.kind && text == other.text;
    }
};

// Scans one line with the range as it stands; at most limit tokens so a loop cannot hang a test.
inline std::vector<Token> ScanLine(CustomHighlighter& h, std::string_view line, int limit = 100000) {
    std::vector<Token> tokens;
    h.StartLine(line, 1);
    while (!h.AtLineEnd() && static_cast<int>(tokens.size()) < limit) {
        tokens.push_back({h.TokenStart(), std::string(h.TokenKindName(h.TokenKind())), h.TokenText(), h.RangeState()});
        h.NextToken();
    }
    return tokens;
}

inline std::vector<std::string> Kinds(const std::vector<Token>& tokens) {
    std::vector<std::string> kinds;
    for (const Token& t : tokens) kinds.push_back(t.kind);
    return kinds;
}

inline std::vector<std::string> Texts(const std::vector<Token>& tokens) {
    std::vector<std::string> texts;
    for (const Token& t : tokens) texts.push_back(t.text);
    return texts;
}

using Strings = std::vector<std::string>;

// A line, the kinds of its tokens and, when given, their texts.
struct LineCase {
    std::string line;
    Strings kinds;
    Strings texts = {};  // empty: not checked
};

// Parameterised tests name a case by its line.
inline void PrintTo(const LineCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

// Scans the case's line from a cleared range and compares the kinds, and the texts if given.
inline void ExpectLine(CustomHighlighter& h, const LineCase& c) {
    h.ClearRangeState();
    const auto tokens = ScanLine(h, c.line);
    EXPECT_EQ(Kinds(tokens), c.kinds) << h.LanguageName() << ": " << c.line;
    if (!c.texts.empty()) {
        EXPECT_EQ(Texts(tokens), c.texts) << h.LanguageName() << ": " << c.line;
    }
}

// A private settings store for the test process.
class TempConfig {
public:
    TempConfig() {
        char pattern[] = "/tmp/morvel-test-XXXXXX";
        m_dir = mkdtemp(pattern);
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
    }
    ~TempConfig() {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    const std::string& Dir() const { return m_dir; }

private:
    std::string m_dir;
};

}  // namespace morvel::test
