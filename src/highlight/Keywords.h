#pragma once
// The three keyword stores of the highlighters:
//  - KeywordIndex: the identifier-function table, built from a word list and indexed by an
//    additive keyword hash (a per-byte value table summed over a run of hash bytes);
//  - HashEntryList: chains of entries under a language-specific hash, ordered by length;
//  - KeywordList: a sorted list of upper-cased words (a published, replaceable property).

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "highlight/Highlighter.h"

namespace morvel {

struct Keyword {
    std::string_view word;
    int kind;
    int tag = 0;  // language-specific marker for words that do more than give a kind
};

// Per-byte values summed by the additive keyword hash, and the bytes the hash runs over.
struct KeywordHash {
    std::array<std::uint16_t, 256> values{};
    CharSet chars;

    // 'A'-'Z' 1-26, 'a'-'z' 2-27, all else 0; runs over digits, letters and '_'.
    static KeywordHash CaseSensitive();
    // Letters and '_' by their upper-case code minus 64 ('_' 31), all else 0; runs over digits,
    // letters and '_'.
    static KeywordHash CaseInsensitive();
    KeywordHash WithChars(std::string_view chars) const;
};

enum class KeywordCompare {
    Exact,       // byte for byte
    ByHashValue  // the hash values of the bytes at each position (equates case, and all digits)
};

class KeywordIndex {
public:
    struct Match {
        const Keyword* keyword;  // null when the identifier is no keyword
        int length;              // bytes the hash ran over
    };

    // lastIndex: the table's last hash value; words whose hash exceeds it cannot be stored and
    // raise an error, as do words that the same comparison cannot tell apart.
    KeywordIndex(std::span<const Keyword> words, unsigned lastIndex, const KeywordHash& hash, KeywordCompare compare);

    // Hashes the run of hash bytes at p (never past end) and looks the run up.
    Match Lookup(const char* p, const char* end) const;
    // Looks up a run whose hash the caller computed.
    const Keyword* Find(unsigned hash, const char* p, int length) const;
    unsigned Hash(const char* p, const char* end, int& length) const;
    const KeywordHash& HashRule() const { return m_hash; }

private:
    struct Bucket {
        std::vector<const Keyword*> words;
    };
    bool Equal(const Keyword& keyword, const char* p, int length) const;

    KeywordHash m_hash;
    KeywordCompare m_compare;
    std::vector<Bucket> m_buckets;
};

class KeywordError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

// One keyword of a hash chain.
struct HashEntry {
    std::unique_ptr<HashEntry> next;
    int length = 0;
    std::string keyword;
    int kind = 0;
};

// Slots of hash chains; each chain is ordered by ascending keyword length, and by order of
// addition among equal lengths.
class HashEntryList {
public:
    // Raises KeywordError "Keyword "%s" already in list" for a keyword that equals one in the
    // chain without regard to case.
    void Add(unsigned hash, std::string_view keyword, int kind);
    void Clear() { m_slots.clear(); }
    const HashEntry* Chain(unsigned hash) const { return hash < m_slots.size() ? m_slots[hash].get() : nullptr; }

    // Walks the chain at hash; compare(entryKeyword, text) decides a match between two texts of
    // equal length.
    template <class Compare>
    int Lookup(unsigned hash, std::string_view text, int defaultKind, Compare compare) const {
        for (const HashEntry* e = Chain(hash); e != nullptr; e = e->next.get()) {
            if (e->length > static_cast<int>(text.size())) break;
            if (e->length == static_cast<int>(text.size()) && compare(std::string_view(e->keyword), text)) {
                return e->kind;
            }
        }
        return defaultKind;
    }

private:
    std::vector<std::unique_ptr<HashEntry>> m_slots;
};

// Walks a keyword text: every maximal run of bytes inside chars is one keyword, handed to add;
// the byte after a keyword is skipped without inspection.
template <class Add>
void ForEachKeyword(std::string_view text, const CharSet& chars, Add add) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (!chars.test(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && chars.test(static_cast<unsigned char>(text[i]))) ++i;
        add(text.substr(start, i - start));
        ++i;
    }
}

// A sorted word list kept in name order (case-insensitive), duplicates ignored.
class KeywordList {
public:
    // Upper-cases every line of the given list in place, then takes a copy.
    void Set(std::vector<std::string>& lines);
    // Replaces the list with the lines as they stand (as stored settings give them).
    void SetRaw(const std::vector<std::string>& lines);
    // True when the upper-cased word equals one of the lines exactly.
    bool Contains(std::string_view word) const;
    const std::vector<std::string>& Words() const { return m_words; }
    // The lines joined by CR LF, the stored form.
    std::string Text() const;
    static std::vector<std::string> SplitText(std::string_view text);

private:
    void Insert(std::string word);
    std::vector<std::string> m_words;
};

// The "KeyWords" string value under a highlighter's open key. Reading replaces the list with the
// stored lines as they stand (no upper-casing) when the value exists, and leaves it alone when not.
void ReadKeyWordsValue(Registry& registry, KeywordList& list);
void WriteKeyWordsValue(Registry& registry, const KeywordList& list);

}  // namespace morvel
