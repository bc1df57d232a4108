#pragma once
// Galaxy game orders and reports: words from a replaceable keyword list, ";" comments, and
// message blocks between lines that begin with the at sign.

#include <string>
#include <vector>

#include "highlight/FamilyB.h"
#include "highlight/Keywords.h"

namespace morvel {

class GalaxyHighlighter : public FamilyBScanner {
public:
    enum class Kind { Comment, Identifier, Key, EndOfLine, Space, Message, Symbol };
    enum class Range { Normal, Message };

    GalaxyHighlighter();

    // The keyword list, sorted and upper-cased. Setting it upper-cases the given lines in place,
    // copies them and notifies the change listeners.
    const KeywordList& KeyWords() const { return m_keyWords; }
    void SetKeyWords(std::vector<std::string>& lines);
    bool IsKeywordText(std::string_view text) const override;

    // The keyword list is stored as the "KeyWords" value next to the attributes.
    bool ReadFromRegistry(RootKey root, const std::string& key) override;
    bool WriteToRegistry(RootKey root, const std::string& key) override;

    HighlighterAttributes* MessageAttri;
    HighlighterAttributes* SymbolAttri;

protected:
    void Scan() override;

private:
    static const ProcTable& Procs();
    void IdentProc();
    void CommentProc();
    void AtProc();
    void MessageProc();
    void SetKind(Kind kind) { m_tokenKind = static_cast<int>(kind); }

    KeywordList m_keyWords;
};

// The 58 words the constructor (and the main window) give the keyword list.
std::vector<std::string> GalaxyDefaultKeyWords();

}  // namespace morvel
