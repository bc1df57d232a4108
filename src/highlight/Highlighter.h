#pragma once
// The highlighter framework: token attributes with change notification, the listener chain, and
// CustomHighlighter, the abstract line scanner that the editor, the exporters and the print job
// drive through one scanning protocol:
//   ClearRangeState() (or SetRangeState(saved)); then per line StartLine(text, number) and,
//   while !AtLineEnd(), read TokenView()/TokenStart()/TokenAttribute()/TokenKind(), NextToken().

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Colors.h"
#include "platform/Errors.h"
#include "platform/Fonts.h"
#include "platform/Registry.h"

namespace morvel {

// Opaque state carried from one line to the next; consumers only store and compare it.
using RangeValue = std::uintptr_t;

using CharSet = std::bitset<256>;

// Standard attribute kinds, the argument of StandardAttribute.
constexpr int AttrComment = 0;
constexpr int AttrIdentifier = 1;
constexpr int AttrKeyword = 2;
constexpr int AttrString = 3;
constexpr int AttrWhitespace = 4;

// Capability bits of a highlighter.
constexpr unsigned hcUserSettings = 1;
constexpr unsigned hcRegistry = 2;

// A named colour-and-style record that tokens are drawn with.
class HighlighterAttributes {
public:
    using ChangeHandler = std::function<void(HighlighterAttributes& sender)>;

    explicit HighlighterAttributes(std::string name);
    virtual ~HighlighterAttributes() = default;
    HighlighterAttributes(const HighlighterAttributes&) = delete;
    HighlighterAttributes& operator=(const HighlighterAttributes&) = delete;

    const std::string& Name() const { return m_name; }
    Color Background() const { return m_background; }
    Color Foreground() const { return m_foreground; }
    FontStyles Style() const { return m_style; }
    int StyleBits() const { return m_style.Bits(); }

    // Each write notifies only when the value changes.
    void SetBackground(Color value);
    void SetForeground(Color value);
    void SetStyle(FontStyles value);
    // Registry form: bold first, then italic, underline and strike-out added one at a time;
    // every step that changes the style notifies. Bits above 8 are ignored.
    void SetStyleFromBits(int bits);

    Color InitialBackground() const { return m_initialBackground; }
    Color InitialForeground() const { return m_initialForeground; }
    FontStyles InitialStyle() const { return m_initialStyle; }
    // Snapshot the current values as the initial ones (done by BindAttributes).
    void SaveInitialValues();
    bool BackgroundStored() const { return m_background != m_initialBackground; }
    bool ForegroundStored() const { return m_foreground != m_initialForeground; }
    bool StyleStored() const { return m_style != m_initialStyle; }

    void SetChangeHandler(ChangeHandler handler) { m_changeHandler = std::move(handler); }

    // Copies name, colours and style; notifies once at the end if any of the three differed.
    void Assign(const HighlighterAttributes& source);

    virtual void NotifyChange();
    // Reads the colours of one element from another editor's stored highlight settings (old
    // comma-separated format or new per-element key). True only when the whole entry was read;
    // any error on the way gives false and keeps what was already written.
    virtual bool ImportEditorSettings(RootKey root, const std::string& settingsKey, const std::string& attrName,
                                      bool oldFormat);

private:
    std::string m_name;
    Color m_background = clNone;
    Color m_foreground = clNone;
    FontStyles m_style;
    Color m_initialBackground = clNone;
    Color m_initialForeground = clNone;
    FontStyles m_initialStyle;
    ChangeHandler m_changeHandler;
};

class CustomHighlighter;

class MethodChainError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

// Ordered list of change handlers, each bound to a receiver, fired with a fixed sender.
class NotifyEventChain {
public:
    using Handler = std::function<void(CustomHighlighter& sender)>;
    // Called with the chain, the error and a continue flag that starts true.
    using ExceptionHandler = std::function<void(NotifyEventChain& chain, const std::exception& error, bool& doContinue)>;

    explicit NotifyEventChain(CustomHighlighter& sender) : m_sender(sender) {}

    // A handler is identified by its receiver and a tag (for member functions: the member
    // pointer), so that the same registration can be removed later.
    void Add(const void* receiver, std::uintptr_t tag, Handler handler);
    void Remove(const void* receiver, std::uintptr_t tag);
    int Count() const { return static_cast<int>(m_entries.size()); }
    void SetExceptionHandler(ExceptionHandler handler) { m_exceptionHandler = std::move(handler); }
    void Fire();

private:
    struct Entry {
        const void* receiver;
        std::uintptr_t tag;
        Handler handler;
    };
    CustomHighlighter& m_sender;
    std::vector<Entry> m_entries;
    ExceptionHandler m_exceptionHandler;
};

// The abstract highlighter. Owns its attributes (kept in name order) and its listener chain.
class CustomHighlighter {
public:
    CustomHighlighter();
    virtual ~CustomHighlighter();
    CustomHighlighter(const CustomHighlighter&) = delete;
    CustomHighlighter& operator=(const CustomHighlighter&) = delete;

