/*
 * Builds one configured highlighter per main-window component and turns a set of them into a
 * sorted language catalogue. A HighlighterSet calls every factory of a static table once, in table
 * order, and owns the results. GetHighlighters walks a set from its last component to its first
 * and inserts each language name into a list kept sorted by CompareNames, skipping names already
 * there. The filter and file-extension lookups then read each entry's DefaultFilter. Catalogue
 * entries hold raw pointers into the set, so the set must outlive every catalogue built from it.
 */
#include "highlight/Catalogue.h"

#include <algorithm>
#include <functional>

#include "highlight/HighlighterBaan.h"
#include "highlight/HighlighterBat.h"
#include "highlight/HighlighterCAC.h"
#include "highlight/HighlighterCache.h"
#include "highlight/HighlighterADSP21xx.h"
#include "highlight/HighlighterAWK.h"
#include "highlight/HighlighterAsm.h"
#include "highlight/HighlighterCpp.h"
#include "highlight/HighlighterDfm.h"
#include "highlight/HighlighterFortran.h"
#include "highlight/HighlighterFoxpro.h"
#include "highlight/HighlighterGalaxy.h"
#include "highlight/HighlighterGeneral.h"
#include "highlight/HighlighterHP48.h"
#include "highlight/HighlighterHTML.h"
#include "highlight/HighlighterIni.h"
#include "highlight/HighlighterInno.h"
#include "highlight/HighlighterJava.h"
#include "highlight/HighlighterKix.h"
#include "highlight/HighlighterM3.h"
#include "highlight/HighlighterPas.h"
#include "highlight/HighlighterPerl.h"
#include "highlight/HighlighterProgress.h"
#include "highlight/HighlighterPython.h"
#include "highlight/HighlighterSQL.h"
#include "highlight/HighlighterTclTk.h"
#include "highlight/HighlighterVB.h"
#include "highlight/HighlighterDml.h"
#include "highlight/HighlighterHC11.h"
#include "highlight/HighlighterModelica.h"
#include "highlight/HighlighterSML.h"
#include "highlight/HighlighterCss.h"
#include "highlight/HighlighterJScript.h"
#include "highlight/HighlighterPHP.h"
#include "platform/NameOrder.h"

