// libFuzzer target over every highlighter of the set. The first input byte picks the
// highlighter, the second the line-break bytes kept inside lines or not; the rest is split into
// lines at LF. Every line must be covered by non-empty tokens, in order, and restarting a line
// from its saved range must give the same tokens. A violation aborts, which the fuzzer reports.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "highlight/Catalogue.h"

namespace {

struct Tok {
    int start;
    int kind;
    std::string_view text;
    bool operator==(const Tok&) const = default;
};

void Scan(morvel::CustomHighlighter& h, std::string_view line, std::vector<Tok>& out, std::string& joined) {
    out.clear();
    joined.clear();
    h.StartLine(line, 1);
    while (!h.AtLineEnd()) {
        const std::string_view text = h.TokenView();
        if (text.empty() || h.TokenStart() != static_cast<int>(joined.size()) || out.size() > line.size()) {
            std::fprintf(stderr, "%s: bad token at %d\n", h.LanguageName().c_str(), h.TokenStart());
            std::abort();
        }
        (void)h.TokenAttribute();
        out.push_back({h.TokenStart(), h.TokenKind(), text});
        joined += text;
        h.NextToken();
    }
    if (joined != line) {
        std::fprintf(stderr, "%s: tokens do not cover the line\n", h.LanguageName().c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto set = std::make_unique<morvel::HighlighterSet>();
    if (size < 2) return 0;
    const auto& components = set->Components();
    morvel::CustomHighlighter& h = *components[data[0] % components.size()].highlighter;
    const bool keepBreaks = data[1] & 1;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(start, end - start + (keepBreaks && end < text.size() ? 1 : 0)));
        start = end + 1;
    }

    std::vector<Tok> first, again;
    std::string joined, joinedAgain;
    h.ClearRangeState();
    for (const std::string& line : lines) {
        const morvel::RangeValue before = h.RangeState();
        Scan(h, line, first, joined);
        const morvel::RangeValue after = h.RangeState();
        // TokenView points into the highlighter's copy of the line: keep the first scan's texts.
        std::vector<std::string> texts;
        for (const Tok& t : first) texts.emplace_back(t.text);
        h.SetRangeState(before);
        Scan(h, line, again, joinedAgain);
        bool same = again.size() == first.size() && h.RangeState() == after;
        for (std::size_t i = 0; same && i < again.size(); ++i) {
            same = again[i].start == first[i].start && again[i].kind == first[i].kind && again[i].text == texts[i];
        }
        if (!same) {
            std::fprintf(stderr, "%s: restarting a line from its range gives other tokens\n", h.LanguageName().c_str());
            std::abort();
        }
    }
    return 0;
}