    // --- attributes
    virtual int AttributeCount() const;
    virtual HighlighterAttributes* AttributeAt(int index) const;
    virtual HighlighterAttributes* StandardAttribute(int kind) const = 0;

    // --- properties
    virtual std::string DefaultFilter() const { return m_defaultFilter; }
    virtual void SetDefaultFilter(const std::string& value) { m_defaultFilter = value; }
    virtual bool DefaultFilterStored() const { return true; }
    virtual CharSet WordChars() const;
    virtual std::string SampleText() const { return {}; }
    virtual void SetSampleText(const std::string&) {}
    virtual unsigned Capabilities() const { return hcRegistry; }
    // The language's display name; the same for every instance of a class.
    virtual std::string LanguageName() const = 0;

    // --- scanning protocol
    virtual bool AtLineEnd() const = 0;
    virtual RangeValue RangeState() const { return 0; }
    virtual void SetRangeState(RangeValue) {}
    virtual void ClearRangeState() {}
    virtual void StartLine(std::string_view line, int lineNumber) = 0;
    virtual void NextToken() = 0;
    // The current token's bytes, without copying; valid until the next StartLine.
    virtual std::string_view TokenView() const = 0;
    std::string TokenText() const { return std::string(TokenView()); }
    virtual HighlighterAttributes* TokenAttribute() const = 0;
    virtual int TokenKind() const = 0;
    virtual int TokenStart() const = 0;
    // The name of a token kind as the language calls it ("Identifier", "Key", ...).
    virtual std::string_view TokenKindName(int kind) const = 0;
    virtual bool IsKeywordText(std::string_view) const { return false; }
    void SkipToLineEnd();

    // --- user settings of another editor (optional per language)
    virtual bool ApplyUserSettings(int) { return false; }
    virtual void ListUserSettings(std::vector<std::string>& list) { list.clear(); }

    // --- persistence: one sub-key per attribute with "Background", "Foreground", "Style"
    virtual bool ReadFromRegistry(RootKey root, const std::string& key);
    virtual bool WriteToRegistry(RootKey root, const std::string& key);

    // Copies the attributes whose names match exactly (with case) and, for the same class,
    // SampleText.
    virtual void Assign(const CustomHighlighter& source);

    // --- change listeners
    template <class T>
    void AddChangeListener(T* receiver, void (T::*method)(CustomHighlighter&)) {
        m_listeners.Add(receiver, MethodTag(method), [receiver, method](CustomHighlighter& s) { (receiver->*method)(s); });
    }
    template <class T>
    void RemoveChangeListener(T* receiver, void (T::*method)(CustomHighlighter&)) {
        m_listeners.Remove(receiver, MethodTag(method));
    }
    NotifyEventChain& ChangeListeners() { return m_listeners; }
    void AttributeChanged(HighlighterAttributes& sender);

protected:
    // Adds the attribute to the sorted list and takes ownership; a second attribute whose name
    // equals one already there (case-insensitively) is refused.
    HighlighterAttributes* RegisterAttribute(std::unique_ptr<HighlighterAttributes> attribute);
    HighlighterAttributes* AddAttribute(const std::string& name, Color foreground = clNone, Color background = clNone,
                                        FontStyles style = {});
    // Hooks every attribute to AttributeChanged and snapshots its initial values.
    void BindAttributes();
    // Reading and writing of the attribute sub-keys under an already open accessor.
    bool ReadAttributes(Registry& registry);
    bool WriteAttributes(Registry& registry);

private:
    template <class M>
    static std::uintptr_t MethodTag(M method) {
        std::uintptr_t tag = 0;
        const auto* bytes = reinterpret_cast<const unsigned char*>(&method);
        for (std::size_t i = 0; i < sizeof(method); ++i) tag = tag * 131 + bytes[i];
        return tag;
    }

    std::vector<std::pair<std::string, std::unique_ptr<HighlighterAttributes>>> m_attributes;
    NotifyEventChain m_listeners;
    std::string m_defaultFilter;
};

// One attribute to import from an element of another editor's stored highlight settings.
struct EditorImport {
    HighlighterAttributes* attribute;
    std::string element;
};
// Imports the attributes in order, all or nothing: at the first element that cannot be read
// every attribute gets its colours and style back, and the result is false. With oldFormat the
// spaces of element names become underscores, as that format names its values.
bool ImportEditorAttributes(const std::vector<EditorImport>& imports, RootKey root, const std::string& settingsKey,
                            bool oldFormat);
// The sub-key names of a key (the installed versions of another editor); list is left as it
// was when the key cannot be opened.
void ListSubKeys(RootKey root, const std::string& key, std::vector<std::string>& list);

class StringListError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

}  // namespace morvel
