#include "highlight/HighlighterBat.h"

#include <array>

namespace morvel {

namespace {

constexpr std::array<std::string_view, 8> batKindNames = {"Comment", "Identifier", "Key",     "EndOfLine",
                                                          "Number",  "Space",      "Unknown", "Variable"};

using Kind = BatHighlighter::Kind;
constexpr int key = static_cast<int>(Kind::Key);

// "rem" is never reached: every word that starts with R or r goes to RemProc first.
constexpr Keyword batWords[] = {
    {"call", key},  {"do", key},   {"echo", key}, {"errorlevel", key}, {"exist", key},
    {"for", key},   {"goto", key}, {"if", key},   {"in", key},         {"not", key},
    {"pause", key}, {"rem", key},  {"set", key},  {"shift", key},
};

const KeywordIndex& BatIndex() {
    static const KeywordIndex index = familyA::CaseInsensitiveIndex(batWords, 130);
    return index;
}

const CharSet digitChars = bytes::Set(bytes::digits);
const CharSet numberChars = bytes::Set(bytes::digits + ".");

}  // namespace

const ProcTable& BatHighlighter::Procs() {
    static const ProcTable table = ProcTable::For<BatHighlighter>({
        {bytes::letters + "_", &BatHighlighter::IdentProc},
        {"Rr", &BatHighlighter::RemProc},
        {bytes::digits, &BatHighlighter::NumberProc},
        {"%", &BatHighlighter::VariableProc},
        {":", &BatHighlighter::ColonProc},
    });
    return table;
}

BatHighlighter::BatHighlighter() : FamilyAHighlighter(batKindNames) {
    CommentAttri = AddAttribute("Comment", 0x800000, clNone, fsItalic);
    IdentifierAttri = AddAttribute("Identifier");
    KeyAttri = AddAttribute("Key", clNone, clNone, fsBold);
    NumberAttri = AddAttribute("Number", 0xFF0000);
    SpaceAttri = AddAttribute("Space");
    VariableAttri = AddAttribute("Variable", 0x008000);
    BindAttributes();
    MapKind(static_cast<int>(Kind::Comment), CommentAttri);
    MapKind(static_cast<int>(Kind::Identifier), IdentifierAttri);
    MapKind(static_cast<int>(Kind::Key), KeyAttri);
    MapKind(static_cast<int>(Kind::Number), NumberAttri);
    MapKind(static_cast<int>(Kind::Space), SpaceAttri);
    MapKind(static_cast<int>(Kind::Unknown), IdentifierAttri);
    MapKind(static_cast<int>(Kind::Variable), VariableAttri);
    UseProcs(Procs());
    SetDefaultFilter("MS-DOS Batch Files (*.bat)|*.bat");
}

void BatHighlighter::IdentProc() {
    IdentifierProc(BatIndex());
}

void BatHighlighter::NumberProc() {
    SkipSet(numberChars);
    SetKind(Kind::Number);
}

void BatHighlighter::VariableProc() {
    // %1 is one token; in %NAME% the name between the two signs is scanned on its own.
    ++m_run;
    SkipSet(digitChars);
    SetKind(Kind::Variable);
}

void BatHighlighter::ColonProc() {
    if (Peek() == ':') {
        ToLineEndToken(static_cast<int>(Kind::Comment));
    } else {
        ++m_run;
        SetKind(Kind::Identifier);
    }
}

void BatHighlighter::RemProc() {
    // Any word that starts with "rem" opens a comment, "remark" included; any other word that
    // starts with R gives a one-byte identifier and the rest of the word is scanned afresh.
    if ((Peek(1) == 'E' || Peek(1) == 'e') && (Peek(2) == 'M' || Peek(2) == 'm')) {
        ToLineEndToken(static_cast<int>(Kind::Comment));
    } else {
        ++m_run;
        SetKind(Kind::Identifier);
    }
}

}  // namespace morvel
