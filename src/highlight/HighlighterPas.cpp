/*
 * Highlights Pascal source, keeping in the range whether the scanner is in plain code, a property
 * declaration, an asm block or a comment. Comments come in four ranges, parenthesis or brace, each
 * outside or inside an asm block, so that closing a comment returns to the right state. IdentProc
 * looks words up in a tagged keyword table. Tags make some words keywords only inside a property
 * declaration or with m_d4syntax set, and let "Asm", "End" and "Property" change the range, while
 * a semicolon ends a property declaration. TokenKind reports tokens inside an asm block as Asm,
 * and the last part imports attribute colors from registry keys.
 */
#include "highlight/HighlighterPas.h"

#include <array>

#include "highlight/Keywords.h"

namespace morvel {

namespace {

constexpr std::array<std::string_view, 10> pasKindNames = {"Asm",    "Comment", "Identifier", "Key",    "EndOfLine",
                                                           "Number", "Space",   "String",     "Symbol", "Unknown"};

using Kind = PasHighlighter::Kind;
using Range = PasHighlighter::Range;

constexpr const char* pascalFilter = "Pascal files (*.pas,*.dpr,*.dpk,*.inc)|*.pas;*.dpr;*.dpk;*.inc";

// Keyword tags: when a word is a keyword, and what it does to the range.
enum Tag : int {
    always = 0,
    propertyOnly,     // only inside a property declaration
    d4Only,           // only with D4 syntax
    d4PropertyOnly,   // only with D4 syntax inside a property declaration
    asmWord,          // opens an asm block
    endWord,          // ends an asm block or a property declaration
    propertyWord,     // opens a property declaration
};

constexpr int key = static_cast<int>(Kind::Key);

constexpr Keyword pasWords[] = {
    {"Absolute", key},       {"Abstract", key},     {"And", key},           {"Array", key},
    {"As", key},             {"Asm", key, asmWord}, {"Assembler", key},     {"Automated", key},
    {"Begin", key},          {"Case", key},         {"Cdecl", key},         {"Class", key},
    {"Const", key},          {"Constructor", key},  {"Default", key},       {"Destructor", key},
    {"Dispid", key},         {"Dispinterface", key}, {"Div", key},          {"Do", key},
    {"Downto", key},         {"Dynamic", key},      {"Else", key},          {"End", key, endWord},
    {"Except", key},         {"Export", key},       {"Exports", key},       {"External", key},
    {"Far", key},            {"File", key},         {"Finalization", key},  {"Finally", key},
    {"For", key},            {"Forward", key},      {"Function", key},      {"Goto", key},
    {"If", key},             {"Implementation", key}, {"In", key},          {"Inherited", key},
    {"Initialization", key}, {"Inline", key},       {"Interface", key},     {"Is", key},
    {"Label", key},          {"Library", key},      {"Message", key},       {"Mod", key},
    {"Near", key},           {"Nil", key},          {"Not", key},           {"Object", key},
    {"Of", key},             {"Or", key},           {"Out", key},           {"Override", key},
    {"Packed", key},         {"Pascal", key},       {"Private", key},       {"Procedure", key},
    {"Program", key},        {"Property", key, propertyWord}, {"Protected", key}, {"Public", key},
    {"Published", key},      {"Raise", key},        {"Record", key},        {"Register", key},
    {"Repeat", key},         {"Resourcestring", key}, {"Safecall", key},    {"Set", key},
    {"Shl", key},            {"Shr", key},          {"Stdcall", key},       {"String", key},
    {"Stringresource", key}, {"Then", key},         {"Threadvar", key},     {"To", key},
    {"Try", key},            {"Type", key},         {"Unit", key},          {"Until", key},
    {"Uses", key},           {"Var", key},          {"Virtual", key},       {"While", key},
    {"With", key},           {"Xor", key},
    // keywords only inside a property declaration
    {"Index", key, propertyOnly}, {"Nodefault", key, propertyOnly}, {"Read", key, propertyOnly},
    {"Readonly", key, propertyOnly}, {"Stored", key, propertyOnly}, {"Write", key, propertyOnly},
    {"Writeonly", key, propertyOnly},
    // keywords only with D4 syntax
    {"overload", key, d4Only}, {"Reintroduce", key, d4Only}, {"Implements", key, d4PropertyOnly},
};
// Fails the build when a group changes size without the count being updated.
static_assert(std::size(pasWords) == 90 + 7 + 3);

// The hash sums the letters only; a digit or '_' right after them counts toward the length.
const KeywordIndex& PasIndex() {
    static const KeywordIndex index(pasWords, 191, KeywordHash::CaseInsensitive().WithChars(bytes::letters),
                                    KeywordCompare::ByHashValue);
    return index;
}

const CharSet identChars = bytes::Set(bytes::digits + bytes::letters + "_");
const CharSet numberChars = bytes::Set(bytes::digits + ".Ee");
const CharSet hexChars = bytes::Set(bytes::hexDigits);
const CharSet digitChars = bytes::Set(bytes::digits);

// Property-only keywords count as keywords only while the range is Property.
bool InProperty(Range r) { return r == Range::Property; }

}  // namespace

const ProcTable& PasHighlighter::Procs() {
    static const ProcTable table = ProcTable::For<PasHighlighter>({
        {bytes::Range(33, 126), &PasHighlighter::SymbolProc},
        {bytes::letters + "_", &PasHighlighter::IdentProc},
        {bytes::digits, &PasHighlighter::NumberProc},
        {"$", &PasHighlighter::HexProc},
        {"#", &PasHighlighter::CharCodeProc},
        {"'", &PasHighlighter::StringProc},
        {"(", &PasHighlighter::ParenProc},
        {"{", &PasHighlighter::BraceProc},
        {"/", &PasHighlighter::SlashProc},
        {":>", &PasHighlighter::ColonOrGreaterProc},
        {"<", &PasHighlighter::LessProc},
        {".", &PasHighlighter::DotProc},
        {"@", &PasHighlighter::AtProc},
        {";", &PasHighlighter::SemicolonProc},
        {"|", &PasHighlighter::UnknownProc},
        // 127 and 128-255 keep the default: one Unknown byte.
    });
    return table;
}

PasHighlighter::PasHighlighter() : Scanner(pasKindNames, static_cast<RangeValue>(Range::Normal)) {
    AsmAttri = AddAttribute("Assembler");
    CommentAttri = AddAttribute("Comment", clNone, clNone, fsItalic);
    IdentifierAttri = AddAttribute("Identifier");
    KeyAttri = AddAttribute("Reserved word", clNone, clNone, fsBold);
    NumberAttri = AddAttribute("Number");
    SpaceAttri = AddAttribute("Space");
    StringAttri = AddAttribute("String");
    SymbolAttri = AddAttribute("Symbol");
    BindAttributes();
    MapKind(static_cast<int>(Kind::Asm), AsmAttri);
    MapKind(static_cast<int>(Kind::Comment), CommentAttri);
    MapKind(static_cast<int>(Kind::Identifier), IdentifierAttri);
    MapKind(static_cast<int>(Kind::Key), KeyAttri);
    MapKind(static_cast<int>(Kind::Number), NumberAttri);
    MapKind(static_cast<int>(Kind::Space), SpaceAttri);
    MapKind(static_cast<int>(Kind::String), StringAttri);
    MapKind(static_cast<int>(Kind::Symbol), SymbolAttri);
    // Unknown bytes, such as '|' and 127-255, are drawn as symbols.
    MapKind(static_cast<int>(Kind::Unknown), SymbolAttri);
    UseProcs(Procs());
    // Builds the keyword index at construction instead of on the first word.
    PasIndex();
    SetDefaultFilter(pascalFilter);
}

// Maps the generic attribute categories to this scanner's attributes; any other category, such as
// numbers or symbols, returns nullptr.
HighlighterAttributes* PasHighlighter::StandardAttribute(int kind) const {
    switch (kind) {
        case AttrComment: return CommentAttri;
        case AttrIdentifier: return IdentifierAttri;
        case AttrKeyword: return KeyAttri;
        case AttrString: return StringAttri;
        case AttrWhitespace: return SpaceAttri;
        default: return nullptr;
    }
}

CharSet PasHighlighter::WordChars() const { return identChars; }

// Reports the filter as worth saving only when it differs from pascalFilter, the one the
// constructor sets.
bool PasHighlighter::DefaultFilterStored() const { return DefaultFilter() != pascalFilter; }

int PasHighlighter::TokenKind() const {
    // Inside an asm block everything but comments and white space shows as assembler, except
    // the asm keyword that opened it.
    if (RangeAs<Range>() == Range::AsmBlock && !m_asmStart && m_tokenKind != static_cast<int>(Kind::Comment) &&
        m_tokenKind != m_eol && m_tokenKind != m_kSpace) {
        // Comments opened inside the block run under AsmParenComment or AsmBraceComment, not
        // AsmBlock; the Comment check still matters for a "//" comment and for a comment token
        // that has just closed back into AsmBlock.
        return static_cast<int>(Kind::Asm);
    }
    return m_tokenKind;
}

void PasHighlighter::Scan() {
    // Cleared before every token, so only the token that sets it, the asm keyword, sees it as
    // true.
    m_asmStart = false;
    switch (RangeAs<Range>()) {
        case Range::ParenComment:
        case Range::AsmParenComment:
        case Range::BraceComment:
        case Range::AsmBraceComment:
            // Comment ranges resume on the next line; at the line break BreakProcIfAtBreak takes
            // the token instead.
            if (!BreakProcIfAtBreak()) CommentProc();
            break;
        default: DispatchProc(); break;
    }
}

void PasHighlighter::IdentProc() {
    const KeywordIndex& index = PasIndex();
    int length = 0;
    // Hash returns in length the number of leading letters it hashed; for "Read1" that is 4.
    const unsigned hash = index.Hash(m_line + m_run, m_line + m_len, length);
    const unsigned char after = ByteAt(m_run + length);
    // One digit or underscore right after the letters joins the lookup length, so "Read1" is
    // looked up as five bytes, and SkipSet then takes any further identifier bytes.
    if (m_run + length < m_len && (digitChars.test(after) || after == '_')) ++length;
    const Keyword* word = index.Find(hash, m_line + m_run, length);
    m_run += length;
    SkipSet(identChars);

    const Range range = RangeAs<Range>();
    bool isKey = word != nullptr;
    if (isKey) {
        // A tag can withdraw keyword status: "Read" outside a property declaration, or "overload"
        // without m_d4syntax, is reported as an identifier.
        switch (word->tag) {
            case propertyOnly: isKey = InProperty(range); break;
            case d4Only: isKey = m_d4syntax; break;
            case d4PropertyOnly: isKey = m_d4syntax && InProperty(range); break;
            default: break;
        }
    }
    if (!isKey) {
        SetKind(Kind::Identifier);
        return;
    }
    SetKind(Kind::Key);
    // Only a word that stays a keyword changes the range: "Asm" enters AsmBlock and marks
    // m_asmStart, "End" returns to Normal from an asm block or a property declaration, and
    // "Property" enters Property.
    switch (word->tag) {
        case asmWord:
            SetRange(Range::AsmBlock);
            m_asmStart = true;
            break;
        case endWord: SetRange(Range::Normal); break;
        case propertyWord: SetRange(Range::Property); break;
        default: break;
    }
}

void PasHighlighter::NumberProc() {
    ++m_run;
    SkipNumberRun(numberChars);
    SetKind(Kind::Number);
}

void PasHighlighter::HexProc() {
    ++m_run;
    SkipSet(hexChars);
    SetKind(Kind::Number);
}

// '#' and its digits, as in "#13", form one String token.
void PasHighlighter::CharCodeProc() {
    ++m_run;
    SkipSet(digitChars);
    SetKind(Kind::String);
}

void PasHighlighter::StringProc() {
    // Two apostrophes in a row are content; a string open at the line break ends there.
    QuotedRun('\'', '\'');
    SetKind(Kind::String);
}

void PasHighlighter::ParenProc() {
    const unsigned char next = Peek();
    if (next == '*') {
        // "(*" inside an asm block uses the asm variant so that closing it returns to AsmBlock.
        SetRange(RangeAs<Range>() == Range::AsmBlock ? Range::AsmParenComment : Range::ParenComment);
        m_run += 2;
        CommentProc();
        return;
    }
    // "(." is a two-byte symbol.
    m_run += next == '.' ? 2 : 1;
    SetKind(Kind::Symbol);
}

void PasHighlighter::BraceProc() {
    // m_run is not advanced here: CommentProc starts on the '{' itself, which is not '}', so "{}"
    // is one comment token two bytes long.
    SetRange(RangeAs<Range>() == Range::AsmBlock ? Range::AsmBraceComment : Range::BraceComment);
    CommentProc();
}

void PasHighlighter::CommentProc() {
    SetKind(Kind::Comment);
    const Range range = RangeAs<Range>();
    const bool paren = range == Range::ParenComment || range == Range::AsmParenComment;
    const bool inAsm = range == Range::AsmParenComment || range == Range::AsmBraceComment;
    while (!AtBreak()) {
        // Comments do not nest: the first "*)" or '}', by the comment's kind, ends it.
        if (paren ? (Cur() == '*' && Peek() == ')') : Cur() == '}') {
            m_run += paren ? 2 : 1;
            // Closing restores the state from before the comment opened, AsmBlock or Normal; with
            // no close on this line the comment range stays for the next one.
            SetRange(inAsm ? Range::AsmBlock : Range::Normal);
            return;
        }
        ++m_run;
    }
}

void PasHighlighter::SlashProc() {
    if (Peek() == '/') {
        // "//" runs to the line end; a lone '/' is a symbol.
        ToLineEndToken(static_cast<int>(Kind::Comment));
    } else {
        SymbolProc();
    }
}

void PasHighlighter::ColonOrGreaterProc() {
    // ":=" and ">=" are two-byte symbols; a lone ':' or '>' is one.
    m_run += Peek() == '=' ? 2 : 1;
    SetKind(Kind::Symbol);
}

void PasHighlighter::LessProc() {
    const unsigned char next = Peek();
    // "<=" and "<>" take two bytes.
    m_run += (next == '=' || next == '>') ? 2 : 1;
    SetKind(Kind::Symbol);
}

void PasHighlighter::DotProc() {
    const unsigned char next = Peek();
    // ".)" and ".." take two bytes.
    m_run += (next == ')' || next == '.') ? 2 : 1;
    SetKind(Kind::Symbol);
}

void PasHighlighter::AtProc() {
    // "@@" takes two bytes.
    m_run += Peek() == '@' ? 2 : 1;
    SetKind(Kind::Symbol);
}

void PasHighlighter::SemicolonProc() {
    // A semicolon ends a property declaration: after "property P: Integer read FP;" a later "Read"
    // is an identifier again.
    if (RangeAs<Range>() == Range::Property) SetRange(Range::Normal);
    SymbolProc();
}

// ---------------------------------------------------------------- settings of another editor

namespace {

constexpr const char* delphiKey = "\\SOFTWARE\\Borland\\Delphi";

}  // namespace

void PasHighlighter::ListUserSettings(std::vector<std::string>& list) {
    // Each subkey name under delphiKey in the local machine hive is listed as one entry.
    ListSubKeys(RootKey::HKEY_LOCAL_MACHINE, delphiKey, list);
}

bool PasHighlighter::ApplyUserSettings(int index) {
    std::vector<std::string> versions;
    ListUserSettings(versions);
    // The list is read again on each call; an index outside it returns false and changes nothing.
    if (index < 0 || index >= static_cast<int>(versions.size())) return false;
    const std::string& version = versions[static_cast<std::size_t>(index)];
    // A name starting with '2' or '3' selects the old format and the "\Highlight" subkey; any
    // other name reads "\Editor\Highlight", both under the current user hive.
    const bool oldFormat = !version.empty() && (version[0] == '2' || version[0] == '3');
    const std::string key = "\\Software\\Borland\\Delphi\\" + version + (oldFormat ? "\\Highlight" : "\\Editor\\Highlight");
    // Each attribute is paired with the value name it is stored under there, and the result of the
    // import is returned.
    return ImportEditorAttributes({{AsmAttri, "Assembler"},
                                   {CommentAttri, "Comment"},
                                   {IdentifierAttri, "Identifier"},
                                   {KeyAttri, "Reserved word"},
                                   {NumberAttri, "Number"},
                                   {SpaceAttri, "Whitespace"},
                                   {StringAttri, "string"},
                                   {SymbolAttri, "Symbol"}},
                                  RootKey::HKEY_CURRENT_USER, key, oldFormat);
}

}  // namespace morvel
