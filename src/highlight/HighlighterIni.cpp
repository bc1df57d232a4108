/*
 * Tokenizes INI lines from the current byte and from whether that byte is the line's first. At the
 * line start, "[" opens a section, ";" a comment and any other byte a key, while later bytes give
 * "=" symbols, numbers, quoted strings and one-byte Text tokens. A procedure that rejects its byte
 * because of its position hands it to OtherProc, which makes the same start-of-line test again.
 */
#include "highlight/HighlighterIni.h"

#include <array>

namespace morvel {

namespace {

constexpr std::array<std::string_view, 10> iniKindNames = {
    "Comment", "Text", "Section", "Key", "EndOfLine", "Number", "Space", "String", "Symbol", "Unknown"};

using Kind = IniHighlighter::Kind;

const CharSet wordChars = bytes::Set(bytes::digits + bytes::letters + "_");
const CharSet numberChars = bytes::Set(bytes::digits + ".Ee");

}  // namespace

const ProcTable& IniHighlighter::Procs() {
    // Everything without a rule of its own (a 0 byte inside the line too) is a key at the start
    // of the line and one Text byte elsewhere.
    static const ProcTable table = [] {
        ProcTable t = ProcTable::For<IniHighlighter>({
            {std::string(1, '\0') + bytes::Range(33, 255), &IniHighlighter::OtherProc},
            {"[", &IniHighlighter::SectionProc},
            {";", &IniHighlighter::CommentProc},
            {bytes::digits, &IniHighlighter::NumberProc},
            {"=", &IniHighlighter::EqualProc},
            {"\"'", &IniHighlighter::DoubledQuoteStringProc},
        });
        return t;
    }();
    return table;
}

IniHighlighter::IniHighlighter() : FamilyBScanner(FamilyBMember::Ini, iniKindNames) {
    CommentAttri = AddAttribute("Comment", clGreen, clNone, fsItalic);
    TextAttri = AddAttribute("Text");
    SectionAttri = AddAttribute("Section", clNone, clNone, fsBold);
    KeyAttri = AddAttribute("Key");
    NumberAttri = AddAttribute("Number");
    SpaceAttri = AddAttribute("Space");
    StringAttri = AddAttribute("String");
    SymbolAttri = AddAttribute("Symbol");
    BindAttributes();
    MapKind(static_cast<int>(Kind::Comment), CommentAttri);
    MapKind(static_cast<int>(Kind::Text), TextAttri);
    MapKind(static_cast<int>(Kind::Section), SectionAttri);
    MapKind(static_cast<int>(Kind::Key), KeyAttri);
    MapKind(static_cast<int>(Kind::Number), NumberAttri);
    MapKind(static_cast<int>(Kind::Space), SpaceAttri);
    MapKind(static_cast<int>(Kind::String), StringAttri);
    MapKind(static_cast<int>(Kind::Symbol), SymbolAttri);
    MapKind(static_cast<int>(Kind::Unknown), TextAttri);
    UseProcs(Procs());
    LoadDefaultFilter();
}

CharSet IniHighlighter::WordChars() const { return wordChars; }

void IniHighlighter::SectionProc() {
    // Past the line start a "[" is one Text byte; at the start the section is a single token read
    // by QuotedRun up to "]".
    if (!AtLineStart()) {
        OtherProc();
        return;
    }
    QuotedRun(']', 0);
    SetKind(Kind::Section);
}

void IniHighlighter::CommentProc() {
    if (!AtLineStart()) {
        OtherProc();
        return;
    }
    ToLineEndToken(static_cast<int>(Kind::Comment));
}

void IniHighlighter::NumberProc() {
    // A digit at the line start begins a key, so "1st=5" gives the key "1st". Elsewhere digits,
    // ".", "E" and "e" join into one Number, so "1.5e3" is a single token.
    if (AtLineStart()) {
        OtherProc();
        return;
    }
    ++m_run;
    SkipSet(numberChars);
    SetKind(Kind::Number);
}

void IniHighlighter::EqualProc() {
    ++m_run;
    SetKind(Kind::Symbol);
}

void IniHighlighter::OtherProc() {
    ++m_run;
    // m_run is 1 only when this byte was the line's first, so in "name=value" the key is "name".
    // Later bytes without a rule of their own become one-byte Text tokens, so "value" is five of
    // them.
    if (m_run == 1) {
        // The key runs to the first "=" or the line's end.
        while (!AtBreak() && Cur() != '=') ++m_run;
        SetKind(Kind::Key);
    } else {
        SetKind(Kind::Text);
    }
}

}  // namespace morvel
