/*
 * Provides the keyword stores the highlighters use. KeywordIndex buckets words by an additive hash
 * of their leading run bytes and checks a bucket's candidates either byte for byte or by per-byte
 * hash value. HashEntryList keeps per-hash chains ordered by length and rejects case-insensitive
 * duplicates. KeywordList keeps words sorted by CompareNames for binary search and converts to and
 * from the CR LF text stored as "KeyWords".
 */
#include "highlight/Keywords.h"

#include <algorithm>

#include "highlight/Scanner.h"
#include "platform/NameOrder.h"

namespace morvel {

KeywordHash KeywordHash::CaseSensitive() {
    KeywordHash hash;
    // 'A' is 65-64=1 up to 'Z' 26; 'a' is 97-95=2 up to 'z' 27, so 'a' and 'B' share a value;
    // digits stay 0 but still lengthen the run.
    for (int c = 'A'; c <= 'Z'; ++c) hash.values[c] = static_cast<std::uint16_t>(c - 64);
    for (int c = 'a'; c <= 'z'; ++c) hash.values[c] = static_cast<std::uint16_t>(c - 95);
    hash.chars = bytes::Set(bytes::letters + bytes::digits + "_");
    return hash;
}

KeywordHash KeywordHash::CaseInsensitive() {
    KeywordHash hash;
    for (int c = 'A'; c <= 'Z'; ++c) hash.values[c] = static_cast<std::uint16_t>(c - 64);
    // 'a' is 97-32-64=1, the same as 'A', so "abs" and "ABS" both hash to 1+2+19=22; '_' is
    // 95-64=31.
    for (int c = 'a'; c <= 'z'; ++c) hash.values[c] = static_cast<std::uint16_t>(c - 32 - 64);
    hash.values['_'] = '_' - 64;
    hash.chars = bytes::Set(bytes::letters + bytes::digits + "_");
    return hash;
}

KeywordHash KeywordHash::WithChars(std::string_view chars) const {
    KeywordHash copy = *this;
    // Only the run bytes change; the value table is kept.
    copy.chars = bytes::Set(chars);
    return copy;
}

KeywordIndex::KeywordIndex(std::span<const Keyword> words, unsigned lastIndex, const KeywordHash& hash,
                           KeywordCompare compare)
    : m_hash(hash), m_compare(compare), m_buckets(lastIndex + 1) {
    for (const Keyword& keyword : words) {
        int length = 0;
        const char* begin = keyword.word.data();
        const unsigned value = Hash(begin, begin + keyword.word.size(), length);
        // A word with a byte outside the run bytes stops the hash early and fails the length test,
        // as does a word whose sum exceeds the table.
        if (length != static_cast<int>(keyword.word.size()) || value > lastIndex) {
            throw KeywordError("Keyword \"" + std::string(keyword.word) + "\" does not fit the keyword table");
        }
        // Duplicates are judged by the comparison lookups use, so under ByHashValue "Dim" and
        // "DIM" clash, and so do words that differ only in digits.
        for (const Keyword* other : m_buckets[value].words) {
            if (Equal(*other, begin, length)) {
                throw KeywordError("Keyword \"" + std::string(keyword.word) + "\" already in list");
            }
        }
        // Stores a pointer into words, so the array behind the span must outlive the index.
        m_buckets[value].words.push_back(&keyword);
    }
}

unsigned KeywordIndex::Hash(const char* p, const char* end, int& length) const {
    unsigned hash = 0;
    const char* q = p;
    // Sums values over the maximal run of run bytes starting at p; an empty run gives hash 0 and
    // length 0.
    while (q < end && m_hash.chars[static_cast<unsigned char>(*q)]) {
        hash += m_hash.values[static_cast<unsigned char>(*q)];
        ++q;
    }
    length = static_cast<int>(q - p);
    return hash;
}

bool KeywordIndex::Equal(const Keyword& keyword, const char* p, int length) const {
    // Texts of different lengths never match, in either mode.
    if (static_cast<int>(keyword.word.size()) != length) return false;
    if (m_compare == KeywordCompare::Exact) return std::equal(p, p + length, keyword.word.data());
    for (int i = 0; i < length; ++i) {
        if (m_hash.values[static_cast<unsigned char>(p[i])] !=
            m_hash.values[static_cast<unsigned char>(keyword.word[static_cast<std::size_t>(i)])]) {
            return false;
        }
    }
    return true;
}

const Keyword* KeywordIndex::Find(unsigned hash, const char* p, int length) const {
    // A hash beyond the last bucket cannot be a keyword, and the check keeps the index inside
    // m_buckets.
    if (hash >= m_buckets.size()) return nullptr;
    for (const Keyword* keyword : m_buckets[hash].words) {
        // Buckets are searched in the order words were added, and the first match wins.
        if (Equal(*keyword, p, length)) return keyword;
    }
    return nullptr;
}

KeywordIndex::Match KeywordIndex::Lookup(const char* p, const char* end) const {
    int length = 0;
    const unsigned hash = Hash(p, end, length);
    // The length comes back even without a match, so the caller knows how far the identifier runs.
    return {Find(hash, p, length), length};
}

// ---------------------------------------------------------------- HashEntryList

void HashEntryList::Add(unsigned hash, std::string_view keyword, int kind) {
    auto entry = std::make_unique<HashEntry>();
    entry->length = static_cast<int>(keyword.size());
    entry->keyword = std::string(keyword);
    entry->kind = kind;
    // Slots grow on demand up to this hash, and new slots start empty.
    if (hash >= m_slots.size()) m_slots.resize(hash + 1);
    std::unique_ptr<HashEntry>* link = &m_slots[hash];
    while (*link) {
        HashEntry& current = **link;
        if (EqualsIgnoreCase(current.keyword, keyword)) {
            throw KeywordError("Keyword \"" + current.keyword + "\" already in list");
        }
        // The strict comparison places the new entry after every entry of its own length, keeping
        // addition order, and before the first longer one: lengths 2,4,4 plus a 3 give 2,3,4,4.
        if (entry->length < current.length) break;
        link = &current.next;
    }
    // The entry is linked in only after the walk, so a thrown duplicate leaves the chain as it
    // was.
    entry->next = std::move(*link);
    *link = std::move(entry);
}

// ---------------------------------------------------------------- KeywordList

void KeywordList::Insert(std::string word) {
    auto it = std::lower_bound(m_words.begin(), m_words.end(), word,
                               [](const std::string& a, const std::string& b) { return CompareNames(a, b) < 0; });
    // A word that CompareNames ranks equal to the one already at its place is dropped, so the
    // first such word stays and m_words remains sorted.
    if (it != m_words.end() && CompareNames(*it, word) == 0) return;
    m_words.insert(it, std::move(word));
}

void KeywordList::Set(std::vector<std::string>& lines) {
    // Edits the caller's lines, which is why the parameter is a non-const reference.
    for (std::string& line : lines) line = AsciiUpper(line);
    SetRaw(lines);
}

void KeywordList::SetRaw(const std::vector<std::string>& lines) {
    m_words.clear();
    // Each insert keeps the sort order, so the input order does not matter; empty input gives an
    // empty list.
    for (const std::string& line : lines) Insert(line);
}

bool KeywordList::Contains(std::string_view word) const {
    const std::string upper = AsciiUpper(word);
    auto it = std::lower_bound(m_words.begin(), m_words.end(), upper,
                               [](const std::string& a, const std::string& b) { return CompareNames(a, b) < 0; });
    // Names that compare equal without regard to hyphens or case sit together; one must match exactly.
    for (; it != m_words.end() && CompareNames(*it, upper) == 0; ++it) {
        // Only an exact match with the upper-cased word counts.
        if (*it == upper) return true;
    }
    return false;
}

std::string KeywordList::Text() const {
    std::string text;
    for (const std::string& word : m_words) {
        text += word;
        // The last word is also followed by CR LF; an empty list gives an empty string.
        text += "\r\n";
    }
    return text;
}

std::vector<std::string> KeywordList::SplitText(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        // CR LF counts as one break, so "A\r\nB\r\n" splits into "A" and "B" with no empty last
        // line, while "A\n\nB" keeps an empty middle line.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return lines;
}

void ReadKeyWordsValue(Registry& registry, KeywordList& list) {
    // When the value is absent the list is left as it was.
    if (registry.ValueExists("KeyWords")) list.SetRaw(KeywordList::SplitText(registry.ReadString("KeyWords")));
}

void WriteKeyWordsValue(Registry& registry, const KeywordList& list) { registry.WriteString("KeyWords", list.Text()); }

}  // namespace morvel