namespace morvel {

namespace {

// One row of the component table: the component name and a factory. std::function lets
// function-template instances, free functions and lambdas share one entry type.
struct ComponentEntry {
    std::string_view name;
    std::function<std::unique_ptr<CustomHighlighter>()> create;
};

// Default-constructs T; the unique_ptr<T> converts to the base pointer on return.
template <class T>
std::unique_ptr<CustomHighlighter> Make() {
    return std::make_unique<T>();
}

// The main window's form runs both SQL components in the Sybase dialect.
std::unique_ptr<CustomHighlighter> MakeSybaseSQL() {
    // SQLHighlighter1 and SQLHighlighter2 both use this factory, so each call builds its own
    // instance with the same settings.
    auto sql = std::make_unique<SQLHighlighter>();
    sql->SetSQLDialect(sqlSybase);
    sql->SetDefaultFilter("SQL files (*.sql)|*.sql");
    return sql;
}

// The main window's highlighter components in component order; the order decides which of two
// components of one language the catalogue keeps. Full order: CppHighlighter1, DfmHighlighter1,
// JavaHighlighter1, SQLHighlighter1, FortranHighlighter1, GeneralHighlighter1, M3Highlighter1,
// PasHighlighter1, VBHighlighter1, CssHighlighter1, HTMLHighlighter1, JScriptHighlighter1,
// PHPHighlighter1, VBScriptHighlighter1, AWKHighlighter1, BatHighlighter1, KixHighlighter1,
// PerlHighlighter1, PythonHighlighter1, TclTkHighlighter1, CACHighlighter1, CacheHighlighter1,
// FoxproHighlighter1, SQLHighlighter2, ADSP21xxHighlighter1, AsmHighlighter1, HC11Highlighter1,
// HP48Highlighter1, DmlHighlighter1, ModelicaHighlighter1, ModelicaHighlighter2, SMLHighlighter1,
// IniHighlighter1, InnoHighlighter1, BaanHighlighter1, GalaxyHighlighter1, ProgressHighlighter1.
// Each entry's factory sets the properties the main window's form gives the component.
const std::vector<ComponentEntry>& MainWindowComponents() {
    // A function-local static, built once on first use; C++ makes that first initialisation
    // thread-safe. It is only read afterwards, so sets created on several threads share it.
    static const std::vector<ComponentEntry> components = {
        {"CppHighlighter1", Make<CppHighlighter>},
        {"DfmHighlighter1", Make<DfmHighlighter>},
        {"JavaHighlighter1", Make<JavaHighlighter>},
        {"SQLHighlighter1", MakeSybaseSQL},
        {"FortranHighlighter1", Make<FortranHighlighter>},
        {"GeneralHighlighter1",
         [] {
             auto h = std::make_unique<GeneralHighlighter>();
             h->SetComments(0);
             h->SetDetectPreprocessor(false);
             h->SetIdentifierChars(bytes::Range(33, 255));
             // The explicit conversion gives the lambda the base return type the table's
             // std::function expects.
             return std::unique_ptr<CustomHighlighter>(std::move(h));
         }},
        {"M3Highlighter1", Make<M3Highlighter>},
        {"PasHighlighter1", Make<PasHighlighter>},
        {"VBHighlighter1", Make<VBHighlighter>},
        {"CssHighlighter1", Make<CssHighlighter>},
        {"HTMLHighlighter1", Make<HTMLHighlighter>},
        {"JScriptHighlighter1", Make<JScriptHighlighter>},
        {"PHPHighlighter1", Make<PHPHighlighter>},
        {"VBScriptHighlighter1", Make<VBScriptHighlighter>},
        {"AWKHighlighter1", Make<AWKHighlighter>},
        {"BatHighlighter1", Make<BatHighlighter>},
        {"KixHighlighter1", Make<KixHighlighter>},
        {"PerlHighlighter1", Make<PerlHighlighter>},
        {"PythonHighlighter1", Make<PythonHighlighter>},
        {"TclTkHighlighter1",
         [] {
             auto h = std::make_unique<TclTkHighlighter>();
             // The default keyword list is fetched and then passed to the highlighter explicitly,
             // as the form does.
             std::vector<std::string> words = TclTkDefaultKeyWords();
             h->SetKeyWords(words);
             return std::unique_ptr<CustomHighlighter>(std::move(h));
         }},
        {"CACHighlighter1", Make<CACHighlighter>},
        {"CacheHighlighter1", Make<CacheHighlighter>},
        {"FoxproHighlighter1", Make<FoxproHighlighter>},
        {"SQLHighlighter2", MakeSybaseSQL},
        {"ADSP21xxHighlighter1", Make<ADSP21xxHighlighter>},
        {"AsmHighlighter1", Make<AsmHighlighter>},
        {"HC11Highlighter1", Make<HC11Highlighter>},
        {"HP48Highlighter1", Make<HP48Highlighter>},  // BaseRange rsRpl, as constructed
        {"DmlHighlighter1", Make<DmlHighlighter>},
        {"ModelicaHighlighter1", Make<ModelicaHighlighter>},
        {"ModelicaHighlighter2", Make<ModelicaHighlighter>},
        {"SMLHighlighter1", Make<SMLHighlighter>},
        {"IniHighlighter1", Make<IniHighlighter>},
        {"InnoHighlighter1", Make<InnoHighlighter>},
        {"BaanHighlighter1", Make<BaanHighlighter>},
        {"GalaxyHighlighter1",
         [] {
             auto h = std::make_unique<GalaxyHighlighter>();
             std::vector<std::string> words = GalaxyDefaultKeyWords();
             h->SetKeyWords(words);
             return std::unique_ptr<CustomHighlighter>(std::move(h));
         }},
        {"ProgressHighlighter1", Make<ProgressHighlighter>},
    };
    return components;
}

}  // namespace

// Components are created in table order, so m_components keeps the main window's component order.
HighlighterSet::HighlighterSet() {
    for (const ComponentEntry& component : MainWindowComponents()) {
        // The name is copied into an owned string; the table holds only views of literals.
        m_components.push_back({std::string(component.name), component.create()});
    }
}

HighlighterSet::~HighlighterSet() = default;

// Linear exact-match search; an unknown name such as "SQLHighlighter3" gives null.
CustomHighlighter* HighlighterSet::Find(std::string_view componentName) const {
    for (const Component& component : m_components) {
        if (component.name == componentName) return component.highlighter.get();
    }
    return nullptr;
}

// Worked case: SQLHighlighter1 and SQLHighlighter2 share one language name. Walking backwards
// inserts SQLHighlighter2 first; SQLHighlighter1 then finds an equal name and is skipped. The same
// happens with ModelicaHighlighter1 and ModelicaHighlighter2.
void GetHighlighters(const HighlighterSet* owner, Catalogue* list, bool append) {
    if (owner == nullptr || list == nullptr) return;
    // With append set, the existing entries must already be sorted by CompareNames for lower_bound
    // to work. Any existing entry wins over a component with the same name, because duplicates are
    // skipped and never replaced.
    if (!append) list->clear();
    const auto& components = owner->Components();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        const std::string name = it->highlighter->LanguageName();
        // Binary search for the insertion point, so the list stays sorted after each insert.
        auto pos = std::lower_bound(list->begin(), list->end(), name, [](const CatalogueEntry& entry, const std::string& key) {
            return CompareNames(entry.name, key) < 0;
        });
        // Names that CompareNames reports as equal count as duplicates.
        if (pos != list->end() && CompareNames(pos->name, name) == 0) continue;
        list->insert(pos, {name, it->highlighter.get()});
    }
}

