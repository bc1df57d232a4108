/*
 * Colours FoxPro programs with a byte-indexed proc table whose methods each consume one token and
 * set m_tokenKind. Words are looked up in a case-insensitive index of 256 keywords that includes
 * shortened forms such as appe and dele; the constructor builds that index after installing the
 * table. Strings may be delimited by double quotes, apostrophes or braces, and the double-quoted
 * and braced forms share StringTo. Comments start at && anywhere or at * when AtLineStart holds;
 * the comparison operators are one to three bytes.
 */
#include "highlight/HighlighterFoxpro.h"

#include "highlight/Keywords.h"
#include "platform/NameOrder.h"

namespace morvel {

namespace {

using Kind = FoxproHighlighter::Kind;
// Kind names in the order of the FoxproHighlighter::Kind enumerators.
constexpr std::array<std::string_view, 9> foxproKindNames = {
    "Comment", "Identifier", "Key", "EndOfLine", "Number", "Space", "String", "Symbol", "Unknown"};
// The Key kind as an int, used by IdentProc for matched keywords and by AtProc.
constexpr int key = static_cast<int>(Kind::Key);

constexpr Keyword foxproWords[] = {
    {"_msysmenu", key}, {"_screen", key}, {"abs", key}, {"accept", key}, {"acti", key}, {"activate", key},
    {"again", key}, {"alias", key}, {"all", key}, {"alltrim", key}, {"alternate", key}, {"and", key},
    {"ansi", key}, {"ansitooem", key}, {"aplabout", key}, {"appe", key}, {"append", key}, {"array", key},
    {"asc", key}, {"at", key}, {"atan", key}, {"atline", key}, {"autosave", key}, {"backcolor", key},
    {"bar", key}, {"barcount", key}, {"barprompt", key}, {"begin", key}, {"bell", key}, {"between", key},
    {"blan", key}, {"blank", key}, {"blink", key}, {"blocksize", key}, {"bof", key}, {"border", key},
    {"bott", key}, {"bottom", key}, {"box", key}, {"brow", key}, {"browse", key}, {"brstatus", key},
    {"build", key}, {"call", key}, {"cancel", key}, {"capslock", key}, {"caption", key}, {"carry", key},
    {"case", key}, {"century", key}, {"chr", key}, {"class", key}, {"classlib", key}, {"clear", key},
    {"clock", key}, {"clos", key}, {"close", key}, {"collate", key}, {"color", key}, {"comm", key},
    {"command", key}, {"commands", key}, {"compatible", key}, {"confirm", key}, {"console", key},
    {"copy", key}, {"create", key}, {"curdir", key}, {"currency", key}, {"cursor", key}, {"database", key},
    {"databases", key}, {"date", key}, {"debug", key}, {"decimals", key}, {"default", key}, {"define", key},
    {"dele", key}, {"delete", key}, {"deleted", key}, {"delimite", key}, {"delimiters", key},
    {"development", key}, {"device", key}, {"dim", key}, {"dimension", key}, {"display", key}, {"do", key},
    {"dohistory", key}, {"echo", key}, {"edit", key}, {"else", key}, {"empty", key}, {"endcase", key},
    {"enddo", key}, {"endfor", key}, {"endif", key}, {"endproc", key}, {"endscan", key}, {"eof", key},
    {"escape", key}, {"event", key}, {"events", key}, {"exact", key}, {"exclusive", key}, {"fclose", key},
    {"fcount", key}, {"fcreate", key}, {"field", key}, {"fields", key}, {"file", key}, {"files", key},
    {"fill", key}, {"filter", key}, {"fixed", key}, {"fopen", key}, {"for", key}, {"format", key},
    {"fputs", key}, {"from", key}, {"fullpath", key}, {"func", key}, {"functi", key}, {"function", key},
    {"fwrite", key}, {"gath", key}, {"gather", key}, {"get", key}, {"go", key}, {"headings", key},
    {"help", key}, {"helpfilter", key}, {"hours", key}, {"if", key}, {"index", key}, {"insert", key},
    {"intensity", key}, {"into", key}, {"key", key}, {"keycomp", key}, {"library", key}, {"local", key},
    {"locate", key}, {"lock", key}, {"logerrors", key}, {"macdesktop", key}, {"machelp", key},
    {"mackey", key}, {"margin", key}, {"mark", key}, {"memo", key}, {"memowidth", key}, {"memvar", key},
    {"menu", key}, {"message", key}, {"modal", key}, {"modi", key}, {"modify", key}, {"mouse", key},
    {"multilocks", key}, {"near", key}, {"next", key}, {"nocptrans", key}, {"not", key}, {"notify", key},
    {"nowait", key}, {"odometer", key}, {"of", key}, {"off", key}, {"on", key}, {"optimize", key},
    {"or", key}, {"order", key}, {"otherwise", key}, {"palette", key}, {"para", key}, {"parameter", key},
    {"parameters", key}, {"path", key}, {"pdsetup", key}, {"point", key}, {"printer", key},
    {"private", key}, {"proc", key}, {"proced", key}, {"procedure", key}, {"prompt", key}, {"public", key},
    {"push", key}, {"quit", key}, {"read", key}, {"readborder", key}, {"recno", key}, {"refresh", key},
    {"region", key}, {"regional", key}, {"rela", key}, {"relati", key}, {"relation", key},
    {"release", key}, {"repl", key}, {"repla", key}, {"replace", key}, {"reprocess", key},
    {"resource", key}, {"retu", key}, {"return", key}, {"rgb", key}, {"safety", key}, {"say", key},
    {"scan", key}, {"scat", key}, {"scatt", key}, {"scatter", key}, {"scheme", key}, {"schemes", key},
    {"scoreboard", key}, {"screen", key}, {"seek", key}, {"sele", key}, {"select", key},
    {"separator", key}, {"set", key}, {"shadows", key}, {"skip", key}, {"space", key}, {"status", key},
    {"step", key}, {"sticky", key}, {"store", key}, {"str", key}, {"sysmenu", key}, {"table", key},
    {"tag", key}, {"talk", key}, {"text", key}, {"textmerge", key}, {"this", key}, {"thisform", key},
    {"to", key}, {"top", key}, {"topic", key}, {"trbetween", key}, {"typeahead", key}, {"udfparms", key},
    {"unique", key}, {"use", key}, {"val", key}, {"view", key}, {"volume", key}, {"wait", key},
    {"while", key}, {"window", key}, {"with", key}, {"xcmdfile", key}, {"year", key},
};
// Stops the build if the word count changes without this check being updated.
static_assert(std::size(foxproWords) == 256);

// Built once, on the first call, with a hash that ignores case; the constructor calls this so the
// index exists before the first line is scanned.
const KeywordIndex& FoxproIndex() {
    static const KeywordIndex index(foxproWords, 160, KeywordHash::CaseInsensitive(), KeywordCompare::ByHashValue);
    return index;
}

// Bytes that continue a word; WordChars reports the same set.
const CharSet identChars = bytes::Set(bytes::letters + bytes::digits + "_");
// Bytes a number may continue with after its first digit.
const CharSet numberChars = bytes::Set(".0123456789EFXefx");

}  // namespace

// Each byte listed starts a token with the method beside it; ! and ? are plain symbols here, not
// comments.
const ProcTable& FoxproHighlighter::Procs() {
    static const ProcTable table = ProcTable::For<FoxproHighlighter>({
        {"!%()+,-/:;?[]^|~", &FoxproHighlighter::SymbolProc},
        {"\"", &FoxproHighlighter::StringProc},
        {"&", &FoxproHighlighter::AmpersandProc},
        {"'", &FoxproHighlighter::ApostropheProc},
        {"*", &FoxproHighlighter::StarProc},
        {".", &FoxproHighlighter::DotProc},
        {bytes::digits, &FoxproHighlighter::NumberProc},
        {"<", &FoxproHighlighter::LessProc},
        {"=", &FoxproHighlighter::EqualProc},
        {">", &FoxproHighlighter::GreaterProc},
        {"@", &FoxproHighlighter::AtProc},
        {bytes::letters + "_", &FoxproHighlighter::IdentProc},
        {"{", &FoxproHighlighter::BraceProc},
    });
    return table;
}

// Attributes are added and bound before kinds are mapped to them, and Unknown reuses the
// identifier attribute.
FoxproHighlighter::FoxproHighlighter() : FamilyBScanner(FamilyBMember::Foxpro, foxproKindNames) {
    CommentAttri = AddAttribute("Comment");
    IdentifierAttri = AddAttribute("Identifier");
    KeyAttri = AddAttribute("Reserved word");
    NumberAttri = AddAttribute("Number");
    SpaceAttri = AddAttribute("Space");
    StringAttri = AddAttribute("String");
    SymbolAttri = AddAttribute("Symbol");
    BindAttributes();
    MapKind(static_cast<int>(Kind::Comment), CommentAttri);
    MapKind(static_cast<int>(Kind::Identifier), IdentifierAttri);
    MapKind(static_cast<int>(Kind::Key), KeyAttri);
    MapKind(static_cast<int>(Kind::Number), NumberAttri);
    MapKind(static_cast<int>(Kind::Space), SpaceAttri);
    MapKind(static_cast<int>(Kind::String), StringAttri);
    MapKind(static_cast<int>(Kind::Symbol), SymbolAttri);
    MapKind(static_cast<int>(Kind::Unknown), IdentifierAttri);
    UseProcs(Procs());
    FoxproIndex();
    LoadDefaultFilter();
}

CharSet FoxproHighlighter::WordChars() const { return identChars; }

// Advances by the length Lookup reports and then over any remaining word bytes, so the token
// always ends at the word's end; it is a keyword only when Lookup returned one.
void FoxproHighlighter::IdentProc() {
    const KeywordIndex::Match match = FoxproIndex().Lookup(m_line + m_run, m_line + m_len);
    m_run += match.length;
    SkipSet(identChars);
    m_tokenKind = match.keyword ? key : m_kIdentifier;
}

// The first digit is taken here and SkipNumberRun extends the token over numberChars.
void FoxproHighlighter::NumberProc() {
    ++m_run;
    SkipNumberRun(numberChars);
    m_tokenKind = m_kNumber;
}

// The backslash test comes before the break test, so a line feed right after a backslash is taken
// with it. Any other break byte ends the string without being consumed and is left for the next
// token. The closing byte is consumed before the loop stops, so it belongs to the string.
void FoxproHighlighter::StringTo(unsigned char close) {
    while (m_run < m_len) {
        const unsigned char c = Cur();
        if (c == '\\' && Peek() == '\n') {
            m_run += 2;
            continue;
        }
        if (IsBreakByte(c)) break;
        ++m_run;
        if (c == close) break;
    }
    m_tokenKind = m_kString;
}

// Steps over the opening quote, or all three of a triple quote, then scans to the next double
// quote. For two quotes in a row the run starts at the second, which StringTo takes as the close,
// giving a two-byte token.
void FoxproHighlighter::StringProc() {
    if (Peek(1) == '"' && Peek(2) == '"') m_run += 2;
    ++m_run;
    StringTo('"');
}

// QuotedRun scans the apostrophe string; the kind is set afterwards.
void FoxproHighlighter::ApostropheProc() {
    QuotedRun('\'', 0);
    m_tokenKind = m_kString;
}

// An open brace starts a string that runs to the next close brace or the line's break.
void FoxproHighlighter::BraceProc() {
    ++m_run;
    StringTo('}');
}

// A doubled ampersand comments out the rest of the line; a single one is a symbol.
void FoxproHighlighter::AmpersandProc() {
    if (Peek() == '&') {
        ToLineEndToken(m_kComment);
    } else {
        SymbolProc();
    }
}

// A star is a comment only when AtLineStart holds; elsewhere it is a symbol.
void FoxproHighlighter::StarProc() {
    if (AtLineStart()) {
        ToLineEndToken(m_kComment);
    } else {
        SymbolProc();
    }
}

// Compares the candidates case-insensitively in list order and takes the first that fits in the
// bytes left; .t. gives three bytes, .not. five, and a dot with no match is a one-byte symbol.
void FoxproHighlighter::DotProc() {
    int length = 1;
    for (std::string_view op : {".T.", ".F.", ".AND.", ".NOT.", ".OR."}) {
        if (m_len - m_run >= static_cast<int>(op.size()) &&
            EqualsIgnoreCase(std::string_view(m_line + m_run, op.size()), op)) {
            length = static_cast<int>(op.size());
            break;
        }
    }
    m_run += length;
    m_tokenKind = m_kSymbol;
}

// The second byte is tested first so <<= is one three-byte token; << and <= take two bytes, a lone
// < one.
void FoxproHighlighter::LessProc() {
    if (Peek() == '<') {
        m_run += Peek(2) == '=' ? 3 : 2;
    } else {
        m_run += Peek() == '=' ? 2 : 1;
    }
    m_tokenKind = m_kSymbol;
}

// Mirrors LessProc: >>= is three bytes, >> and >= two, a lone > one.
void FoxproHighlighter::GreaterProc() {
    if (Peek() == '>') {
        m_run += Peek(2) == '=' ? 3 : 2;
    } else {
        m_run += Peek() == '=' ? 2 : 1;
    }
    m_tokenKind = m_kSymbol;
}

// == is a two-byte symbol, a single = one byte.
void FoxproHighlighter::EqualProc() {
    m_run += Peek() == '=' ? 2 : 1;
    m_tokenKind = m_kSymbol;
}

// An at sign is always a one-byte token of the key kind.
void FoxproHighlighter::AtProc() {
    ++m_run;
    m_tokenKind = key;
}

}  // namespace morvel
