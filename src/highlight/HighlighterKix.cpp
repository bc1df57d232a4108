/*
 * Splits KiXtart script lines into highlighted tokens on top of the FamilyA base, which scans
 * identifiers and supplies the identifier characters. The constructor adds the attributes, maps
 * every Kind onto one, and installs a table that picks a procedure from a token's first byte. Each
 * procedure starts at m_run, advances it past one token and sets its kind. None of the procedures
 * here sets a range, so each line is scanned on its own.
 */
#include "highlight/HighlighterKix.h"

#include <array>

namespace morvel {

namespace {

// Names follow the order of the Kind enumerators.
constexpr std::array<std::string_view, 11> kixKindNames = {
    "Comment", "Identifier", "Key",    "Miscellaneous", "EndOfLine", "Number",
    "Space",   "String",     "Symbol", "Variable",      "Unknown"};

using Kind = KixHighlighter::Kind;
constexpr int key = static_cast<int>(Kind::Key);

// Every entry carries the Key kind; the static_assert below pins the count at 169, so any addition
// or removal must update it.
constexpr Keyword kixWords[] = {
    {"ADDKEY", key},
    {"ADDPRINTERCONNECTION", key},
    {"ADDPROGRAMGROUP", key},
    {"ADDPROGRAMITEM", key},
    {"ADDRESS", key},
    {"ASC", key},
    {"AT", key},
    {"BACKUPEVENTLOG", key},
    {"BEEP", key},
    {"BIG", key},
    {"BOX", key},
    {"BREAK", key},
    {"CALL", key},
    {"CASE", key},
    {"CD", key},
    {"CHR", key},
    {"CLEAREVENTLOG", key},
    {"CLOSE", key},
    {"CLS", key},
    {"COLOR", key},
    {"COMMENT", key},
    {"COMPAREFILETIMES", key},
    {"COOKIE1", key},
    {"COPY", key},
    {"CURDIR", key},
    {"DATE", key},
    {"DAY", key},
    {"DECTOHEX", key},
    {"DEL", key},
    {"DELKEY", key},
    {"DELPRINTERCONNECTION", key},
    {"DELPROGRAMGROUP", key},
    {"DELPROGRAMITEM", key},
    {"DELTREE", key},
    {"DELVALUE", key},
    {"DIM", key},
    {"DIR", key},
    {"DISPLAY", key},
    {"DO", key},
    {"DOMAIN", key},
    {"DOS", key},
    {"ELSE", key},
    {"ENDIF", key},
    {"ENDSELECT", key},
    {"ENUMGROUP", key},
    {"ENUMKEY", key},
    {"ENUMLOCALGROUP", key},
    {"ENUMVALUE", key},
    {"ERROR", key},
    {"EXECUTE", key},
    {"EXIST", key},
    {"EXISTKEY", key},
    {"EXIT", key},
    {"EXPANDENVIRONMENTVARS", key},
    {"FLUSHKB", key},
    {"FULLNAME", key},
    {"GET", key},
    {"GETDISKSPACE", key},
    {"GETFILEATTR", key},
    {"GETFILESIZE", key},
    {"GETFILETIME", key},
    {"GETFILEVERSION", key},
    {"GETS", key},
    {"GLOBAL", key},
    {"GO", key},
    {"GOSUB", key},
    {"GOTO", key},
    {"HOMEDIR", key},
    {"HOMEDRIVE", key},
    {"HOMESHR", key},
    {"HOSTNAME", key},
    {"IF", key},
    {"INGROUP", key},
    {"INSTR", key},
    {"INWIN", key},
    {"IPADDRESS", key},
    {"KIX", key},
    {"LANROOT", key},
    {"LCASE", key},
    {"LDOMAIN", key},
    {"LDRIVE", key},
    {"LEN", key},
    {"LM", key},
    {"LOADHIVE", key},
    {"LOADKEY", key},
    {"LOGEVENT", key},
    {"LOGOFF", key},
    {"LONGHOMEDIR", key},
    {"LOOP", key},
    {"LSERVER", key},
    {"LTRIM", key},
    {"MAXPWAGE", key},
    {"MD", key},
    {"MDAYNO", key},
    {"MESSAGEBOX", key},
    {"MONTH", key},
    {"MONTHNO", key},
    {"OLECALLFUNC", key},
    {"OLECALLPROC", key},
    {"OLECREATEOBJECT", key},
    {"OLEENUMOBJECT", key},
    {"OLEGETOBJECT", key},
    {"OLEGETPROPERTY", key},
    {"OLEGETSUBOBJECT", key},
    {"OLEPUTPROPERTY", key},
    {"OLERELEASEOBJECT", key},
    {"OPEN", key},
    {"PASSWORD", key},
    {"PLAY", key},
    {"PRIMARYGROUP", key},
    {"PRIV", key},
    {"PWAGE", key},
    {"QUIT", key},
    {"RAS", key},
    {"RD", key},
    {"READLINE", key},
    {"READPROFILESTRING", key},
    {"READTYPE", key},
    {"READVALUE", key},
    {"REDIRECTOUTPUT", key},
    {"RETURN", key},
    {"RND", key},
    {"RSERVER", key},
    {"RTRIM", key},
    {"RUN", key},
    {"SAVEKEY", key},
    {"SCRIPTDIR", key},
    {"SELECT", key},
    {"SENDKEYS", key},
    {"SENDMESSAGE", key},
    {"SERROR", key},
    {"SET", key},
    {"SETASCII", key},
    {"SETCONSOLE", key},
    {"SETDEFAULTPRINTER", key},
    {"SETFILEATTR", key},
    {"SETFOCUS", key},
    {"SETL", key},
    {"SETM", key},
    {"SETTIME", key},
    {"SETWALLPAPER", key},
    {"SHELL", key},
    {"SHOWPROGRAMGROUP", key},
    {"SHUTDOWN", key},
    {"SID", key},
    {"SITE", key},
    {"SLEEP", key},
    {"SMALL", key},
    {"SRND", key},
    {"STARTDIR", key},
    {"SUBSTR", key},
    {"SYSLANG", key},
    {"TIME", key},
    {"UCASE", key},
    {"UNLOADHIVE", key},
    {"UNTIL", key},
    {"USE", key},
    {"USERID", key},
    {"USERLANG", key},
    {"VAL", key},
    {"WDAYNO", key},
    {"WHILE", key},
    {"WKSTA", key},
    {"WRITELINE", key},
    {"WRITEPROFILESTRING", key},
    {"WRITEVALUE", key},
    {"WUSERID", key},
    {"YDAYNO", key},
    {"YEAR", key},
};
static_assert(std::size(kixWords) == 169);

// Built on the first call and reused for every lookup after that.
const KeywordIndex& KixIndex() {
    static const KeywordIndex index = familyA::CaseInsensitiveIndex(kixWords, 273);
    return index;
}

const CharSet digitChars = bytes::Set(bytes::digits);
// Letters and digits only, without the "_" that identifiers accept.
const CharSet macroChars = bytes::Set(bytes::letters + bytes::digits);
// Digits, a decimal point and an exponent letter, with no sign, so "1E-3" ends just before the
// '-'.
const CharSet numberChars = bytes::Set(bytes::digits + ".Ee");

}  // namespace

// Built once and shared by all instances. Each string lists the bytes that start that procedure's
// token, so both quote characters lead to StringProc.
const ProcTable& KixHighlighter::Procs() {
    static const ProcTable table = ProcTable::For<KixHighlighter>({
        {bytes::letters + "_", &KixHighlighter::IdentProc},
        {bytes::digits, &KixHighlighter::NumberProc},
        {"\"'", &KixHighlighter::StringProc},
        {"#", &KixHighlighter::CharCodeProc},
        {"$", &KixHighlighter::VariableProc},
        {";", &KixHighlighter::CommentProc},
        {"?", &KixHighlighter::QuestionProc},
        {"@", &KixHighlighter::MacroProc},
    });
    return table;
}

KixHighlighter::KixHighlighter() : FamilyAHighlighter(kixKindNames) {
    CommentAttri = AddAttribute("Comment", clNone, clNone, fsItalic);
    IdentifierAttri = AddAttribute("Identifier");
    KeyAttri = AddAttribute("Key", clNone, clNone, fsBold);
    MiscellaneousAttri = AddAttribute("Miscellaneous");
    NumberAttri = AddAttribute("Number");
    SpaceAttri = AddAttribute("Space");
    StringAttri = AddAttribute("String");
    SymbolAttri = AddAttribute("Symbol");
    VariableAttri = AddAttribute("Variable");
    BindAttributes();
    MapKind(static_cast<int>(Kind::Comment), CommentAttri);
    MapKind(static_cast<int>(Kind::Identifier), IdentifierAttri);
    MapKind(static_cast<int>(Kind::Key), KeyAttri);
    MapKind(static_cast<int>(Kind::Miscellaneous), MiscellaneousAttri);
    MapKind(static_cast<int>(Kind::Number), NumberAttri);
    MapKind(static_cast<int>(Kind::Space), SpaceAttri);
    MapKind(static_cast<int>(Kind::String), StringAttri);
    MapKind(static_cast<int>(Kind::Symbol), SymbolAttri);
    MapKind(static_cast<int>(Kind::Variable), VariableAttri);
    // Unknown tokens take the Identifier attribute, and EndOfLine gets no mapping here.
    MapKind(static_cast<int>(Kind::Unknown), IdentifierAttri);
    UseProcs(Procs());
    SetDefaultFilter("Kix Scripts (*.kix)|*.kix");
}

void KixHighlighter::IdentProc() {
    // Keyword recognition is left to the FamilyA helper, which is given this language's index.
    IdentifierProc(KixIndex());
}

void KixHighlighter::NumberProc() {
    // The first digit is taken without a test; for "3.14e2x" the token then runs to "3.14e2" and
    // stops at the "x".
    ++m_run;
    while (m_run < m_len && numberChars.test(Cur())) {
        if (Cur() == '.' && Peek() == '.') break;  // a range such as 1..5
        ++m_run;
    }
    SetKind(Kind::Number);
}

void KixHighlighter::StringProc() {
    // No escapes and no doubling: the next quote of the same kind closes the string.
    QuotedToBreakInclusive(Cur());
    SetKind(Kind::String);
}

void KixHighlighter::CharCodeProc() {
    // A '#' and the digits after it, such as "#13", form one String token; a bare '#' is a
    // one-byte String.
    ++m_run;
    SkipSet(digitChars);
    SetKind(Kind::String);
}

void KixHighlighter::VariableProc() {
    // A '$' plus the identifier characters after it, such as "$count", is one Variable token.
    ++m_run;
    SkipSet(familyA::IdentChars());
    SetKind(Kind::Variable);
}

void KixHighlighter::CommentProc() {
    // A ';' starts a comment that runs to the end of the line.
    ToLineEndToken(static_cast<int>(Kind::Comment));
}

void KixHighlighter::QuestionProc() {
    // A lone '?' is shown as a keyword.
    ++m_run;
    SetKind(Kind::Key);
}

void KixHighlighter::MacroProc() {
    // Macro names are letters and digits only: "_" ends one.
    ++m_run;
    SkipSet(macroChars);
    SetKind(Kind::Miscellaneous);
}

}  // namespace morvel
