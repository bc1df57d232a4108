/*
 * Highlights form definition text on top of FamilyAHighlighter. Scan checks the range first. While
 * a brace comment is open, it keeps producing Comment tokens. Otherwise it dispatches through the
 * proc table on the token's first byte. BraceOpenProc and CommentRun set and clear the
 * BraceComment range, which lets a comment carry over to later lines. Every other proc advances
 * m_run over one token and sets its kind.
 */
#include "highlight/HighlighterDfm.h"

#include <array>

#include "platform/NameOrder.h"

namespace morvel {

namespace {

constexpr std::array<std::string_view, 9> dfmKindNames = {
    "Comment", "Identifier", "Key", "EndOfLine", "Number", "Space", "String", "Symbol", "Unknown"};

using Kind = DfmHighlighter::Kind;
using Range = DfmHighlighter::Range;

const CharSet hexDigits = bytes::Set(bytes::hexDigits);
const CharSet digits = bytes::Set(bytes::digits);
// 'E' and 'e' keep an exponent such as 1E5 in one token. A sign after the E is not part of this
// set.
const CharSet numberChars = bytes::Set(bytes::digits + "Ee");

}  // namespace

const ProcTable& DfmHighlighter::Procs() {
    static const ProcTable table = ProcTable::For<DfmHighlighter>({
        {bytes::letters + "_", &DfmHighlighter::IdentProc},
        {"EeOo", &DfmHighlighter::KeyOrIdentProc},
        {bytes::digits, &DfmHighlighter::NumberProc},
        {"{", &DfmHighlighter::BraceOpenProc},
        {"}", &DfmHighlighter::BraceCloseProc},
        {"#", &DfmHighlighter::CharCodeProc},
        {"$", &DfmHighlighter::HexProc},
        {"'", &DfmHighlighter::StringProc},
        {"(),./<=>[]", &DfmHighlighter::SymbolProc},
    });
    return table;
}

DfmHighlighter::DfmHighlighter() : FamilyAHighlighter(dfmKindNames, static_cast<RangeValue>(Range::Normal)) {
    CommentAttri = AddAttribute("Comment", clNone, clNone, fsItalic);
    IdentifierAttri = AddAttribute("Identifier");
    KeyAttri = AddAttribute("Key", clNone, clNone, fsBold);
    NumberAttri = AddAttribute("Number");
    SpaceAttri = AddAttribute("Space");
    StringAttri = AddAttribute("String");
    // Registered and stored like the others, but not offered as a property.
    HighlighterAttributes* symbolAttri = AddAttribute("Symbol");
    BindAttributes();
    MapKind(static_cast<int>(Kind::Comment), CommentAttri);
    MapKind(static_cast<int>(Kind::Identifier), IdentifierAttri);
    MapKind(static_cast<int>(Kind::Key), KeyAttri);
    MapKind(static_cast<int>(Kind::Number), NumberAttri);
    MapKind(static_cast<int>(Kind::Space), SpaceAttri);
    MapKind(static_cast<int>(Kind::String), StringAttri);
    MapKind(static_cast<int>(Kind::Symbol), symbolAttri);
    // Unknown tokens share the identifier attribute.
    MapKind(static_cast<int>(Kind::Unknown), IdentifierAttri);
    UseProcs(Procs());
    SetDefaultFilter("Delphi/C++ Builder Form Files (*.dfm)|*.dfm");
}

void DfmHighlighter::Scan() {
    // This is the only Range value tested here, so Normal and 0 both lead to DispatchProc.
    if (RangeAs<Range>() == Range::BraceComment) {
        // The comment goes on from where this token starts; a line break inside it is its own
        // token, so no token is ever empty.
        if (!BreakProcIfAtBreak()) CommentRun();
        return;
    }
    DispatchProc();
}

void DfmHighlighter::BraceOpenProc() {
    SetRange(Range::BraceComment);
    ++m_run;
    // The comment is scanned in the same call, so "{ note }" on one line becomes a single Comment
    // token.
    CommentRun();
}

void DfmHighlighter::CommentRun() {
    SetKind(Kind::Comment);
    // If no '}' is found, the range stays BraceComment, and the next call to Scan goes on with the
    // comment.
    if (SkipPast("}")) SetRange(Range::Normal);
}

void DfmHighlighter::BraceCloseProc() {
    ++m_run;
    // A stray '}' becomes a one-byte Identifier token, and it also ends any comment range.
    SetKind(Kind::Identifier);
    SetRange(Range::Normal);
}

void DfmHighlighter::IdentProc() {
    ++m_run;
    SkipSet(familyA::IdentChars());
    SetKind(Kind::Identifier);
}

void DfmHighlighter::KeyOrIdentProc() {
    // "end" and "object" in any mix of case, as whole words.
    const std::string_view rest(m_line + m_run, static_cast<std::size_t>(m_len - m_run));
    for (std::string_view word : {std::string_view("end"), std::string_view("object")}) {
        // "END", "End;" and "object" all match. In "ending" the byte after "end" is an identifier
        // character, so the word goes to IdentProc.
        if (rest.size() >= word.size() && EqualsIgnoreCase(rest.substr(0, word.size()), word) &&
            !familyA::IdentChars().test(ByteAt(m_run + static_cast<int>(word.size())))) {
            m_run += static_cast<int>(word.size());
            SetKind(Kind::Key);
            return;
        }
    }
    IdentProc();
}

void DfmHighlighter::NumberProc() {
    ++m_run;
    SkipSet(numberChars);
    // A "." ends the number after it, unless it starts a ".." range.
    if (!AtEnd() && Cur() == '.' && Peek() != '.') ++m_run;
    SetKind(Kind::Number);
}

void DfmHighlighter::HexProc() {
    ++m_run;
    SkipSet(hexDigits);
    SetKind(Kind::Number);
}

void DfmHighlighter::CharCodeProc() {
    ++m_run;
    SkipSet(digits);
    SetKind(Kind::String);
}

void DfmHighlighter::StringProc() {
    // A doubled quote continues the string.
    ++m_run;
    // An unterminated string runs to the line break. For 'it''s' the doubled quote is consumed
    // inside the loop, so the whole text is one token.
    while (!AtBreak()) {
        const unsigned char c = Cur();
        ++m_run;
        if (c == '\'') {
            // A closing quote that is the last byte of the line ends the string. AtEnd keeps the
            // scan from reading past the line.
            if (!AtEnd() && Cur() == '\'') {
                ++m_run;
                continue;
            }
            break;
        }
    }
    SetKind(Kind::String);
}

}  // namespace morvel
