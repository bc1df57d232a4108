#include "highlight/WebScript.h"

namespace morvel {

const CharSet& WebScriptWordChars() {
    static const CharSet chars = bytes::Set(bytes::letters + bytes::digits + "_");
    return chars;
}

namespace {
const CharSet decimalChars = bytes::Set(bytes::digits + ".Ee");
}  // namespace

WebScriptScanner::WebScriptScanner(std::span<const std::string_view> kindNames, const KeywordIndex& keywords,
                                   RangeValue blockCommentRange)
    : Scanner(kindNames, 0), m_keywords(keywords), m_blockCommentRange(blockCommentRange) {}

// Comments get italic and keywords bold; the other five attributes are created from the name
// alone.
void WebScriptScanner::AddSharedAttributes(const std::string& keyName) {
    CommentAttri = AddAttribute("Comment", clNone, clNone, fsItalic);
    IdentifierAttri = AddAttribute("Identifier");
    KeyAttri = AddAttribute(keyName, clNone, clNone, fsBold);
    NumberAttri = AddAttribute("Number");
    SpaceAttri = AddAttribute("Space");
    StringAttri = AddAttribute("String");
    SymbolAttri = AddAttribute("Symbol");
    MapKind(m_kComment, CommentAttri);
    MapKind(m_kIdentifier, IdentifierAttri);
    MapKind(m_kKey, KeyAttri);
    MapKind(m_kNumber, NumberAttri);
    MapKind(m_kSpace, SpaceAttri);
    MapKind(m_kString, StringAttri);
    MapKind(m_kSymbol, SymbolAttri);
}

// Numbers and symbols have no standard slot here, so those kinds give nullptr.
HighlighterAttributes* WebScriptScanner::StandardAttribute(int kind) const {
    switch (kind) {
        case AttrComment: return CommentAttri;
        case AttrIdentifier: return IdentifierAttri;
        case AttrKeyword: return KeyAttri;
        case AttrString: return StringAttri;
        case AttrWhitespace: return SpaceAttri;
        default: return nullptr;
    }
}

void WebScriptScanner::Scan() {
    if (m_range == m_blockCommentRange) {
        BlockCommentContinue();
    } else {
        DispatchProc();
    }
}

void WebScriptScanner::IdentProc() {
    // The cursor moves past what Lookup matched and then over any remaining word bytes, so the
    // token always ends at the end of the word. Only the keyword pointer decides between Key and
    // Identifier.
    const KeywordIndex::Match match = m_keywords.Lookup(m_line + m_run, m_line + m_len);
    m_run += match.length;
    SkipSet(WebScriptWordChars());
    m_tokenKind = match.keyword != nullptr ? m_kKey : m_kIdentifier;
}

void WebScriptScanner::DecimalProc() {
    // The digit that dispatched here is taken without a test. "1e+5" gives "1e" because '+' is not
    // in the set, while "1.5.6" stays one token.
    ++m_run;
    while (m_run < m_len && decimalChars.test(Cur())) {
        if (Cur() == '.' && Peek() == '.') break;
        ++m_run;
    }
    m_tokenKind = m_kNumber;
}

void WebScriptScanner::RepeatedQuoteStringProc() {
    const unsigned char quote = Cur();
    ++m_run;
    // For """abc""" the token is """abc" (the opening quote, the two skipped ones, then abc up to
    // the first closing quote), and the remaining "" becomes an empty string token.
    if (Cur() == quote && Peek() == quote) m_run += 2;
    while (!AtBreak() && Cur() != quote) ++m_run;
    // At a line break or a 0 byte the token ends unterminated, without taking that byte.
    if (!AtEnd() && Cur() == quote) ++m_run;
    m_tokenKind = m_kString;
}

void WebScriptScanner::BlockCommentOpen() {
    m_run += 2;  // the '*' of the opening cannot close the comment
    m_range = m_blockCommentRange;
    CommentRun();
}

void WebScriptScanner::BlockCommentContinue() {
    if (BreakProcIfAtBreak()) return;
    CommentRun();
}

void WebScriptScanner::CommentRun() {
    m_tokenKind = m_kComment;
    if (SkipPast("*/")) m_range = 0;
}

void WebScriptScanner::SymbolPair(std::string_view seconds) {
    const unsigned char next = Peek();
    // Peek answers 0 past the end of the line, so a symbol at the end stays one byte. With seconds
    // "=", "<=" is one token, while "<x" leaves x to the next token.
    m_run += next != 0 && seconds.find(static_cast<char>(next)) != std::string_view::npos ? 2 : 1;
    m_tokenKind = m_kSymbol;
}

}  // namespace morvel
