/*
 * Highlights Visual Basic and VBScript lines with one procedure table shared by both classes. The
 * two differ only in the keyword index passed to the protected constructor and in the kind given
 * to bytes that no rule accepts. Identifiers go through the instance's keyword index, digits run
 * over a number set, '"' and '#' start string-coloured literals, "'" starts a comment, and '<' or
 * '>' join a following '=' (or '>' after '<') into one symbol. The constructor creates and maps
 * the attributes, then installs the table.
 */
#include "highlight/HighlighterVB.h"

#include <array>

namespace morvel {

namespace {

// Indexed by VBHighlighter::Kind values, so the order must match that enum; the scanner finds
// shared kinds such as EndOfLine and Space by these names.
constexpr std::array<std::string_view, 9> vbKindNames = {
    "Comment", "Identifier", "Key", "EndOfLine", "Number", "Space", "String", "Symbol", "Unknown"};

using Kind = VBHighlighter::Kind;
// Every word of both lists carries this single kind.
constexpr int key = static_cast<int>(Kind::Key);

constexpr Keyword vbWords[] = {
    {"abs", key},        {"and", key},          {"appactivate", key}, {"array", key},
    {"as", key},         {"asc", key},          {"atn", key},         {"attribute", key},
    {"base", key},       {"beep", key},         {"begin", key},       {"boolean", key},
    {"byte", key},       {"call", key},         {"case", key},        {"cbool", key},
    {"cbyte", key},      {"ccur", key},         {"cdate", key},       {"cdbl", key},
    {"chdir", key},      {"chdrive", key},      {"chr", key},         {"cint", key},
    {"circle", key},     {"class", key},        {"clear", key},       {"clng", key},
    {"close", key},      {"command", key},      {"compare", key},     {"const", key},
    {"cos", key},        {"createobject", key}, {"csng", key},        {"cstr", key},
    {"curdir", key},     {"currency", key},     {"cvar", key},        {"cverr", key},
    {"date", key},       {"dateadd", key},      {"datediff", key},    {"datepart", key},
    {"dateserial", key}, {"datevalue", key},    {"ddb", key},         {"deftype", key},
    {"dim", key},        {"dir", key},          {"do", key},          {"doevents", key},
    {"double", key},     {"each", key},         {"else", key},        {"elseif", key},
    {"empty", key},      {"end", key},          {"environ", key},     {"eof", key},
    {"eqv", key},        {"erase", key},        {"err", key},         {"error", key},
    {"exit", key},       {"exp", key},          {"explicit", key},    {"fileattr", key},
    {"filecopy", key},   {"filedatetime", key}, {"filelen", key},     {"fix", key},
    {"for", key},        {"form", key},         {"format", key},      {"freefile", key},
    {"function", key},   {"fv", key},           {"get", key},         {"getattr", key},
    {"getobject", key},  {"gosub", key},        {"goto", key},        {"hex", key},
    {"hour", key},       {"if", key},           {"iif", key},         {"imp", key},
    {"input", key},      {"instr", key},        {"int", key},         {"integer", key},
    {"ipmt", key},       {"irr", key},          {"is", key},          {"isarray", key},
    {"isdate", key},     {"isempty", key},      {"iserror", key},     {"ismissing", key},
    {"isnull", key},     {"isnumeric", key},    {"isobject", key},    {"kill", key},
    {"lbound", key},     {"lcase", key},        {"left", key},        {"len", key},
    {"let", key},        {"line", key},         {"loc", key},         {"lock", key},
    {"lof", key},        {"log", key},          {"long", key},        {"loop", key},
    {"lset", key},       {"ltrim", key},        {"me", key},          {"mid", key},
    {"minute", key},     {"mirr", key},         {"mkdir", key},       {"mod", key},
    {"module", key},     {"month", key},        {"msgbox", key},      {"name", key},
    {"new", key},        {"next", key},         {"not", key},         {"nothing", key},
    {"now", key},        {"nper", key},         {"npv", key},         {"object", key},
    {"oct", key},        {"on", key},           {"open", key},        {"option", key},
    {"or", key},         {"pmt", key},          {"ppmt", key},        {"print", key},
    {"private", key},    {"property", key},     {"pset", key},        {"public", key},
    {"put", key},        {"pv", key},           {"qbcolor", key},     {"raise", key},
    {"randomize", key},  {"rate", key},         {"redim", key},       {"reset", key},
    {"resume", key},     {"return", key},       {"rgb", key},         {"right", key},
    {"rmdir", key},      {"rnd", key},          {"rset", key},        {"rtrim", key},
    {"second", key},     {"seek", key},         {"select", key},      {"sendkeys", key},
    {"set", key},        {"setattr", key},      {"sgn", key},         {"shell", key},
    {"sin", key},        {"single", key},       {"sln", key},         {"space", key},
    {"spc", key},        {"sqr", key},          {"static", key},      {"stop", key},
    {"str", key},        {"strcomp", key},      {"strconv", key},     {"string", key},
    {"sub", key},        {"switch", key},       {"syd", key},         {"system", key},
    {"tab", key},        {"tan", key},          {"then", key},        {"time", key},
    {"timer", key},      {"timeserial", key},   {"timevalue", key},   {"to", key},
    {"trim", key},       {"typename", key},     {"ubound", key},      {"ucase", key},
    {"unlock", key},     {"until", key},        {"val", key},         {"variant", key},
    {"vartype", key},    {"version", key},      {"weekday", key},     {"wend", key},
    {"while", key},      {"width", key},        {"with", key},        {"write", key},
    {"xor", key},
};
// Guards the list length, so a dropped or added word is noticed at compile time.
static_assert(std::size(vbWords) == 213);

constexpr Keyword vbScriptWords[] = {
    {"And", key},   {"Byref", key},    {"Byval", key},    {"Call", key},     {"Case", key},
    {"Class", key}, {"Const", key},    {"Dim", key},      {"Do", key},       {"Each", key},
    {"Else", key},  {"End", key},      {"Eqv", key},      {"Erase", key},    {"Error", key},
    {"Exit", key},  {"Explicit", key}, {"For", key},      {"Function", key}, {"Get", key},
    {"If", key},    {"Imp", key},      {"Is", key},       {"Let", key},      {"Loop", key},
    {"Mod", key},   {"Next", key},     {"Not", key},      {"On", key},       {"Option", key},
    {"Or", key},    {"Private", key},  {"property", key}, {"Public", key},   {"Randomize", key},
    {"ReDim", key}, {"Rem", key},      {"Select", key},   {"Set", key},      {"Sub", key},
    {"Then", key},  {"Wend", key},     {"While", key},    {"Xor", key},
};
static_assert(std::size(vbScriptWords) == 44);

const KeywordIndex& VBIndex() {
    // A function-local static built on first call and kept until the program ends, which is what
    // lets each VBHighlighter hold m_keywords as a reference; the Keyword entries it refers to
    // live in the static array above.
    static const KeywordIndex index = familyA::CaseInsensitiveIndex(vbWords, 133);
    return index;
}

const KeywordIndex& VBScriptIndex() {
    // A separate static from VBIndex, so each language keeps its own index for the program's life.
    static const KeywordIndex index = familyA::CaseInsensitiveIndex(vbScriptWords, 133);
    return index;
}

// Digits, '.', 'E' and 'e'; unlike the Tcl number scan there is no stop at "..".
const CharSet numberChars = bytes::Set(bytes::digits + ".Ee");

}  // namespace

const ProcTable& VBHighlighter::Procs() {
    // The lambda runs once, and the finished table serves VBHighlighter and VBScriptHighlighter
    // alike.
    static const ProcTable table = [] {
        ProcTable t = ProcTable::For<VBHighlighter>({
            {bytes::letters + "_", &VBHighlighter::IdentProc},
            {bytes::digits, &VBHighlighter::NumberProc},
            {"\"", &VBHighlighter::StringProc},
            {"#", &VBHighlighter::DateProc},
            {"'", &VBHighlighter::CommentProc},
            {"&()*+,-./:;=^{}", &VBHighlighter::SymbolProc},
            {"<", &VBHighlighter::LowerProc},
            {">", &VBHighlighter::GreaterProc},
        });
        // Every byte without a rule of its own, a 0 byte inside the line included.
        for (int c = 0; c < 256; ++c) {
            // Compares member pointers, so only entries that still hold UnknownProc after the
            // rules above are replaced; bytes given any other procedure keep it.
            if (t[static_cast<unsigned char>(c)] == &VBHighlighter::UnknownProc) {
                // OtherProc reads m_otherKind from the instance, which is how one shared table
                // yields a different kind for each language.
                t.Set(std::string(1, static_cast<char>(c)), static_cast<ScanProc>(&VBHighlighter::OtherProc));
            }
        }
        return t;
    }();
    return table;
}

// Plain Visual Basic reports bytes without a rule as Unknown.
VBHighlighter::VBHighlighter() : VBHighlighter(VBIndex(), Kind::Unknown) {
    SetDefaultFilter("Visual Basic files (*.bas)|*.bas");
}

VBHighlighter::VBHighlighter(const KeywordIndex& keywords, Kind otherKind)
    : FamilyAHighlighter(vbKindNames), m_keywords(keywords), m_otherKind(otherKind) {
    CommentAttri = AddAttribute("Comment", clNone, clNone, fsItalic);
    IdentifierAttri = AddAttribute("Identifier");
    KeyAttri = AddAttribute("Reserved word", clNone, clNone, fsBold);
    NumberAttri = AddAttribute("Number");
    SpaceAttri = AddAttribute("Space");
    StringAttri = AddAttribute("String");
    SymbolAttri = AddAttribute("Symbol");
    // The attribute pointers are created before they are mapped to kinds below.
    BindAttributes();
    MapKind(static_cast<int>(Kind::Comment), CommentAttri);
    MapKind(static_cast<int>(Kind::Identifier), IdentifierAttri);
    MapKind(static_cast<int>(Kind::Key), KeyAttri);
    MapKind(static_cast<int>(Kind::Number), NumberAttri);
    MapKind(static_cast<int>(Kind::Space), SpaceAttri);
    MapKind(static_cast<int>(Kind::String), StringAttri);
    MapKind(static_cast<int>(Kind::Symbol), SymbolAttri);
    // Unknown bytes draw in the identifier colours, so VB and VBScript look the same on screen and
    // differ only in the kind reported.
    MapKind(static_cast<int>(Kind::Unknown), IdentifierAttri);
    UseProcs(Procs());
}

// VBScript swaps in its own keyword index and reports bytes without a rule as Identifier.
VBScriptHighlighter::VBScriptHighlighter() : VBHighlighter(VBScriptIndex(), Kind::Identifier) {
    SetDefaultFilter("VBScript files (*.vbs)|*.vbs");
}

void VBHighlighter::IdentProc() {
    // Keyword decisions go through whichever index this instance was built with.
    IdentifierProc(m_keywords);
}

void VBHighlighter::NumberProc() {
    // The leading digit is itself in numberChars, so a whole run such as "1.5E3" is skipped in one
    // call.
    SkipSet(numberChars);
    SetKind(Kind::Number);
}

void VBHighlighter::StringProc() {
    TripleQuoteAwareRun('"', 0);
    SetKind(Kind::String);
}

void VBHighlighter::DateProc() {
    // A '#'-delimited literal is shown in the string colours.
    QuotedToBreakInclusive('#');
    SetKind(Kind::String);
}

void VBHighlighter::CommentProc() {
    // "'" makes the rest of the line a Comment token through ToLineEndToken.
    ToLineEndToken(static_cast<int>(Kind::Comment));
}

void VBHighlighter::LowerProc() {
    // "<=" and "<>" become one two-byte symbol; any other '<' is a one-byte symbol.
    m_run += (Peek() == '=' || Peek() == '>') ? 2 : 1;
    SetKind(Kind::Symbol);
}

void VBHighlighter::GreaterProc() {
    // ">=" is one symbol; ">>" gives two separate one-byte symbols.
    m_run += Peek() == '=' ? 2 : 1;
    SetKind(Kind::Symbol);
}

void VBHighlighter::OtherProc() {
    // One byte per token, so a run of such bytes gives one token each.
    ++m_run;
    SetKind(m_otherKind);
}

}  // namespace morvel
