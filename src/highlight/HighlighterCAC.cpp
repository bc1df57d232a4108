#include "highlight/HighlighterCAC.h"

#include "highlight/Keywords.h"

namespace morvel {

namespace {

using Kind = CACHighlighter::Kind;
using Range = CACHighlighter::Range;
constexpr std::array<std::string_view, 10> cacKindNames = {
    "Comment", "Directive", "Identifier", "Key", "EndOfLine", "Number", "Space", "String", "Symbol", "Unknown"};
constexpr int key = static_cast<int>(Kind::Key);

// Entries are written in capitals and indexed with a case-insensitive hash; all carry the Key kind
// and no tag.
constexpr Keyword cacWords[] = {
    {"AADD", key}, {"ABS", key}, {"AND", key}, {"ANNOUNCE", key}, {"ASC", key}, {"AT", key},
    {"AVERAGE", key}, {"BEGIN", key}, {"BOF", key}, {"BREAK", key}, {"CALL", key}, {"CANCEL", key},
    {"CDOW", key}, {"CHR", key}, {"CLEAR", key}, {"CLOSE", key}, {"CMONTH", key}, {"COL", key},
    {"COMMIT", key}, {"CONTINUE", key}, {"COPY", key}, {"COUNT", key}, {"CREATE", key}, {"CTOD", key},
    {"DATE", key}, {"DAY", key}, {"DECLARE", key}, {"DELETE", key}, {"DELETED", key}, {"DEVPOS", key},
    {"DIR", key}, {"DISPLAY", key}, {"DOW", key}, {"DTOC", key}, {"DTOS", key}, {"EJECT", key},
    {"ELSE", key}, {"ELSEIF", key}, {"EMPTY", key}, {"ENDCASE", key}, {"ENDDO", key}, {"ENDIF", key},
    {"EOF", key}, {"ERASE", key}, {"EXIT", key}, {"EXP", key}, {"EXTERNAL", key}, {"FCOUNT", key},
    {"FIELD", key}, {"FIELDNAME", key}, {"FILE", key}, {"FIND", key}, {"FLOCK", key}, {"FOR", key},
    {"FOUND", key}, {"FUNCTION", key}, {"GET", key}, {"GO", key}, {"IF", key}, {"IIF", key},
    {"INDEX", key}, {"INIT", key}, {"INKEY", key}, {"INPUT", key}, {"INT", key}, {"JOIN", key},
    {"KEYBOARD", key}, {"LASTREC", key}, {"LEN", key}, {"LIST", key}, {"LOCAL", key}, {"LOCATE", key},
    {"LOCK", key}, {"LOG", key}, {"LOWER", key}, {"LTRIM", key}, {"MAX", key}, {"MEMVAR", key},
    {"MIN", key}, {"MONTH", key}, {"NOT", key}, {"NOTE", key}, {"OR", key}, {"PACK", key},
    {"PARAMETERS", key}, {"PCOL", key}, {"PCOUNT", key}, {"PRIVATE", key}, {"PROCEDURE", key},
    {"PROMPT", key}, {"PROW", key}, {"PUBLIC", key}, {"QUIT", key}, {"READ", key}, {"RECALL", key},
    {"RECCOUNT", key}, {"RECNO", key}, {"REINDEX", key}, {"RELEASE", key}, {"RENAME", key},
    {"REPLACE", key}, {"REPLICATE", key}, {"REQUEST", key}, {"RESTORE", key}, {"RETURN", key},
    {"RLOCK", key}, {"ROUND", key}, {"ROW", key}, {"RTRIM", key}, {"RUN", key}, {"SAVE", key},
    {"SAY", key}, {"SECONDS", key}, {"SEEK", key}, {"SELECT", key}, {"SEQUENCE", key}, {"SETPOS", key},
    {"SKIP", key}, {"SORT", key}, {"SPACE", key}, {"SQRT", key}, {"STATIC", key}, {"STORE", key},
    {"STR", key}, {"SUBSTR", key}, {"SUM", key}, {"TEXT", key}, {"TIME", key}, {"TOTAL", key},
    {"TRANSFORM", key}, {"TRIM", key}, {"TYPE", key}, {"UNLOCK", key}, {"UPDATE", key}, {"UPPER", key},
    {"USE", key}, {"VAL", key}, {"VALTYPE", key}, {"WAIT", key}, {"WHILE", key}, {"WORD", key},
    {"YEAR", key}, {"ZAP", key},
};
static_assert(std::size(cacWords) == 143);

// Built once, on the first call, as a function-local static; the constructor calls it so the cost
// falls there and not on the first identifier scanned.
const KeywordIndex& CacIndex() {
    static const KeywordIndex index(cacWords, 124, KeywordHash::CaseInsensitive(), KeywordCompare::ByHashValue);
    return index;
}

const CharSet identChars = bytes::Set(bytes::letters + bytes::digits + "_");
// Digits plus '.', 'E' and 'e', so a decimal with an exponent such as 1.5E3 stays one Number
// token; no sign byte is in the set.
const CharSet numberChars = bytes::Set(".0123456789Ee");

}  // namespace

// Maps the first byte of a token to its proc. '*' and '/' get procs of their own, apart from the
// other symbol bytes, because each can open a comment.
const ProcTable& CACHighlighter::Procs() {
    static const ProcTable table = ProcTable::For<CACHighlighter>({
        {"!$&()+,-.:;<=>?@[]{}", &CACHighlighter::SymbolProc},
        {"\"'", &CACHighlighter::StringProc},
        {"#", &CACHighlighter::DirectiveProc},
        {"*", &CACHighlighter::StarProc},
        {"/", &CACHighlighter::SlashProc},
        {bytes::digits, &CACHighlighter::NumberProc},
        {bytes::letters, &CACHighlighter::IdentProc},
    });
    return table;
}

CACHighlighter::CACHighlighter()
    : FamilyBScanner(FamilyBMember::CAC, cacKindNames, static_cast<RangeValue>(Range::Normal)) {
    CommentAttri = AddAttribute("Comment", clNone, clNone, fsItalic);
    IdentifierAttri = AddAttribute("Identifier");
    KeyAttri = AddAttribute("Reserved word", clNone, clNone, fsBold);
    NumberAttri = AddAttribute("Number");
    SpaceAttri = AddAttribute("Space");
    StringAttri = AddAttribute("String");
    OperatorAttri = AddAttribute("Operator");
    DirecAttri = AddAttribute("Preprocessor");
    BindAttributes();
    MapKind(static_cast<int>(Kind::Comment), CommentAttri);
    MapKind(static_cast<int>(Kind::Directive), DirecAttri);
    MapKind(static_cast<int>(Kind::Identifier), IdentifierAttri);
    MapKind(static_cast<int>(Kind::Key), KeyAttri);
    MapKind(static_cast<int>(Kind::Number), NumberAttri);
    MapKind(static_cast<int>(Kind::Space), SpaceAttri);
    MapKind(static_cast<int>(Kind::String), StringAttri);
    MapKind(static_cast<int>(Kind::Symbol), OperatorAttri);
    MapKind(static_cast<int>(Kind::Unknown), OperatorAttri);
    UseProcs(Procs());
    CacIndex();
    LoadDefaultFilter();
}

void CACHighlighter::Scan() {
    if (RangeAs<Range>() == Range::BlockComment) {
        CommentProc();
    } else {
        DispatchProc();
    }
}

// The match length moves m_run past the keyword, and SkipSet then takes any further identifier
// bytes. The token therefore ends at the first non-identifier byte and is Key only when Lookup
// reported a keyword.
void CACHighlighter::IdentProc() {
    const KeywordIndex::Match match = CacIndex().Lookup(m_line + m_run, m_line + m_len);
    m_run += match.length;
    SkipSet(identChars);
    m_tokenKind = match.keyword ? key : m_kIdentifier;
}

void CACHighlighter::NumberProc() {
    ++m_run;
    SkipNumberRun(numberChars);
    m_tokenKind = m_kNumber;
}

void CACHighlighter::StringProc() {
    const unsigned char quote = Cur();
    const unsigned char a = Peek(1);
    // When the two bytes after the opening quote are the same quote character, as in """x", the
    // scan moves two bytes on before QuotedRun looks for the closing quote.
    if (a == Peek(2) && (a == '\'' || a == '"')) m_run += 2;
    QuotedRun(quote, 0);
    m_tokenKind = m_kString;
}

void CACHighlighter::DirectiveProc() {
    // The directive token stops at a line break, at the first quote or at "//", so a string or
    // line comment after it gets its own token. In #include "x.ch" the token is "#include " and
    // the file name is scanned as a String.
    ++m_run;
    while (!AtBreak() && Cur() != '"' && Cur() != '\'' && !LookingAt("//")) ++m_run;
    m_tokenKind = static_cast<int>(Kind::Directive);
}

void CACHighlighter::StarProc() {
    // '*' opens a comment to the line end only as the first byte of a line; anywhere else, even
    // after spaces, it is an operator.
    if (AtLineStart() || ByteAt(m_run - 1) == '\n' || ByteAt(m_run - 1) == '\r') {
        ToLineEndToken(m_kComment);
    } else {
        SymbolProc();
    }
}

void CACHighlighter::SlashProc() {
    if (Peek() == '*') {
        SetRange(Range::BlockComment);
        m_run += 2;
        CommentProc();
    } else if (Peek() == '/') {
        ToLineEndToken(m_kComment);
    } else {
        SymbolProc();
    }
}

void CACHighlighter::CommentProc() {
    if (m_run == m_tokenPos && BreakProcIfAtBreak()) return;
    m_tokenKind = m_kComment;
    if (SkipPast("*/")) SetRange(Range::Normal);
}

}  // namespace morvel
