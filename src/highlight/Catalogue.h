#pragma once
// The highlighter catalogue: the main window's highlighter components in their component order,
// and the sorted (language name, highlighter) list built from them that drives every language
// choice (colouring panel, open dialog filter, choice by file extension, batch export index).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "highlight/Highlighter.h"

namespace morvel {

// One instance of every highlighter component the main window owns, configured as the main
// window configures it. Each set is independent: a worker thread creates its own.
class HighlighterSet {
public:
    HighlighterSet();
    ~HighlighterSet();
    HighlighterSet(const HighlighterSet&) = delete;
    HighlighterSet& operator=(const HighlighterSet&) = delete;

    struct Component {
        std::string name;  // component name, e.g. "CppHighlighter1"
        std::unique_ptr<CustomHighlighter> highlighter;
    };
    const std::vector<Component>& Components() const { return m_components; }
    CustomHighlighter* Find(std::string_view componentName) const;

private:
    std::vector<Component> m_components;
};

struct CatalogueEntry {
    std::string name;  // LanguageName
    CustomHighlighter* highlighter;
};
using Catalogue = std::vector<CatalogueEntry>;

// Fills list with one entry per distinct LanguageName of owner's components, walking them from
// the last to the first (so the later of two same-language components is kept), sorted in name
// order. Does nothing when owner or list is missing; appends when append is set.
void GetHighlighters(const HighlighterSet* owner, Catalogue* list, bool append);
// The open-dialog filter of the entries with a DefaultFilter, each ending in "|".
std::string GetHighlightersFilter(const Catalogue* list);
// The first entry (in catalogue order) whose filter's mask part holds the extension (with its
// leading dot, any case) at its first occurrence followed by ";" or the end; null if none.
CustomHighlighter* GetHighlighterFromFileExt(const Catalogue* list, std::string_view extension);

// Convenience: the catalogue entry of a language name (exact), or null.
const CatalogueEntry* FindLanguage(const Catalogue& list, std::string_view languageName);

}  // namespace morvel
