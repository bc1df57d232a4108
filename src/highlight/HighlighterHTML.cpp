/*
 * Tokenizes HTML one token per Scan call, picking the procedure by the current range: text,
 * comment and script ranges run their own loops, while tag ranges go through a byte table. The
 * range goes from Text to TagName on "<", to Tag after the name, to AttributeValue on "=", back to
 * Tag after a value, and to Text on ">". "<!--" and "<%" enter Comment and Asp, which last across
 * lines until their closing ">". Tag names are hashed and found in an index built once; an entity
 * met inside a text run waits in m_entity for the next call.
 */
#include "highlight/HighlighterHTML.h"

#include <array>

#include "highlight/Keywords.h"
#include "platform/NameOrder.h"

namespace morvel {

namespace {

constexpr std::array<std::string_view, 12> htmlKindNames = {"Ampersand", "Asp",   "Comment", "Identifier",
                                                            "Key",       "EndOfLine", "Space", "String",
                                                            "Symbol",    "Text",  "UndefKey", "Value"};

using Kind = HTMLHighlighter::Kind;
using Range = HTMLHighlighter::Range;

// Every tag name is indexed with this kind, and WordProc uses the lookup only as found or not
// found, setting Key or UndefKey itself.
constexpr int key = static_cast<int>(Kind::Key);

// The opening forms, then the closing forms.
constexpr std::string_view htmlTagNames[] = {
    "A", "B", "DD", "I", "H1", "H2", "H3", "H4", "H5", "H6", "DL", "P", "KBD", "Q", "BIG", "EM", "HEAD", "S",
    "BR", "DEL", "LI", "U", "ABBR", "DFN", "DT", "TD", "AREA", "HR", "BASE", "CODE", "OL", "TH", "EMBED",
    "IMG", "COL", "MAP", "DIR", "LABEL", "UL", "DIV", "CITE", "THEAD", "TR", "META", "PRE", "TABLE", "TT",
    "var", "INS", "SUB", "FRAME", "WBR", "BODY", "LINK", "LEGend", "BLINK", "NOBR", "PARAM", "SAMP", "SPAN",
    "FORM", "IFRAME", "HTML", "MENU", "XMP", "FONT", "object", "SUP", "SMALL", "NOEMBED", "LAYER", "SPACER",
    "SELECT", "CENTER", "TBODY", "TITLE", "KEYGEN", "ADDRESS", "APPLET", "ILAYER", "NEXTID", "TFOOT",
    "CAPTION", "FIELDSET", "INPUT", "MARQUEE", "STYLE", "BASEFONT", "BGSOUND", "STRIKE", "COMMENT",
    "ISINDEX", "SCRIPT", "SERVER", "FRAMESET", "ACRONYM", "OPTION", "LISTING", "NOLAYER", "NOFRAMES",
    "BUTTON", "STRONG", "TEXTAREA", "MULTICOL", "COLGROUP", "NOSCRIPT", "BLOCKQUOTE", "PLAINTEXT",
    "!DOCTYPE", "/A", "/B", "/DD", "/I", "/H1", "/H2", "/H3", "/H4", "/H5", "/H6", "/DL", "/P", "/KBD", "/Q",
    "/BIG", "/EM", "/HEAD", "/S", "/DEL", "/LI", "/U", "/ABBR", "/DFN", "/DT", "/TD", "/CODE", "/OL", "/TH",
    "/EMBED", "/MAP", "/DIR", "/LABEL", "/UL", "/DIV", "/CITE", "/THEAD", "/TR", "/PRE", "/TABLE", "/TT",
    "/var", "/INS", "/SUB", "/BODY", "/LEGend", "/BLINK", "/NOBR", "/SAMP", "/SPAN", "/FORM", "/IFRAME",
    "/HTML", "/MENU", "/XMP", "/FONT", "/object", "/SUP", "/SMALL", "/NOEMBED", "/LAYER", "/SELECT",
    "/CENTER", "/TBODY", "/TITLE", "/ADDRESS", "/APPLET", "/ILAYER", "/TFOOT", "/CAPTION", "/FIELDSET",
    "/MARQUEE", "/STYLE", "/STRIKE", "/COMMENT", "/SCRIPT", "/FRAMESET", "/SERVER", "/ACRONYM", "/OPTION",
    "/LISTING", "/NOLAYER", "/NOFRAMES", "/BUTTON", "/STRONG", "/TEXTAREA", "/MULTICOL", "/COLGROUP",
    "/NOSCRIPT", "/BLOCKQUOTE",
};
static_assert(std::size(htmlTagNames) == 109 + 89);

// Searched first to last; "&divide" without its semicolon and "&ldots;" as they stand.
constexpr std::string_view htmlEntities[] = {
    "&amp;", "&lt;", "&gt;", "&quot;", "&trade;", "&nbsp;", "&copy;", "&reg;", "&Agrave;", "&Aacute;",
    "&Acirc;", "&Atilde;", "&Auml;", "&Aring;", "&AElig;", "&Ccedil;", "&Egrave;", "&Eacute;", "&Ecirc;",
    "&Euml;", "&Igrave;", "&Iacute;", "&Icirc;", "&Iuml;", "&ETH;", "&Ntilde;", "&Ograve;", "&Oacute;",
    "&Ocirc;", "&Otilde;", "&Ouml;", "&Oslash;", "&Ugrave;", "&Uacute;", "&Ucirc;", "&Uuml;", "&Yacute;",
    "&THORN;", "&szlig;", "&agrave;", "&aacute;", "&acirc;", "&atilde;", "&auml;", "&aring;", "&aelig;",
    "&ccedil;", "&egrave;", "&eacute;", "&ecirc;", "&euml;", "&igrave;", "&iacute;", "&icirc;", "&iuml;",
    "&eth;", "&ntilde;", "&ograve;", "&oacute;", "&ocirc;", "&otilde;", "&ouml;", "&oslash;", "&ugrave;",
    "&uacute;", "&ucirc;", "&uuml;", "&yacute;", "&thorn;", "&yuml;", "&iexcl;", "&cent;", "&pound;",
    "&curren;", "&yen;", "&brvbar;", "&sect;", "&uml;", "&ordf;", "&laquo;", "&shy;", "&macr;", "&deg;",
    "&plusmn;", "&sup2;", "&sup3;", "&acute;", "&micro;", "&middot;", "&cedil;", "&sup1;", "&ordm;",
    "&raquo;", "&frac14;", "&frac12;", "&frac34;", "&iquest;", "&times;", "&divide", "&euro;", "&#9;",
    "&#127;", "&#128;", "&#129;", "&#130;", "&#131;", "&#132;", "&ldots;", "&#134;", "&#135;", "&#136;",
    "&#137;", "&#138;", "&#139;", "&#140;", "&#141;", "&#142;", "&#143;", "&#144;", "&#152;", "&#153;",
    "&#154;", "&#155;", "&#156;", "&#157;", "&#158;", "&#159;", "&#161;", "&#162;", "&#163;", "&#164;",
    "&#165;", "&#166;", "&#167;", "&#168;", "&#170;", "&#175;", "&#176;", "&#177;", "&#178;", "&#180;",
    "&#181;", "&#183;", "&#184;", "&#185;", "&#186;", "&#188;", "&#189;", "&#190;", "&#191;", "&#215;",
};
// Fixes the table at 151 entries. Because EntityAt ignores case, the text "&agrave;" stops at
// "&Agrave;", which comes first; both have the same length, and callers read only the length from
// the index they get.
static_assert(std::size(htmlEntities) == 151);

// Upper bound on tag-name hashes passed to the index; WordProc reports any larger sum as
// Identifier without a lookup. With TagHash's values, "/BLOCKQUOTE" sums to 122 + 121 = 243, right
// at the bound, so it is still looked up.
constexpr unsigned lastHash = 243;

// "!" 123, "/" 122, letters by their upper-case code minus 64. The digits after the letters
// add their numeric value to the hash; in comparisons they count 0 like every other byte, which
// for this word list gives the same matches as comparing them by value.
KeywordHash TagHash() {
    KeywordHash hash;
    // Both cases map to the same value, so "br" and "BR" sum alike; "H1" sums to 8 + 1 = 9.
    for (int c = 'A'; c <= 'Z'; ++c) {
        hash.values[c] = static_cast<std::uint16_t>(c - 64);
        hash.values[c + 32] = static_cast<std::uint16_t>(c - 64);
    }
    hash.values['!'] = 123;
    hash.values['/'] = 122;
    for (int c = '0'; c <= '9'; ++c) hash.values[c] = static_cast<std::uint16_t>(c - '0');
    hash.chars = bytes::Set(bytes::letters + bytes::digits + "!/");
    return hash;
}

const KeywordIndex& TagIndex() {
    static const std::vector<Keyword> words = [] {
        std::vector<Keyword> list;
        for (std::string_view name : htmlTagNames) list.push_back({name, key});
        return list;
    }();
    static const KeywordIndex index(words, lastHash, TagHash(), KeywordCompare::ByHashValue);
    return index;
}

// WordProc skips tagLetters and then digitSet, so "H1" is one name, while in "1H" only "1" is the
// name and "H" becomes the next token.
const CharSet tagLetters = bytes::Set(bytes::letters + "!/");
const CharSet digitSet = bytes::Set(bytes::digits);
const CharSet wordChars = bytes::Set(bytes::letters + bytes::digits);

}  // namespace

// Gives one procedure per leading byte for the byte dispatch; bytes 10 and 13 are the only values
// from 0 to 255 with no entry in this table.
const ProcTable& HTMLHighlighter::Procs() {
    static const ProcTable table = [] {
        ProcTable t = ProcTable::For<HTMLHighlighter>({
            {bytes::Range(33, 255), &HTMLHighlighter::WordProc},
            {bytes::Range(1, 9) + "\x0b\x0c" + bytes::Range(14, 32), &HTMLHighlighter::HtmlSpaceProc},
            // A 0 byte inside the line is a control byte like the others, not the line's end.
            {std::string(1, '\0'), &HTMLHighlighter::HtmlSpaceProc},
            {"\"", &HTMLHighlighter::QuoteProc},
            {"&", &HTMLHighlighter::AmpersandProc},
            {"<", &HTMLHighlighter::TagOpenProc},
            {"=", &HTMLHighlighter::EqualProc},
            {">", &HTMLHighlighter::TagCloseProc},
        });
        return t;
    }();
    return table;
}

HTMLHighlighter::HTMLHighlighter() : Scanner(htmlKindNames, static_cast<RangeValue>(Range::Text)) {
    ASPAttri = AddAttribute("Asp", Color(0x000000), Color(0x00FFFF));
    CommentAttri = AddAttribute("Comment");
    IdentifierAttri = AddAttribute("Identifier", clNone, clNone, fsBold);
    KeyAttri = AddAttribute("Reserved word", Color(0xFF0080), clNone, fsBold);
    SpaceAttri = AddAttribute("Space");
    SymbolAttri = AddAttribute("Symbol", clNone, clNone, fsBold);
    TextAttri = AddAttribute("Text");
    UndefKeyAttri = AddAttribute("Unknown word", Color(0x0000FF), clNone, fsBold);
    ValueAttri = AddAttribute("Value", Color(0xFF8000));
    AndAttri = AddAttribute("Escape ampersand", Color(0x00FF00), clNone, fsBold);
    // All attributes are added before BindAttributes and kinds are mapped after it; String and
    // Value share ValueAttri, and EndOfLine gets no mapping here.
    BindAttributes();
    MapKind(static_cast<int>(Kind::Ampersand), AndAttri);
    MapKind(static_cast<int>(Kind::Asp), ASPAttri);
    MapKind(static_cast<int>(Kind::Comment), CommentAttri);
    MapKind(static_cast<int>(Kind::Identifier), IdentifierAttri);
    MapKind(static_cast<int>(Kind::Key), KeyAttri);
    MapKind(static_cast<int>(Kind::Space), SpaceAttri);
    MapKind(static_cast<int>(Kind::String), ValueAttri);
    MapKind(static_cast<int>(Kind::Symbol), SymbolAttri);
    MapKind(static_cast<int>(Kind::Text), TextAttri);
    MapKind(static_cast<int>(Kind::UndefKey), UndefKeyAttri);
    MapKind(static_cast<int>(Kind::Value), ValueAttri);
    UseProcs(Procs());
    TagIndex();
    SetDefaultFilter("HTML Document (*.htm,*.html)|*.htm;*.html");
}

HighlighterAttributes* HTMLHighlighter::StandardAttribute(int kind) const {
    switch (kind) {
        case AttrComment: return CommentAttri;
        case AttrIdentifier: return IdentifierAttri;
        case AttrKeyword: return KeyAttri;
        case AttrWhitespace: return SpaceAttri;
        default: return nullptr;
    }
}

CharSet HTMLHighlighter::WordChars() const { return wordChars; }

void HTMLHighlighter::StartLine(std::string_view line, int lineNumber) {
    m_entity = -1;
    Scanner::StartLine(line, lineNumber);
}

void HTMLHighlighter::Scan() {
    // Text, Comment and Asp read several bytes per token in loops of their own. TagName, Tag,
    // AttributeValue and Entity go through the byte table, which is how the Entity range brings
    // the "&" byte to AmpersandProc.
    switch (RangeAs<Range>()) {
        case Range::Asp: AspProc(); break;
        case Range::Comment: CommentProc(); break;
        case Range::Text: TextProc(); break;
        default: DispatchProc(); break;
    }
}

int HTMLHighlighter::EntityAt(int pos) const {
    // The view runs from pos to the line's end, so an entity cut short by the line's end does not
    // match; the comparison ignores case and returns the first entry that fits.
    const std::string_view rest(m_line + pos, static_cast<std::size_t>(m_len - pos));
    for (std::size_t i = 0; i < std::size(htmlEntities); ++i) {
        const std::string_view entity = htmlEntities[i];
        if (rest.size() >= entity.size() && EqualsIgnoreCase(rest.substr(0, entity.size()), entity)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A tab always starts a new token: after the first byte the run takes the bytes below 33 but
// 0, tab, LF and CR.
void HTMLHighlighter::HtmlSpaceProc() {
    ++m_run;
    while (m_run < m_len) {
        const unsigned char c = Cur();
        if (c > 32 || c == 0 || c == '\t' || c == '\n' || c == '\r') break;
        ++m_run;
    }
    SetKind(Kind::Space);
}

void HTMLHighlighter::QuoteProc() {
    // Only a quote right after "=" is an attribute value, and it ends the value state at once by
    // returning to Tag. A quote anywhere else that reaches this procedure, e.g. in <a "x">, is
    // reported as String, which is drawn with the same attribute as Value.
    if (RangeAs<Range>() == Range::AttributeValue) {
        SetKind(Kind::Value);
        SetRange(Range::Tag);
    } else {
        SetKind(Kind::String);
    }
    QuotedRun('"', 0);
}

void HTMLHighlighter::AmpersandProc() {
    // TextProc has already matched this entity, so its length comes from the table without a
    // second search; back in Text, the rest of the line is read as text again.
    if (m_entity >= 0) {
        m_run += static_cast<int>(htmlEntities[static_cast<std::size_t>(m_entity)].size());
        m_entity = -1;
        SetRange(Range::Text);
        SetKind(Kind::Ampersand);
        return;
    }
    // An "&" inside a tag turns the rest of the line into text. The "&" is scanned as text (or
    // as the entity it begins) in this same token, so the token is never empty, and a line
    // that starts with it inside a tag spanning lines does not end before it has begun.
    SetRange(Range::Text);
    TextProc();
}

void HTMLHighlighter::TagOpenProc() {
    // The tests run in this order: "<!--" takes four bytes, "<%" takes two, and anything else
    // takes only the "<", leaving the next token to read the name. "<!DOCTYPE" is no comment, so
    // "!DOCTYPE" is read as a tag name and found in the list.
    if (Peek(1) == '!' && Peek(2) == '-' && Peek(3) == '-') {
        m_run += 4;
        SetKind(Kind::Comment);
        SetRange(Range::Comment);
    } else if (Peek(1) == '%') {
        m_run += 2;
        SetKind(Kind::Asp);
        SetRange(Range::Asp);
    } else {
        ++m_run;
        SetKind(Kind::Symbol);
        SetRange(Range::TagName);
    }
}

void HTMLHighlighter::EqualProc() {
    ++m_run;
    SetKind(Kind::Symbol);
    SetRange(Range::AttributeValue);
}

void HTMLHighlighter::TagCloseProc() {
    // A ">" ends the tag from any tag range, even straight after "=", so <a href=> leaves no value
    // pending.
    ++m_run;
    SetKind(Kind::Symbol);
    SetRange(Range::Text);
}

void HTMLHighlighter::WordProc() {
    const Range range = RangeAs<Range>();
    if (range == Range::TagName) {
        SetRange(Range::Tag);
        // The tag name: a run of "!", "/" and letters, then a run of digits.
        const int start = m_run;
        SkipSet(tagLetters);
        SkipSet(digitSet);
        const int length = m_run - start;
        if (length > 0) {
            unsigned hash = 0;
            // Uses the index's own hash rule, so the sum matches the way the names were indexed;
            // e.g. "/P" gives 122 + 16 = 138.
            for (int i = start; i < m_run; ++i) hash += TagIndex().HashRule().values[ByteAt(i)];
            // E.g. "/XXXXXXXXXX" sums to 122 + 10 × 24 = 362, so it is drawn as an Identifier, not
            // as UndefKey.
            if (hash > lastHash) {
                SetKind(Kind::Identifier);
            } else {
                SetKind(TagIndex().Find(hash, m_line + start, length) != nullptr ? Kind::Key : Kind::UndefKey);
            }
            return;
        }
        // A name that starts with another byte has no tag-name token: the word is read as an
        // attribute name instead, so that no token is empty.
    } else if (range == Range::AttributeValue) {
        // An unquoted value takes its first byte, then everything up to a space, a control byte or
        // ">". Unlike an attribute name it may hold "=" and quotes, so in width=a"b the whole a"b
        // is the value.
        SetRange(Range::Tag);
        ++m_run;
        while (m_run < m_len && Cur() > 32 && Cur() != '>') ++m_run;
        SetKind(Kind::Value);
        return;
    }
    // Reached for attribute names and for names after "<" that begin with no letter, "!", "/" or
    // digit. The first byte is always taken, so a lone "_" still makes a one-byte Identifier.
    ++m_run;
    while (m_run < m_len && Cur() > 32 && Cur() != '"' && Cur() != '=' && Cur() != '>') ++m_run;
    SetKind(Kind::Identifier);
}

void HTMLHighlighter::TextProc() {
    // At the line's end, on a control byte or on "<", the byte table decides instead: "<" reaches
    // TagOpenProc, and a control byte reaches HtmlSpaceProc, which leaves the range at Text.
    if (AtEnd() || Cur() < 32 || Cur() == '<') {
        DispatchProc();
        return;
    }
    if (Cur() == '&') {
        // An entity at the start of a text run is scanned at once rather than after an empty
        // text token.
        const int entity = EntityAt(m_run);
        if (entity >= 0) {
            m_run += static_cast<int>(htmlEntities[static_cast<std::size_t>(entity)].size());
            SetKind(Kind::Ampersand);
            return;
        }
    }
    SetKind(Kind::Text);
    ++m_run;
    while (m_run < m_len) {
        const unsigned char c = Cur();
        if (c < 32 || c == '<') break;
        // An entity ends the text run before its "&" and is only recorded, so that the Entity
        // range sends the next call through the byte table to AmpersandProc. E.g. "a&amp;b" gives
        // "a" as Text, "&amp;" as Ampersand, then "b" as Text. An "&" that starts no entity stays
        // part of the text.
        if (c == '&') {
            const int entity = EntityAt(m_run);
            if (entity >= 0) {
                m_entity = entity;
                SetRange(Range::Entity);
                break;
            }
        }
        ++m_run;
    }
}

template <class Closes>
void HTMLHighlighter::BlockRun(Kind kind, Closes closes) {
    // At a break the range is left as it is, so an unclosed comment or script block resumes on the
    // next line through Scan.
    if (BreakProcIfAtBreak()) return;
    SetKind(kind);
    while (m_run < m_len && !IsBreakByte(Cur())) {
        if (Cur() == '>' && closes(m_run)) {
            ++m_run;
            SetRange(Range::Text);
            return;
        }
        ++m_run;
    }
}

void HTMLHighlighter::AspProc() {
    // Right after "<%", a ">" already closes the block, because the "%" before it is the opening
    // one, so "<%>" is a complete block.
    BlockRun(Kind::Asp, [this](int pos) { return ByteAt(pos - 1) == '%'; });
}

// The two dashes before the ">" may be those of the opening "<!--".
void HTMLHighlighter::CommentProc() {
    BlockRun(Kind::Comment, [this](int pos) { return ByteAt(pos - 1) == '-' && ByteAt(pos - 2) == '-'; });
}

}  // namespace morvel
