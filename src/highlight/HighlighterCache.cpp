/*
 * Highlights a command language in which a word counts as a command only in command position, and
 * whose embedded SQL and HTML blocks can span lines. Scan hands each token to EmbeddedProc while
 * the range says an embedded block is open, and otherwise to the per-byte Procs table. The procs
 * share one packed range value and keep it current. Line feeds and most spaces turn the command
 * flag on, a command keyword sets AfterCommand, and most other tokens reset the construct to
 * Normal. WordProc, DollarProc and AmpersandProc all query one keyword index built with a
 * case-insensitive hash.
 */
#include "highlight/HighlighterCache.h"

#include "highlight/Keywords.h"

namespace morvel {

namespace {

using Kind = CacheHighlighter::Kind;
using Range = CacheHighlighter::Range;
constexpr std::array<std::string_view, 18> cacheKindNames = {
    "Class",  "Comment", "Function", "Identifier", "Key",   "EndOfLine",    "Number",   "Preprocessor", "Space",
    "String", "Symbol",  "Indirect", "Label",      "Macro", "UserFunction", "Embedded", "EmbeddedText", "Unknown"};
constexpr int key = static_cast<int>(Kind::Key);
// Tags on the two embedded openers; AmpersandProc reads them to choose between Range::EmbeddedSQL
// and Range::EmbeddedHTML.
constexpr int sqlTag = 1;
constexpr int htmlTag = 2;

// Full command names and their abbreviations are separate entries. The "&html" and "&sql" entries
// carry the Embedded kind instead of Key, and DollarProc reports "$" entries with Key as Function.
constexpr Keyword cacheWords[] = {
    // commands and the two embedded markers
    {"b", key}, {"break", key}, {"c", key}, {"close", key}, {"d", key}, {"do", key}, {"e", key},
    {"else", key}, {"f", key}, {"for", key}, {"g", key}, {"goto", key}, {"h", key}, {"halt", key},
    {"hang", key}, {"i", key}, {"if", key}, {"j", key}, {"job", key}, {"k", key}, {"kill", key},
    {"l", key}, {"lock", key}, {"m", key}, {"merge", key}, {"n", key}, {"new", key}, {"o", key},
    {"open", key}, {"p", key}, {"print", key}, {"q", key}, {"quit", key}, {"r", key}, {"read", key},
    {"s", key}, {"set", key}, {"tc", key}, {"tcommint", key}, {"tro", key}, {"trollback", key},
    {"ts", key}, {"tstart", key}, {"u", key}, {"use", key}, {"vi", key}, {"view", key}, {"w", key},
    {"write", key}, {"x", key}, {"xecute", key}, {"zb", key}, {"zbreak", key}, {"zi", key},
    {"zinsert", key}, {"zk", key}, {"zkill", key}, {"zl", key}, {"zload", key}, {"zn", key},
    {"znspace", key}, {"zp", key}, {"zprint", key}, {"zq", key}, {"zquit", key}, {"zr", key},
    {"zremove", key}, {"zs", key}, {"zsave", key}, {"zsync", key}, {"ztrap", key}, {"zw", key},
    {"zwrite", key}, {"zzdump", key},
    {"&html", static_cast<int>(Kind::Embedded), htmlTag}, {"&sql", static_cast<int>(Kind::Embedded), sqlTag},
    // functions and special variables
    {"$a", key}, {"$ascii", key}, {"$c", key}, {"$char", key}, {"$d", key}, {"$data", key},
    {"$device", key}, {"$e", key}, {"$ec", key}, {"$ecode", key}, {"$es", key}, {"$estack", key},
    {"$et", key}, {"$etrap", key}, {"$extract", key}, {"$f", key}, {"$find", key}, {"$fn", key},
    {"$fnumber", key}, {"$g", key}, {"$get", key}, {"$h", key}, {"$horolog", key}, {"$i", key},
    {"$in", key}, {"$increment", key}, {"$inumber", key}, {"$io", key}, {"$j", key}, {"$job", key},
    {"$justify", key}, {"$k", key}, {"$key", key}, {"$l", key}, {"$lb", key}, {"$ld", key},
    {"$length", key}, {"$lf", key}, {"$lg", key}, {"$li", key}, {"$list", key}, {"$listbuild", key},
    {"$listdata", key}, {"$listfind", key}, {"$listget", key}, {"$listlength", key}, {"$ll", key},
    {"$n", key}, {"$na", key}, {"$name", key}, {"$next", key}, {"$o", key}, {"$order", key},
    {"$p", key}, {"$piece", key}, {"$principal", key}, {"$q", key}, {"$ql", key}, {"$qlength", key},
    {"$qs", key}, {"$qsubscript", key}, {"$query", key}, {"$quit", key}, {"$r", key}, {"$random", key},
    {"$re", key}, {"$reverse", key}, {"$s", key}, {"$select", key}, {"$st", key}, {"$stack", key},
    {"$storage", key}, {"$t", key}, {"$test", key}, {"$text", key}, {"$tl", key}, {"$tlevel", key},
    {"$tr", key}, {"$translate", key}, {"$vi", key}, {"$view", key}, {"$x", key}, {"$y", key},
    {"$za", key}, {"$zabs", key}, {"$zarccos", key}, {"$zarcsin", key}, {"$zarctan", key}, {"$zb", key},
    {"$zbitand", key}, {"$zbitcount", key}, {"$zbitfind", key}, {"$zbitget", key}, {"$zbitlen", key},
    {"$zbitnot", key}, {"$zbitor", key}, {"$zbitset", key}, {"$zbitstr", key}, {"$zbitxor", key},
    {"$zboolean", key}, {"$zc", key}, {"$zchild", key}, {"$zconvert", key}, {"$zcos", key},
    {"$zcot", key}, {"$zcrc", key}, {"$zcsc", key}, {"$zcvt", key}, {"$zcyc", key}, {"$zdate", key},
    {"$zdateh", key}, {"$zdatetime", key}, {"$zdatetimeh", key}, {"$ze", key}, {"$zeof", key},
    {"$zerr", key}, {"$zerror", key}, {"$zexp", key}, {"$zf", key}, {"$zh", key}, {"$zhex", key},
    {"$zhorolog", key}, {"$zi", key}, {"$zincr", key}, {"$zincrement", key}, {"$zio", key},
    {"$zis", key}, {"$ziswide", key}, {"$zjob", key}, {"$zla", key}, {"$zlascii", key}, {"$zlc", key},
    {"$zlchar", key}, {"$zln", key}, {"$zlog", key}, {"$zmode", key}, {"$zn", key}, {"$zname", key},
    {"$znext", key}, {"$znspace", key}, {"$zo", key}, {"$zorder", key}, {"$zp", key}, {"$zparent", key},
    {"$zpi", key}, {"$zpos", key}, {"$zposition", key}, {"$zpower", key}, {"$zprevious", key},
    {"$zr", key}, {"$zreference", key}, {"$zs", key}, {"$zse", key}, {"$zsearch", key}, {"$zsec", key},
    {"$zseek", key}, {"$zsin", key}, {"$zsort", key}, {"$zsqr", key}, {"$zstorage", key},
    {"$zstrip", key}, {"$zt", key}, {"$ztan", key}, {"$zth", key}, {"$ztime", key}, {"$ztimeh", key},
    {"$ztimestamp", key}, {"$ztrap", key}, {"$zts", key}, {"$zu", key}, {"$zutil", key}, {"$zv", key},
    {"$zversion", key}, {"$zw", key}, {"$zwa", key}, {"$zwascii", key}, {"$zwbp", key},
    {"$zwbpack", key}, {"$zwbunp", key}, {"$zwbunpack", key}, {"$zwc", key}, {"$zwchar", key},
    {"$zwidth", key}, {"$zwp", key}, {"$zwpack", key}, {"$zwunp", key}, {"$zwunpack", key}, {"$zz", key},
    {"$zzdec", key}, {"$zzenkaku", key}, {"$zzhex", key},
    // structured system variables
    {"^$g", key}, {"^$global", key}, {"^$j", key}, {"^$job", key}, {"^$l", key}, {"^$lock", key},
    {"^$r", key}, {"^$routine", key},
};
static_assert(std::size(cacheWords) == 275);

// Letters 1-26 without regard to case; "$", "&", "^" and the digits take part but add 0.
KeywordHash CacheHash() {
    KeywordHash hash = KeywordHash::CaseInsensitive().WithChars(bytes::letters + bytes::digits + "$&^");
    hash.values['_'] = 0;
    return hash;
}

// Built once on first call; the constructor calls it so the index exists before any line is
// scanned.
const KeywordIndex& CacheIndex() {
    static const KeywordIndex index(cacheWords, 151, CacheHash(), KeywordCompare::ByHashValue);
    return index;
}

// '%' and '^' count as word bytes here. identOrHash adds '#' for class names after "##", and
// identOrDollar adds '$' for the names DollarProc scans.
const CharSet identChars = bytes::Set(bytes::letters + bytes::digits + "%^");
const CharSet identOrHash = bytes::Set(bytes::letters + bytes::digits + "%^#");
const CharSet identOrDollar = bytes::Set(bytes::letters + bytes::digits + "%^$");
const CharSet numberChars = bytes::Set(".0123456789Ee");

}  // namespace

// Broad byte ranges come first, and the entries after them take over their bytes. This gives "\n",
// "\r", '"', '#' and the others their own procs instead of the space or symbol proc.
const ProcTable& CacheHighlighter::Procs() {
    static const ProcTable table = ProcTable::For<CacheHighlighter>({
            {bytes::Range(1, 32), &CacheHighlighter::CacheSpaceProc},
            {"\n", &CacheHighlighter::CacheLFProc},
            {"\r", &CacheHighlighter::CacheCRProc},
            {bytes::Range(33, 126), &CacheHighlighter::OtherSymbolProc},
            {"\"", &CacheHighlighter::StringProc},
            {"#", &CacheHighlighter::HashProc},
            {"$", &CacheHighlighter::DollarProc},
            {bytes::letters + "%^", &CacheHighlighter::WordProc},
            {"&", &CacheHighlighter::AmpersandProc},
            {bytes::digits, &CacheHighlighter::DigitProc},
            {";", &CacheHighlighter::SemicolonProc},
            {"@", &CacheHighlighter::AtProc},
            {"`{|}~", &CacheHighlighter::UnknownProc},
        });
    return table;
}

CacheHighlighter::CacheHighlighter() : FamilyBScanner(FamilyBMember::Cache, cacheKindNames) {
    ClassAttri = AddAttribute("Class");
    CommentAttri = AddAttribute("Comment", clNone, clNone, fsItalic);
    FunctionAttri = AddAttribute("Function");
    HighlighterAttributes* identifier = AddAttribute("Identifier");
    KeyAttri = AddAttribute("Reserved word", clNone, clNone, fsBold);
    NumberAttri = AddAttribute("Number");
    PreprocesorAttri = AddAttribute("Direction");
    SpaceAttri = AddAttribute("Space");
    HighlighterAttributes* string = AddAttribute("String");
    SymbolAttri = AddAttribute("Symbol");
    IndirectAttri = AddAttribute("Indirect");
    LabelAttri = AddAttribute("Label");
    MacroAttri = AddAttribute("Macro");
    UserFunctionAttri = AddAttribute("User functions");
    EmbededSQLandHTMLAttri = AddAttribute("Embedded SQL");
    EmbededTextAttri = AddAttribute("Embedded text");
    BindAttributes();
    // Identifiers and strings are no standard attributes of this language.
    HighlighterAttributes* const byKind[] = {ClassAttri,    CommentAttri,     FunctionAttri, identifier,
                                             KeyAttri,      nullptr,          NumberAttri,   PreprocesorAttri,
                                             SpaceAttri,    string,           SymbolAttri,   IndirectAttri,
                                             LabelAttri,    MacroAttri,       UserFunctionAttri,
                                             EmbededSQLandHTMLAttri, EmbededTextAttri, identifier};
    for (int kind = 0; kind < static_cast<int>(std::size(byKind)); ++kind) MapKind(kind, byKind[kind]);
    UseProcs(Procs());
    CacheIndex();
    LoadDefaultFilter();
}

CharSet CacheHighlighter::WordChars() const { return identChars; }

void CacheHighlighter::Scan() {
    // Tested first, so reaching the line end inside an embedded block still yields an end-of-line
    // token.
    if (AtEnd()) {
        m_tokenKind = m_eol;
    } else if (Construct() == Range::EmbeddedSQL || Construct() == Range::EmbeddedHTML) {
        EmbeddedProc();
    } else {
        DispatchProc();
    }
}

void CacheHighlighter::EmbeddedProc() {
    const unsigned char open = Construct() == Range::EmbeddedSQL ? '(' : '<';
    const unsigned char close = Construct() == Range::EmbeddedSQL ? ')' : '>';
    // AmpersandProc opened the block with depth 1 and the first-bracket flag set, so the first
    // opening bracket met is the one already counted. For &sql(a(b)) the token "(a(b))" runs like
    // this: '(' clears the flag, '(' makes 2, ')' makes 1, and ')' makes 0, after which the loop
    // stops.
    bool first = FirstBracket();
    unsigned depth = Depth();
    if (depth == 0) {  // nothing open: the construct is over
        // Pack clears the first-bracket flag and keeps the command flag, and the byte is then
        // scanned as ordinary code.
        Pack(Range::Normal, CommandFlag(), false, 0);
        DispatchProc();
        return;
    }
    m_tokenKind = static_cast<int>(Kind::Embedded);
    // The byte that brings the depth to 0 is taken into the token, so the closing bracket is
    // embedded text too.
    while (m_run < m_len && depth != 0) {
        const unsigned char c = Cur();
        if (c == 0) break;  // a 0 byte inside the line is a token of its own
        if (c == open) {
            if (first) {
                first = false;
            } else {
                ++depth;
            }
        } else if (c == close) {
            --depth;
        }
        ++m_run;
    }
    if (m_run == m_tokenPos) {  // standing on a 0 byte
        UnknownProc();
        return;
    }
    // If the line ends before the depth reaches 0, the depth and flag are saved in the range and
    // the next line's Scan resumes here.
    Pack(depth == 0 ? Range::Normal : Construct(), CommandFlag(), first, depth);
}

void CacheHighlighter::CacheLFProc() {
    LFProc();
    SetCommandFlag(true);
}

void CacheHighlighter::CacheCRProc() {
    CRProc();
    SetConstruct(Range::Normal);
}

// After a command, a single space means arguments follow, so the flag goes off; two or more
// spaces, or a space anywhere else, turn it on. In "s x=1 w x" the "s" is a keyword and its one
// space makes "x" an identifier. The space after "1" (construct Normal) then makes "w" a keyword
// again.
void CacheHighlighter::CacheSpaceProc() {
    SpaceProc();
    const bool single = m_run - m_tokenPos == 1;
    SetCommandFlag(Construct() == Range::AfterCommand ? !single : true);
}

void CacheHighlighter::StringProc() {
    DoubledQuoteStringProc();
    // Resetting the construct lets a following space turn the command flag on.
    SetConstruct(Range::Normal);
}

void CacheHighlighter::HashProc() {
    // A "##" pair starts a class reference, taken together with its name as one Class token.
    if (Peek() == '#') {
        m_run += 2;
        SkipSet(identOrHash);
        m_tokenKind = static_cast<int>(Kind::Class);
        SetConstruct(Range::Normal);
        return;
    }
    bool leading = true;
    // leading stays true only while every byte before the '#' is a space or '#', so "  #include"
    // is a preprocessor line and "s #" gives a symbol.
    for (int i = 0; i < m_run && leading; ++i) leading = ByteAt(i) == ' ' || ByteAt(i) == '#';
    if (leading) {
        ++m_run;
        SkipSet(identOrHash);
        m_tokenKind = static_cast<int>(Kind::Preprocessor);
        SetConstruct(Range::Normal);
        return;
    }
    SymbolProc();
}

void CacheHighlighter::DollarProc() {
    // Three dollars mark a macro and two a user function; in those cases no lookup is made and the
    // token takes the dollars and the name.
    if (LookingAt("$$$")) {
        m_tokenKind = static_cast<int>(Kind::Macro);
    } else if (LookingAt("$$")) {
        m_tokenKind = static_cast<int>(Kind::UserFunction);
    } else {
        const KeywordIndex::Match match = CacheIndex().Lookup(m_line + m_run, m_line + m_len);
        const int kind = match.keyword ? match.keyword->kind : m_kIdentifier;
        // A Key match becomes Function, so "$piece" is a Function token; other kinds from the
        // index pass through, and a miss is an Identifier.
        m_tokenKind = kind == key ? static_cast<int>(Kind::Function) : kind;
    }
    // The token is the '$' plus the identOrDollar run after it, so m_run needs no match length
    // here.
    ++m_run;
    SkipSet(identOrDollar);
    SetConstruct(Range::Normal);
}

void CacheHighlighter::WordProc() {
    // Any word that starts a line is a label, and the command flag and construct are left as they
    // are.
    if (AtLineStart()) {
        ++m_run;
        SkipSet(identChars);
        m_tokenKind = static_cast<int>(Kind::Label);
        return;
    }
    const bool caret = Cur() == '^';
    // A '^' reference is looked up even outside command position, which lets the "^$"
    // system-variable entries match.
    if (caret) SetCommandFlag(true);
    SetConstruct(Range::Normal);
    // Outside command position a word is never looked up, so "set" after "s " is an Identifier.
    if (!CommandFlag()) {
        SkipSet(identChars);
        m_tokenKind = m_kIdentifier;
        return;
    }
    const KeywordIndex::Match match = CacheIndex().Lookup(m_line + m_run, m_line + m_len);
    m_tokenKind = match.keyword ? match.keyword->kind : m_kIdentifier;
    // Set even when the word turns out to be an identifier, so the next single space still
    // switches the command flag off.
    SetConstruct(Range::AfterCommand);
    if (!caret) {
        const unsigned char after = ByteAt(m_run + match.length);
        // A keyword counts only when followed by the line end, a line break, a space or ':'; in
        // "s.x" the "s" is an Identifier.
        if (!(after == 0 || after == '\n' || after == '\r' || after == ' ' || after == ':')) m_tokenKind = m_kIdentifier;
    }
    m_run += match.length;
    SkipSet(identChars);
    if (m_run == m_tokenPos) ++m_run;  // a lone "%" or "^" that nothing follows
}

void CacheHighlighter::AmpersandProc() {
    // Only "&sql" and "&html" open a block; any other '&' is a symbol.
    const KeywordIndex::Match match = CacheIndex().Lookup(m_line + m_run, m_line + m_len);
    if (match.keyword && (match.keyword->tag == sqlTag || match.keyword->tag == htmlTag)) {
        m_run += match.length;
        m_tokenKind = static_cast<int>(Kind::Embedded);
        // The token is just the marker word. The block starts with depth 1 and the first-bracket
        // flag set, and the command flag is kept.
        Pack(match.keyword->tag == sqlTag ? Range::EmbeddedSQL : Range::EmbeddedHTML, CommandFlag(), true, 1);
        return;
    }
    SymbolProc();
}

void CacheHighlighter::DigitProc() {
    // A digit that starts a line begins a numeric label, and the command flag is cleared.
    if (AtLineStart()) {
        ++m_run;
        SkipSet(identChars);
        m_tokenKind = static_cast<int>(Kind::Label);
        SetCommandFlag(false);
        return;
    }
    ++m_run;
    SkipNumberRun(numberChars);
    m_tokenKind = m_kNumber;
    SetConstruct(Range::Normal);
}

void CacheHighlighter::SemicolonProc() {
    // A doubled ";;" marks embedded text to the line end, and a single ';' a comment.
    ToLineEndToken(Peek() == ';' ? static_cast<int>(Kind::EmbeddedText) : m_kComment);
}

void CacheHighlighter::AtProc() {
    ++m_run;
    SkipSet(identChars);
    m_tokenKind = static_cast<int>(Kind::Indirect);
    SetConstruct(Range::Normal);
}

void CacheHighlighter::OtherSymbolProc() {
    // Any other punctuation resets the construct, so a space after it turns the command flag back
    // on.
    SymbolProc();
    SetConstruct(Range::Normal);
}

}  // namespace morvel
