// Reference token dumps: every file under golden/<language>/ (the folder is the language name
// with "/" written as "_") is dumped and compared with the .tokens file beside it. On a mismatch
// the dump is written to X.tokens.new; scripts/promote-golden.sh renames it after review. The same
// fixtures check the invariants of the scanning protocol.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestSupport.h"
#include "highlight/Catalogue.h"
#include "highlight/TokenDump.h"
#include "platform/TextFile.h"

namespace morvel {
namespace {

namespace fs = std::filesystem;

struct Fixture {
    std::string language;
    fs::path source;
};

std::vector<Fixture> Fixtures() {
    std::vector<Fixture> fixtures;
    for (const auto& folder : fs::directory_iterator(MORVEL_GOLDEN_DIR)) {
        if (!folder.is_directory()) continue;
        std::string language = folder.path().filename().string();
        std::replace(language.begin(), language.end(), '_', '/');
        std::vector<fs::path> files;
        for (const auto& file : fs::directory_iterator(folder)) {
            const std::string name = file.path().filename().string();
            if (file.path().extension() == ".tokens" || file.path().extension() == ".new" || name[0] == '.') continue;
            files.push_back(file.path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) fixtures.push_back({language, file});
    }
    std::sort(fixtures.begin(), fixtures.end(), [](const Fixture& a, const Fixture& b) { return a.source < b.source; });
    return fixtures;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class Golden : public ::testing::TestWithParam<Fixture> {
protected:
    CustomHighlighter* Highlighter() {
        GetHighlighters(&m_set, &m_catalogue, false);
        const CatalogueEntry* entry = FindLanguage(m_catalogue, GetParam().language);
        return entry ? entry->highlighter : nullptr;
    }
    HighlighterSet m_set;
    Catalogue m_catalogue;
};

TEST_P(Golden, DumpMatchesTheReference) {
    CustomHighlighter* h = Highlighter();
    ASSERT_NE(h, nullptr) << "no language " << GetParam().language;
    const fs::path& source = GetParam().source;
    std::string dump;
    DumpTokens(*h, SplitLines(LoadFileBytes(source.string())), dump);
    const fs::path expectedPath = source.string() + ".tokens";
    const fs::path newPath = source.string() + ".tokens.new";
    const std::string expected = fs::exists(expectedPath) ? ReadAll(expectedPath) : std::string();
    if (dump != expected) {
        std::ofstream(newPath, std::ios::binary) << dump;
        const std::string diff = "diff -u '" + expectedPath.string() + "' '" + newPath.string() + "'";
        ADD_FAILURE() << "token dump differs; wrote " << newPath << "\n" << diff;
        [[maybe_unused]] int rc = std::system(diff.c_str());
    } else {
        fs::remove(newPath);
    }
}

TEST_P(Golden, ScanningInvariantsHold) {
    CustomHighlighter* h = Highlighter();
    ASSERT_NE(h, nullptr);
    const std::string bytes = LoadFileBytes(GetParam().source.string());
    const std::vector<std::string> lines = SplitLines(bytes);

    // Tokens cover every byte in order; remember the range at the start of each line.
    h->ClearRangeState();
    std::vector<RangeValue> ranges;
    std::vector<std::vector<test::Token>> whole;
    for (const std::string& line : lines) {
        ranges.push_back(h->RangeState());
        whole.push_back(test::ScanLine(*h, line));
        std::string joined;
        for (const auto& t : whole.back()) {
            EXPECT_EQ(t.start, static_cast<int>(joined.size()));
            EXPECT_FALSE(t.text.empty());
            joined += t.text;
        }
        EXPECT_EQ(joined, line);
    }
    // Restarting from any stored range gives the same tokens as scanning on.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        h->SetRangeState(ranges[i]);
        EXPECT_EQ(test::ScanLine(*h, lines[i]), whole[i]) << "line " << i + 1;
    }
    // LF, CR LF and CR line breaks give the same lines.
    for (const char* br : {"\n", "\r\n", "\r"}) {
        std::string text;
        for (const std::string& line : lines) text += line + br;
        EXPECT_EQ(SplitLines(text), lines);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, Golden, ::testing::ValuesIn(Fixtures()), [](const auto& info) {
    std::string name = info.param.language + "_" + info.param.source.filename().string();
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
});

}  // namespace
}  // namespace morvel