// Worked case: an entry with "INI Files (*.ini)|*.ini" adds "INI Files (*.ini)|*.ini|". A null
// list, or one whose entries have no filter, gives an empty string.
std::string GetHighlightersFilter(const Catalogue* list) {
    std::string filter;
    if (list == nullptr) return filter;
    for (const CatalogueEntry& entry : *list) {
        if (entry.highlighter == nullptr) continue;
        const std::string part = entry.highlighter->DefaultFilter();
        if (part.empty()) continue;
        filter += part;
        if (filter.back() != '|') filter += '|';
    }
    return filter;
}

CustomHighlighter* GetHighlighterFromFileExt(const Catalogue* list, std::string_view extension) {
    // Both the extension and the masks are lowercased, so ".ASM" matches "*.asm" and ".asm"
    // matches "*.ASM". The extension is lowercased before the null check.
    const std::string ext = AsciiLower(extension);
    if (list == nullptr || ext.empty()) return nullptr;
    for (const CatalogueEntry& entry : *list) {
        if (entry.highlighter == nullptr) continue;
        std::string masks = AsciiLower(entry.highlighter->DefaultFilter());
        const std::size_t bar = masks.find('|');
        if (bar == std::string::npos) continue;
        // Drops everything up to the first bar. Progress then keeps "*.w;*.p;*.i".
        masks.erase(0, bar + 1);
        // Only the first occurrence is tried. With ".p" in "*.w;*.p;*.i", the match is at 5 and
        // the end is 7, where masks[7] is ';', so the entry matches. With ".in" in
        // "*.prg;*.ch;*.inc", the first hit is followed by 'c', so that entry is rejected.
        const std::size_t at = masks.find(ext);
        if (at == std::string::npos) continue;
        const std::size_t end = at + ext.size();
        if (end == masks.size() || masks[end] == ';') return entry.highlighter;
    }
    return nullptr;
}

// An exact, case-sensitive comparison, unlike the CompareNames ordering used to build the list. It
// gives the first match.
const CatalogueEntry* FindLanguage(const Catalogue& list, std::string_view languageName) {
    for (const CatalogueEntry& entry : list) {
        if (entry.name == languageName) return &entry;
    }
    return nullptr;
}

}  // namespace morvel
