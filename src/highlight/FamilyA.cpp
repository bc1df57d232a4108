#include "highlight/FamilyA.h"

namespace morvel {

namespace familyA {

const CharSet& IdentChars() {
    static const CharSet chars = bytes::Set(bytes::letters + bytes::digits + "_");
    return chars;
}

KeywordIndex CaseInsensitiveIndex(std::span<const Keyword> words, unsigned lastIndex) {
    return KeywordIndex(words, lastIndex, KeywordHash::CaseInsensitive(), KeywordCompare::ByHashValue);
}

}  // namespace familyA

HighlighterAttributes* FamilyAHighlighter::StandardAttribute(int kind) const {
    switch (kind) {
        case AttrComment: return CommentAttri;
        case AttrIdentifier: return IdentifierAttri;
        case AttrKeyword: return KeyAttri;
        case AttrString: return StringAttri;
        case AttrWhitespace: return SpaceAttri;
        default: return nullptr;
    }
}

const Keyword* FamilyAHighlighter::IdentifierProc(const KeywordIndex& index) {
    const KeywordIndex::Match match = index.Lookup(m_line + m_run, m_line + m_len);
    // The hash runs over at least the byte that chose this procedure when that byte is an
    // identifier character; a member that sends other bytes here still gets a one-byte token.
    m_run += match.length > 0 ? match.length : 1;
    SkipSet(familyA::IdentChars());
    m_tokenKind = match.keyword != nullptr ? match.keyword->kind : m_kIdentifier;
    return match.keyword;
}

}  // namespace morvel
