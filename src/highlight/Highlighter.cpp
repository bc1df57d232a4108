/*
 * Defines highlighter attributes with change notification, importing them from editor settings in
 * the registry, a listener chain, and the base highlighter that owns a name-sorted attribute list
 * and saves it to registry subkeys. A setter that really changes a value calls NotifyChange. That
 * calls the handler installed by BindAttributes, which calls AttributeChanged, which fires the
 * highlighter's listeners. Attributes must be registered before BindAttributes; changes made
 * before binding notify no one.
 */
#include "highlight/Highlighter.h"

#include <algorithm>
#include <typeinfo>
#include <string>

#include "platform/NameOrder.h"

namespace morvel {

// ---------------------------------------------------------------- HighlighterAttributes

HighlighterAttributes::HighlighterAttributes(std::string name) : m_name(std::move(name)) {}

// Each setter notifies only on a real change, so setting the same colour twice notifies once.
void HighlighterAttributes::SetBackground(Color value) {
    if (m_background != value) {
        m_background = value;
        NotifyChange();
    }
}

void HighlighterAttributes::SetForeground(Color value) {
    if (m_foreground != value) {
        m_foreground = value;
        NotifyChange();
    }
}

void HighlighterAttributes::SetStyle(FontStyles value) {
    if (m_style != value) {
        m_style = value;
        NotifyChange();
    }
}

// Resets the style to bold or nothing, then adds italic, underline and strikeout one at a time.
// Each step that changes the value notifies, so up to four notifications can fire. Worked case:
// bold and italic bits over a plain style give {bold}, then {bold, italic}, which is two
// notifications.
void HighlighterAttributes::SetStyleFromBits(int bits) {
    SetStyle((bits & fsBold) ? FontStyles(fsBold) : FontStyles());
    if (bits & fsItalic) SetStyle(m_style.With(fsItalic));
    if (bits & fsUnderline) SetStyle(m_style.With(fsUnderline));
    if (bits & fsStrikeOut) SetStyle(m_style.With(fsStrikeOut));
}

void HighlighterAttributes::SaveInitialValues() {
    m_initialBackground = m_background;
    m_initialForeground = m_foreground;
    m_initialStyle = m_style;
}

// The name is copied silently. At most one notification fires, and only when a colour or the style
// differs.
void HighlighterAttributes::Assign(const HighlighterAttributes& source) {
    if (&source == this) return;
    m_name = source.m_name;
    const bool changed =
        m_background != source.m_background || m_foreground != source.m_foreground || m_style != source.m_style;
    m_background = source.m_background;
    m_foreground = source.m_foreground;
    m_style = source.m_style;
    if (changed) NotifyChange();
}

void HighlighterAttributes::NotifyChange() {
    if (m_changeHandler) m_changeHandler(*this);
}

namespace {

// The 16-colour palette of the imported editor settings.
constexpr Color importPalette[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                     0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                     0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// A palette index as text; outside 0-15 the import fails.
Color PaletteColor(long index) {
    // Indexes outside 0 to 15 throw; ImportEditorSettings catches the error and reports false.
    if (index < 0 || index > 15) throw PlatformError("palette index out of range");
    return importPalette[index];
}

long ParseIndex(const std::string& text) {
    std::size_t used = 0;
    // std::stol throws on text that does not start with a number. The used-length check also
    // rejects trailing text, e.g. "5x" uses 1 of 2 characters.
    const long value = std::stol(text, &used);
    if (used != text.size()) throw PlatformError("not a number: " + text);
    return value;
}

// Anything other than "FALSE" (in any case) or "0" counts as true.
bool StringIsTrue(const std::string& value) { return !EqualsIgnoreCase(value, "FALSE") && value != "0"; }

}  // namespace

// Gives false when a key or value is missing, or when any exception is thrown. A failure can come
// after some setters have already run, so the change may be partial; ImportEditorAttributes
// restores that.
bool HighlighterAttributes::ImportEditorSettings(RootKey root, const std::string& settingsKey,
                                                 const std::string& attrName, bool oldFormat) {
    try {
        Registry registry(root);
        if (oldFormat) {
            if (!registry.OpenKeyReadOnly(settingsKey) || !registry.ValueExists(attrName)) return false;
            const std::string entry = registry.ReadString(attrName);
            std::string fields[7];
            // Splits on commas into seven fields. Once no comma remains, the rest of the string
            // fills that field and pos moves past the end, so later fields stay empty. Worked
            // case: "a,b" gives "a", "b" and five empty fields. Text after a seventh comma is
            // ignored.
            std::size_t pos = 0;
            for (int i = 0; i < 7; ++i) {
                const std::size_t comma = entry.find(',', pos);
                if (comma == std::string::npos) {
                    fields[i] = pos <= entry.size() ? entry.substr(pos) : std::string();
                    pos = entry.size() + 1;
                } else {
                    fields[i] = entry.substr(pos, comma - pos);
                    pos = comma + 1;
                }
            }
            // Field 4 equal to "1" selects the window default; otherwise field 6 is a palette
            // index. An empty field 6 makes stol throw, and the import fails.
            SetBackground(fields[4] == "1" ? clWindow : PaletteColor(ParseIndex(fields[6])));
            SetForeground(fields[3] == "1" ? clWindowText : PaletteColor(ParseIndex(fields[5])));
            SetStyle({});
            if (fields[2].find('B') != std::string::npos) SetStyle(m_style.With(fsBold));
            if (fields[2].find('I') != std::string::npos) SetStyle(m_style.With(fsItalic));
            if (fields[2].find('U') != std::string::npos) SetStyle(m_style.With(fsUnderline));
            return true;
        }
        // New format: one subkey per attribute. All seven values are checked before anything is
        // changed.
        if (!registry.OpenKeyReadOnly(settingsKey + "\\" + attrName)) return false;
        for (const char* name : {"Foreground Color", "Background Color", "Bold", "Italic", "Underline",
                                 "Default Foreground", "Default Background"}) {
            if (!registry.ValueExists(name)) return false;
        }
        const Color foreground = registry.ReadInteger("Foreground Color");
        const Color background = registry.ReadInteger("Background Color");
        const bool bold = StringIsTrue(registry.ReadString("Bold"));
        const bool italic = StringIsTrue(registry.ReadString("Italic"));
        const bool underline = StringIsTrue(registry.ReadString("Underline"));
        const bool defaultForeground = StringIsTrue(registry.ReadString("Default Foreground"));
        const bool defaultBackground = StringIsTrue(registry.ReadString("Default Background"));
        // The background is set before the foreground is checked, so a bad foreground index leaves
        // the background already changed.
        SetBackground(defaultBackground ? clWindow : PaletteColor(static_cast<std::int32_t>(background)));
        SetForeground(defaultForeground ? clWindowText : PaletteColor(static_cast<std::int32_t>(foreground)));
        SetStyle({});
        if (bold) SetStyle(m_style.With(fsBold));
        if (italic) SetStyle(m_style.With(fsItalic));
        if (underline) SetStyle(m_style.With(fsUnderline));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// All or nothing: every attribute's values are saved first. On the first failure, all of them are
// restored, including ones not yet imported, and false is returned. Restoring notifies for each
// value that had changed.
bool ImportEditorAttributes(const std::vector<EditorImport>& imports, RootKey root, const std::string& settingsKey,
                            bool oldFormat) {
    struct Saved {
        Color background, foreground;
        FontStyles style;
    };
    std::vector<Saved> saved;
    for (const EditorImport& import : imports) {
        saved.push_back({import.attribute->Background(), import.attribute->Foreground(), import.attribute->Style()});
    }
    for (const EditorImport& import : imports) {
        std::string element = import.element;
        // The old format stores element names with underscores for spaces.
        if (oldFormat) std::replace(element.begin(), element.end(), ' ', '_');
        if (!import.attribute->ImportEditorSettings(root, settingsKey, element, oldFormat)) {
            for (std::size_t i = 0; i < imports.size(); ++i) {
                imports[i].attribute->SetBackground(saved[i].background);
                imports[i].attribute->SetForeground(saved[i].foreground);
                imports[i].attribute->SetStyle(saved[i].style);
            }
            return false;
        }
    }
    return true;
}

// list is left untouched when the key cannot be opened.
void ListSubKeys(RootKey root, const std::string& key, std::vector<std::string>& list) {
    Registry registry(root);
    if (registry.OpenKeyReadOnly(key)) list = registry.GetKeyNames();
}

// ---------------------------------------------------------------- NotifyEventChain

void NotifyEventChain::Add(const void* receiver, std::uintptr_t tag, Handler handler) {
    // No duplicate check: adding the same receiver and tag twice fires the handler twice, and
    // Remove deletes both.
    m_entries.push_back({receiver, tag, std::move(handler)});
}

void NotifyEventChain::Remove(const void* receiver, std::uintptr_t tag) {
    std::erase_if(m_entries, [&](const Entry& e) { return e.receiver == receiver && e.tag == tag; });
}

void NotifyEventChain::Fire() {
    // A handler may remove listeners while we fire: walk a copy.
    const std::vector<Entry> entries = m_entries;
    for (const Entry& entry : entries) {
        try {
            entry.handler(m_sender);
        } catch (const std::exception& error) {
            // Without an exception handler, the error propagates and the remaining handlers do not
            // run. Exceptions not derived from std::exception are never caught here.
            if (!m_exceptionHandler) throw;
            bool doContinue = true;
            try {
                // The exception handler may clear doContinue to skip the remaining handlers.
                // Anything it throws is replaced by MethodChainError.
                m_exceptionHandler(*this, error, doContinue);
            } catch (...) {
                throw MethodChainError(
                    "NotifyEventChain.DoHandleException : MUST NOT occur any kind of exception in ExceptionHandler");
            }
            if (!doContinue) return;
        }
    }
}

// ---------------------------------------------------------------- CustomHighlighter

CustomHighlighter::CustomHighlighter() : m_listeners(*this) {}

CustomHighlighter::~CustomHighlighter() {
    // Attributes are freed last entry first, as they were owned.
    while (!m_attributes.empty()) m_attributes.pop_back();
}

int CustomHighlighter::AttributeCount() const { return static_cast<int>(m_attributes.size()); }

// An out-of-range index gives null. Indexes follow name order, not registration order.
HighlighterAttributes* CustomHighlighter::AttributeAt(int index) const {
    if (index < 0 || index >= static_cast<int>(m_attributes.size())) return nullptr;
    return m_attributes[static_cast<std::size_t>(index)].second.get();
}

// Default word characters: every byte from 33 to 255, so all except control bytes and space.
CharSet CustomHighlighter::WordChars() const {
    CharSet set;
    for (int c = 33; c <= 255; ++c) set.set(static_cast<std::size_t>(c));
    return set;
}

// Relies on NextToken advancing the cursor; otherwise the loop would not end.
void CustomHighlighter::SkipToLineEnd() {
    while (!AtLineEnd()) NextToken();
}

// Keeps m_attributes sorted by CompareNames. A name that compares equal to an existing one throws
// StringListError before anything is inserted.
HighlighterAttributes* CustomHighlighter::RegisterAttribute(std::unique_ptr<HighlighterAttributes> attribute) {
    const std::string& name = attribute->Name();
    auto it = std::lower_bound(m_attributes.begin(), m_attributes.end(), name,
                               [](const auto& entry, const std::string& key) { return CompareNames(entry.first, key) < 0; });
    if (it != m_attributes.end() && CompareNames(it->first, name) == 0) {
        throw StringListError("String list does not allow duplicates");
    }
    HighlighterAttributes* raw = attribute.get();
    m_attributes.insert(it, {name, std::move(attribute)});
    return raw;
}

// These setters run before BindAttributes installs a handler, so they notify no one.
HighlighterAttributes* CustomHighlighter::AddAttribute(const std::string& name, Color foreground, Color background,
                                                       FontStyles style) {
    auto attribute = std::make_unique<HighlighterAttributes>(name);
    attribute->SetForeground(foreground);
    attribute->SetBackground(background);
    attribute->SetStyle(style);
    return RegisterAttribute(std::move(attribute));
}

void CustomHighlighter::BindAttributes() {
    for (auto it = m_attributes.rbegin(); it != m_attributes.rend(); ++it) {
        // The handler captures this; that works because the highlighter owns the attribute.
        it->second->SetChangeHandler([this](HighlighterAttributes& sender) { AttributeChanged(sender); });
        it->second->SaveInitialValues();
    }
}

void CustomHighlighter::AttributeChanged(HighlighterAttributes&) { m_listeners.Fire(); }

// Attributes are matched by exact name; a name missing on either side is left alone. The sample
// text is copied only when both objects have the same dynamic type, e.g. two CppHighlighter
// objects but not a CppHighlighter and a JavaHighlighter.
void CustomHighlighter::Assign(const CustomHighlighter& source) {
    if (&source == this) return;
    for (int i = 0; i < AttributeCount(); ++i) {
        HighlighterAttributes* own = AttributeAt(i);
        for (int j = 0; j < source.AttributeCount(); ++j) {
            const HighlighterAttributes* theirs = source.AttributeAt(j);
            if (theirs->Name() == own->Name()) own->Assign(*theirs);
        }
    }
    if (typeid(source) == typeid(*this)) SetSampleText(source.SampleText());
}

// Each attribute is read from a subkey named after it, and a missing value leaves that property
// unchanged. A missing subkey returns false, keeping the attributes already read.
bool CustomHighlighter::ReadAttributes(Registry& registry) {
    for (int i = 0; i < AttributeCount(); ++i) {
        HighlighterAttributes* attribute = AttributeAt(i);
        const std::string path = registry.CurrentPath();
        if (!registry.OpenKeyReadOnly(attribute->Name())) return false;
        if (registry.ValueExists("Background")) attribute->SetBackground(static_cast<Color>(registry.ReadInteger("Background")));
        if (registry.ValueExists("Foreground")) attribute->SetForeground(static_cast<Color>(registry.ReadInteger("Foreground")));
        // Style is stored as bits, the form WriteAttributes writes through StyleBits.
        if (registry.ValueExists("Style")) attribute->SetStyleFromBits(registry.ReadInteger("Style"));
        // Reopens the saved path with a leading backslash to return to the parent key before the
        // next attribute.
        registry.OpenKeyReadOnly("\\" + path);
    }
    return true;
}

bool CustomHighlighter::WriteAttributes(Registry& registry) {
    for (int i = 0; i < AttributeCount(); ++i) {
        HighlighterAttributes* attribute = AttributeAt(i);
        const std::string path = registry.CurrentPath();
        // Opening with true creates the subkey when it is missing, so a write fails only when the
        // key cannot be opened or created.
        if (!registry.OpenKey(attribute->Name(), true)) return false;
        registry.WriteInteger("Background", static_cast<std::int32_t>(attribute->Background()));
        registry.WriteInteger("Foreground", static_cast<std::int32_t>(attribute->Foreground()));
        registry.WriteInteger("Style", attribute->StyleBits());
        registry.OpenKey("\\" + path, false);
    }
    return true;
}

// Opens the key read-only without creating it; a missing key gives false and nothing changes.
bool CustomHighlighter::ReadFromRegistry(RootKey root, const std::string& key) {
    Registry registry(root);
    if (!registry.OpenKeyReadOnly(key)) return false;
    return ReadAttributes(registry);
}

bool CustomHighlighter::WriteToRegistry(RootKey root, const std::string& key) {
    Registry registry(root);
    if (!registry.OpenKey(key, true)) return false;
    return WriteAttributes(registry);
}

}  // namespace morvel
