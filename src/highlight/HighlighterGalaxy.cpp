/*
 * Colours Galaxy order and report files. The keyword list starts from a built-in comma-separated
 * string, can be replaced through SetKeyWords, and is stored with the attributes in the registry.
 * Scan sends each token through MessageProc while the range is Message and through the proc table
 * otherwise. AtProc enters that range at an at sign that starts a line, and MessageProc leaves it
 * at the next such at sign, so a message block spans the lines between.
 */
#include "highlight/HighlighterGalaxy.h"

#include <array>

namespace morvel {

namespace {

constexpr std::array<std::string_view, 7> galaxyKindNames = {"Comment", "Identifier", "Key", "EndOfLine",
                                                             "Space", "Message", "Symbol"};

using Kind = GalaxyHighlighter::Kind;
using Range = GalaxyHighlighter::Range;

constexpr std::string_view defaultKeyWords =
    "#END,#GALAXY,A,ANONYMOUS,AUTOUNLOAD,B,BATTLEPROTOCOL,C,CAP,CARGO,COL,COMPRESS,D,DRIVE,E,EMP,F,FLEET,"
    "FLEETTABLES,G,GALAXYTV,GPLUS,GROUPFORECAST,H,I,J,L,M,MACHINEREPORT,MAT,N,NAMECASE,NO,O,OPTIONS,P,"
    "PLANETFORECAST,PRODTABLE,PRODUCE,Q,R,ROUTESFORECAST,S,SEND,SHIELDS,SHIPTYPEFORECAST,SORTGROUPS,T,TWOCOL,U,"
    "UNDERSCORES,V,W,WAR,WEAPONS,X,Y,Z";

// The hash sign counts as a word byte, so #GALAXY and #END are whole words that can match the
// list.
const CharSet identChars = bytes::Set("#" + bytes::digits + bytes::upper + "_" + bytes::lower);

}  // namespace

// Splits at each comma: start moves one past the comma, and after the last word it passes the
// string's size, ending the loop. For A,B: A is taken and start becomes 2, then no comma is found
// and B runs to the end.
std::vector<std::string> GalaxyDefaultKeyWords() {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start <= defaultKeyWords.size()) {
        std::size_t end = defaultKeyWords.find(',', start);
        if (end == std::string_view::npos) end = defaultKeyWords.size();
        words.emplace_back(defaultKeyWords.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

const ProcTable& GalaxyHighlighter::Procs() {
    // Every byte without a rule of its own is one Symbol byte (a 0 byte inside the line too).
    static const ProcTable table = ProcTable::For<GalaxyHighlighter>({
        {std::string(1, '\0') + bytes::Range(33, 255), &GalaxyHighlighter::SymbolProc},
        {"#_" + bytes::letters, &GalaxyHighlighter::IdentProc},
        {";", &GalaxyHighlighter::CommentProc},
        {"@", &GalaxyHighlighter::AtProc},
    });
    return table;
}

GalaxyHighlighter::GalaxyHighlighter() : FamilyBScanner(FamilyBMember::Galaxy, galaxyKindNames) {
    CommentAttri = AddAttribute("Comment", clNone, clNone, fsItalic);
    IdentifierAttri = AddAttribute("Identifier");
    KeyAttri = AddAttribute("Reserved word", clNone, clNone, fsBold);
    SpaceAttri = AddAttribute("Space");
    MessageAttri = AddAttribute("Message");
    SymbolAttri = AddAttribute("Symbol");
    BindAttributes();
    MapKind(static_cast<int>(Kind::Comment), CommentAttri);
    MapKind(static_cast<int>(Kind::Identifier), IdentifierAttri);
    MapKind(static_cast<int>(Kind::Key), KeyAttri);
    MapKind(static_cast<int>(Kind::Space), SpaceAttri);
    MapKind(static_cast<int>(Kind::Message), MessageAttri);
    MapKind(static_cast<int>(Kind::Symbol), SymbolAttri);
    UseProcs(Procs());
    // Set upper-cases its argument in place, so the defaults go through a local non-const vector.
    std::vector<std::string> words = GalaxyDefaultKeyWords();
    m_keyWords.Set(words);
    LoadDefaultFilter();
}

void GalaxyHighlighter::SetKeyWords(std::vector<std::string>& lines) {
    m_keyWords.Set(lines);
    ChangeListeners().Fire();
}

bool GalaxyHighlighter::IsKeywordText(std::string_view text) const { return m_keyWords.Contains(text); }

// Fails only when the key cannot be opened; the keyword list is read before the attributes, and
// the result comes from the attributes alone.
bool GalaxyHighlighter::ReadFromRegistry(RootKey root, const std::string& key) {
    Registry registry(root);
    if (!registry.OpenKeyReadOnly(key)) return false;
    ReadKeyWordsValue(registry, m_keyWords);
    return ReadAttributes(registry);
}

// Writes the keyword list before the attributes; the result comes from the attributes alone.
bool GalaxyHighlighter::WriteToRegistry(RootKey root, const std::string& key) {
    Registry registry(root);
    if (!registry.OpenKey(key, true)) return false;
    WriteKeyWordsValue(registry, m_keyWords);
    return WriteAttributes(registry);
}

void GalaxyHighlighter::Scan() {
    if (RangeAs<Range>() == Range::Message) {
        MessageProc();
    } else {
        DispatchProc();
    }
}

// The word runs over identChars, digits included, so R2 is one word, and the keyword test uses the
// whole run.
void GalaxyHighlighter::IdentProc() {
    const int start = m_run;
    SkipSet(identChars);
    SetKind(IsKeywordText(std::string_view(m_line + start, static_cast<std::size_t>(m_run - start))) ? Kind::Key
                                                                                                    : Kind::Identifier);
}

void GalaxyHighlighter::CommentProc() {
    SetRange(Range::Normal);
    ToLineEndToken(static_cast<int>(Kind::Comment));
}

void GalaxyHighlighter::AtProc() {
    // At the start of a line the token before is the previous line's end, so the at sign opens a
    // message; elsewhere it takes the kind of the token before it, which m_tokenKind still holds.
    ++m_run;
    if (m_tokenPos == 0) {
        SetKind(Kind::Message);
        SetRange(Range::Message);
    }
}

// A break at the current position is handled first. At the start of a line an at sign closes the
// block as a one-byte message token, and the rest of that line is scanned with the normal table;
// anywhere else the message runs to the line's break.
void GalaxyHighlighter::MessageProc() {
    if (BreakProcIfAtBreak()) return;
    SetKind(Kind::Message);
    if (AtLineStart() && Cur() == '@') {
        ++m_run;
        SetRange(Range::Normal);
        return;
    }
    SkipToBreak();
}

}  // namespace morvel
