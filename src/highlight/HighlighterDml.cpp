/*
 * Highlights DML on top of FamilyBScanner. Most of the work is in IdentProc. It hashes a word and
 * looks it up in a case-insensitive index of 264 words. It then picks the token kind from the
 * word's rule and from whether '/' or '%' stands directly before it. The rules for Add, Find, In
 * and To also use the range as a small state machine. Add or Find leaves a pending state that a
 * later To or In consumes, and that word then becomes a Key. Other procs handle '!' comment lines,
 * '#' variables, numbers and short symbol pairs.
 */
#include "highlight/HighlighterDml.h"

#include <array>

#include "highlight/Keywords.h"

namespace morvel {

namespace {

// One name for each Kind enumerator, in the same order, 15 in all.
constexpr std::array<std::string_view, 15> dmlKindNames = {
    "Block",  "Comment", "Form",  "Function", "Identifier", "Key",    "EndOfLine", "Number",
    "Qualifier", "Space", "Special", "String", "Symbol",    "Unknown", "Variable"};

using Kind = DmlHighlighter::Kind;
using Range = DmlHighlighter::Range;

// A word's kind stands plain, after a slash and after a percent sign; Add, Find, In and To also
// read and set the range.
enum Rule : int {
    // Each enumerator's value is the index of its row in contextKinds, so a new rule needs a row
    // at the same position there.
    command,
    addWord,
    findWord,
    inWord,
    toWord,
    keyQualifierKey,
    keyKeySpecial,
    qualifier,
    identQualifierSpecial,
    identIdentSpecial,
    identFunctionIdent,
    function,
    functionQualifierFunction,
    block,
    form,
    formFormSpecial,
    qualifierAlways,
};

// The three kinds a word can take: with nothing special before it, directly after '/', and
// directly after '%'.
struct ContextKinds {
    Kind plain, afterSlash, afterPercent;
};

// Row n belongs to rule n. For example, keyQualifierKey makes "Exit" a Key when plain, a Qualifier
// in "/Exit" and a Key again in "%Exit".
constexpr ContextKinds contextKinds[] = {
    /* command */ {Kind::Key, Kind::Key, Kind::Key},
    /* addWord */ {Kind::Key, Kind::Key, Kind::Special},
    /* findWord */ {Kind::Key, Kind::Key, Kind::Key},
    /* inWord */ {Kind::Identifier, Kind::Identifier, Kind::Identifier},
    /* toWord */ {Kind::Identifier, Kind::Identifier, Kind::Identifier},
    /* keyQualifierKey */ {Kind::Key, Kind::Qualifier, Kind::Key},
    /* keyKeySpecial */ {Kind::Key, Kind::Key, Kind::Special},
    /* qualifier */ {Kind::Identifier, Kind::Qualifier, Kind::Identifier},
    /* identQualifierSpecial */ {Kind::Identifier, Kind::Qualifier, Kind::Special},
    /* identIdentSpecial */ {Kind::Identifier, Kind::Identifier, Kind::Special},
    /* identFunctionIdent */ {Kind::Identifier, Kind::Function, Kind::Identifier},
    /* function */ {Kind::Function, Kind::Function, Kind::Function},
    /* functionQualifierFunction */ {Kind::Function, Kind::Qualifier, Kind::Function},
    /* block */ {Kind::Block, Kind::Block, Kind::Block},
    /* form */ {Kind::Form, Kind::Form, Kind::Form},
    /* formFormSpecial */ {Kind::Form, Kind::Form, Kind::Special},
    /* qualifierAlways */ {Kind::Qualifier, Kind::Qualifier, Kind::Qualifier},
};
// The build fails if a rule is added without its row.
static_assert(std::size(contextKinds) == qualifierAlways + 1);

// Each word with its plain kind and its rule.
constexpr int key = static_cast<int>(Kind::Key);
// These are the plain kinds as ints for the Keyword table. IdentProc itself takes a token's kind
// from contextKinds by the word's tag, not from this field.
constexpr int ident = static_cast<int>(Kind::Identifier);
constexpr int qual = static_cast<int>(Kind::Qualifier);
constexpr int func = static_cast<int>(Kind::Function);
constexpr int blk = static_cast<int>(Kind::Block);
constexpr int frm = static_cast<int>(Kind::Form);

// Each entry is the word, its plain kind and its rule, and IdentProc reads the rule back as
// word->tag. Words with the same rule are grouped, but the groups may stand in any order.
constexpr Keyword dmlWords[] = {
    {"Begin_case", key, command}, {"Begin_disable_trigger", key, command},
    {"Begin_signal_to_status", key, command}, {"Call", key, command}, {"Case", key, command},
    {"Check_domain", key, command}, {"Clear_buffer", key, command}, {"Cli", key, command},
    {"Close", key, command}, {"Close_text", key, command}, {"Commit", key, command}, {"Compile", key, command},
    {"Confirm", key, command}, {"Connect", key, command}, {"Cross_reference", key, command},
    {"Dcl", key, command}, {"Delete", key, command}, {"Dir", key, command}, {"Disconnect", key, command},
    {"Display", key, command}, {"Documentation", key, command}, {"Edit", key, command}, {"Else", key, command},
    {"Else_if", key, command}, {"End_case", key, command}, {"End_disable_trigger", key, command},
    {"End_execute", key, command}, {"End_if", key, command}, {"End_signal_to_status", key, command},
    {"End_while", key, command}, {"Erase", key, command}, {"Execute", key, command}, {"External", key, command},
    {"Fetch", key, command}, {"Files", key, command}, {"Finish", key, command}, {"Floor", key, command},
    {"Generate", key, command}, {"Goto", key, command}, {"If", key, command}, {"Invoke", key, command},
    {"Line", key, command}, {"List", key, command}, {"Load", key, command}, {"Mail", key, command},
    {"Menu", key, command}, {"Message", key, command}, {"Open", key, command}, {"Open_text", key, command},
    {"Perform", key, command}, {"Print", key, command}, {"Query", key, command}, {"Random", key, command},
    {"Read_line", key, command}, {"Receive", key, command}, {"Receive_arguments", key, command},
    {"Receive_data", key, command}, {"Receive_table", key, command}, {"Release", key, command},
    {"Report", key, command}, {"Reposition", key, command}, {"Rewind_text", key, command},
    {"Rollback", key, command}, {"Search", key, command}, {"Send", key, command}, {"Send_data", key, command},
    {"Send_message", key, command}, {"Send_table", key, command}, {"Start_stream", key, command},
    {"Start_transaction", key, command}, {"Table_search", key, command}, {"Transfer", key, command},
    {"Trigger", key, command}, {"Unload", key, command}, {"Utilities", key, command}, {"While", key, command},
    {"Write", key, command}, {"Write_line", key, command},
    {"Add", key, addWord},
    {"Find", key, findWord},
    {"In", ident, inWord},
    {"To", ident, toWord},
    {"Error", key, keyQualifierKey}, {"Exit", key, keyQualifierKey}, {"Repeat", key, keyQualifierKey},
    {"Title", key, keyQualifierKey},
    {"Text", key, keyKeySpecial},
    {"Absolute_position", ident, qualifier}, {"Add_form", ident, qualifier},
    {"Alternate_form", ident, qualifier}, {"Attributes", ident, qualifier}, {"Back", ident, qualifier},
    {"Base", ident, qualifier}, {"Batch", ident, qualifier}, {"Begin_row", ident, qualifier},
    {"Bell", ident, qualifier}, {"Break", ident, qualifier}, {"Break0", ident, qualifier},
    {"Check", ident, qualifier}, {"Column_heading_row", ident, qualifier},
    {"Column_headings", ident, qualifier}, {"Column_spacing", ident, qualifier},
    {"Commit_rate", ident, qualifier}, {"Continue", ident, qualifier}, {"Default_tag", ident, qualifier},
    {"Delete_form", ident, qualifier}, {"Description", ident, qualifier}, {"Display_length", ident, qualifier},
    {"Domain", ident, qualifier}, {"End_row", ident, qualifier}, {"Exit_forward", ident, qualifier},
    {"Facility", ident, qualifier}, {"Find_form", ident, qualifier}, {"First", ident, qualifier},
    {"Footing", ident, qualifier}, {"Footing_form", ident, qualifier}, {"Grouped_by", ident, qualifier},
    {"Heading", ident, qualifier}, {"Height", ident, qualifier}, {"Identifier", ident, qualifier},
    {"Input_mask", ident, qualifier}, {"Input_row_height", ident, qualifier}, {"Item", ident, qualifier},
    {"Item_if", ident, qualifier}, {"Joined_to", ident, qualifier}, {"Lfooting", ident, qualifier},
    {"Lheading", ident, qualifier}, {"Lines_before", ident, qualifier}, {"Lock", ident, qualifier},
    {"Lov", ident, qualifier}, {"Lov_auto_select", ident, qualifier}, {"Lov_col", ident, qualifier},
    {"Lov_data", ident, qualifier}, {"Lov_first", ident, qualifier}, {"Lov_height", ident, qualifier},
    {"Lov_noheading", ident, qualifier}, {"Lov_nosearch", ident, qualifier},
    {"Lov_reduced_to", ident, qualifier}, {"Lov_row", ident, qualifier}, {"Lov_secondary", ident, qualifier},
    {"Lov_selection", ident, qualifier}, {"Lov_sorted_by", ident, qualifier}, {"Lov_width", ident, qualifier},
    {"Lov_with", ident, qualifier}, {"Modify_form", ident, qualifier}, {"New", ident, qualifier},
    {"No_domain", ident, qualifier}, {"Noclear_buffer", ident, qualifier},
    {"Nodeadlock_exit", ident, qualifier}, {"Noerase", ident, qualifier}, {"Noerror", ident, qualifier},
    {"Noexit_forward", ident, qualifier}, {"Noheading", ident, qualifier}, {"Nolov_data", ident, qualifier},
    {"Norepeat", ident, qualifier}, {"Nostatus", ident, qualifier}, {"Nowait", ident, qualifier},
    {"Opt", ident, qualifier}, {"Options", ident, qualifier}, {"Output", ident, qualifier},
    {"Output_mask", ident, qualifier}, {"Pause", ident, qualifier}, {"Pos", ident, qualifier},
    {"Prompt", ident, qualifier}, {"Protect", ident, qualifier}, {"Read_only", ident, qualifier},
    {"Reduced_to", ident, qualifier}, {"Remain", ident, qualifier}, {"Rheading", ident, qualifier},
    {"Row_height", ident, qualifier}, {"Secondary", ident, qualifier}, {"Selection", ident, qualifier},
    {"Sequence", ident, qualifier}, {"Severity", ident, qualifier}, {"Sorted_by", ident, qualifier},
    {"Source", ident, qualifier}, {"Source_if", ident, qualifier}, {"Statistic", ident, qualifier},
    {"Stream_name", ident, qualifier}, {"Switch", ident, qualifier}, {"Switch_base", ident, qualifier},
    {"System", ident, qualifier}, {"Table", ident, qualifier}, {"Tag", ident, qualifier},
    {"Tag_length", ident, qualifier}, {"Target", ident, qualifier}, {"Text_only", ident, qualifier},
    {"Total", ident, qualifier}, {"Use_if", ident, qualifier}, {"User_key", ident, qualifier},
    {"Using", ident, qualifier}, {"Wait", ident, qualifier}, {"Width", ident, qualifier},
    {"With", ident, qualifier},
    {"Col", ident, identQualifierSpecial}, {"Failure", ident, identQualifierSpecial},
    {"Nounderlines", ident, identQualifierSpecial}, {"Row", ident, identQualifierSpecial},
    {"Status", ident, identQualifierSpecial}, {"Success", ident, identQualifierSpecial},
    {"Account", ident, identIdentSpecial}, {"Actual_break", ident, identIdentSpecial},
    {"Bottom_line", ident, identIdentSpecial}, {"Lines_after", ident, identIdentSpecial},
    {"Nototals", ident, identIdentSpecial}, {"Top_line", ident, identIdentSpecial},
    {"Tsuppress", ident, identIdentSpecial},
    {"Nobell", ident, identFunctionIdent},
    {"Abs", func, function}, {"Acos", func, function}, {"Ascii", func, function}, {"Asin", func, function},
    {"Atan", func, function}, {"Atan2", func, function}, {"Binary_to_poly", func, function},
    {"Ceil", func, function}, {"Chr", func, function}, {"Compress", func, function},
    {"Compress_all", func, function}, {"Cos", func, function}, {"Cosh", func, function},
    {"Date", func, function}, {"Date_seconds", func, function}, {"Day_of_week", func, function},
    {"Days", func, function}, {"Expand", func, function}, {"Int", func, function}, {"Left", func, function},
    {"Log10", func, function}, {"Lowercase", func, function}, {"Ltrim", func, function},
    {"Mid", func, function}, {"Mod", func, function}, {"Poly_to_binary", func, function},
    {"Right", func, function}, {"Round", func, function}, {"Seconds", func, function}, {"Sin", func, function},
    {"Sinh", func, function}, {"Sqrt", func, function}, {"String", func, function}, {"Tan", func, function},
    {"Tanh", func, function}, {"Trim", func, function}, {"Uppercase", func, function},
    {"Len", func, functionQualifierFunction}, {"Log", func, functionQualifierFunction},
    {"Begin_block", blk, block}, {"End_block", blk, block}, {"Input_block", blk, block},
    {"Item_block", blk, block}, {"Menu_block", blk, block}, {"Output_block", blk, block},
    {"Pause_block", blk, block}, {"Yesno_block", blk, block},
    {"End_form", frm, form}, {"Menu_form", frm, form}, {"Procedure_form", frm, form},
    {"Query_form", frm, form}, {"Report_form", frm, form}, {"Table_form", frm, form},
    {"Form", frm, formFormSpecial},
    {"Heading_form", qual, qualifierAlways}, {"Rfooting", qual, qualifierAlways},
};
static_assert(std::size(dmlWords) == 264);

// The table is built over whole words (so that it holds "Log10" as given); lookups hash the
// letters and underscores of a word plus at most one digit after them.
const KeywordIndex& DmlIndex() {
    // The index is built once, on the first call, and ignores case, so "BEGIN_CASE" finds
    // "Begin_case".
    static const KeywordIndex index(dmlWords, 327, KeywordHash::CaseInsensitive(), KeywordCompare::ByHashValue);
    return index;
}

// These are the bytes that feed the hash. Digits are left out.
const CharSet hashChars = bytes::Set(bytes::letters + "_");
// These are the bytes a word may continue with past its looked-up part. This set is also what
// WordChars reports.
const CharSet identChars = bytes::Set(bytes::letters + bytes::digits + "_");
const CharSet digitChars = bytes::Set(bytes::digits);
// The digits and '.' that NumberProc passes to SkipNumberRun.
const CharSet numberChars = bytes::Set(bytes::digits + ".");

}  // namespace

const ProcTable& DmlHighlighter::Procs() {
    static const ProcTable table = ProcTable::For<DmlHighlighter>({
        // Printable bytes without a rule of their own are symbols.
        {bytes::Range(33, 126), &DmlHighlighter::SymbolProc},
        {"!", &DmlHighlighter::BangProc},
        {"\"", &DmlHighlighter::DoubledQuoteStringProc},
        {"#", &DmlHighlighter::VariableProc},
        {"$%|", &DmlHighlighter::UnknownProc},
        {".", &DmlHighlighter::DotProc},
        {bytes::digits, &DmlHighlighter::NumberProc},
        {"<", &DmlHighlighter::LessProc},
        {">", &DmlHighlighter::GreaterProc},
        {"@", &DmlHighlighter::AtProc},
        {bytes::letters + "_", &DmlHighlighter::IdentProc},
        // 127-255 keep the default: one Unknown byte.
    });
    return table;
}

DmlHighlighter::DmlHighlighter()
    : FamilyBScanner(FamilyBMember::Dml, dmlKindNames, static_cast<RangeValue>(Range::Normal)) {
    FormAttri = AddAttribute("Form", 0xFF0000, clNone, fsBold);
    BlockAttri = AddAttribute("Block", 0x008000, clNone, fsBold);
    KeyAttri = AddAttribute("Key", clNone, clNone, fsBold);
    CommentAttri = AddAttribute("Comment", 0x0000FF, clNone, fsBold);
    QualiAttri = AddAttribute("Qualifier", 0x008000, clNone, fsItalic);
    FunctionAttri = AddAttribute("Function", 0x000000, clNone, fsItalic);
    VariableAttri = AddAttribute("Variable", 0x000000, clNone, fsBold | fsItalic);
    SpecialAttri = AddAttribute("Special variable", 0x000000, clNone, fsItalic);
    IdentifierAttri = AddAttribute("Identifier");
    NumberAttri = AddAttribute("Number");
    SpaceAttri = AddAttribute("Space");
    StringAttri = AddAttribute("String");
    SymbolAttri = AddAttribute("Symbol");
    BindAttributes();
    MapKind(static_cast<int>(Kind::Block), BlockAttri);
    MapKind(static_cast<int>(Kind::Comment), CommentAttri);
    MapKind(static_cast<int>(Kind::Form), FormAttri);
    MapKind(static_cast<int>(Kind::Function), FunctionAttri);
    MapKind(static_cast<int>(Kind::Identifier), IdentifierAttri);
    MapKind(static_cast<int>(Kind::Key), KeyAttri);
    MapKind(static_cast<int>(Kind::Number), NumberAttri);
    MapKind(static_cast<int>(Kind::Qualifier), QualiAttri);
    MapKind(static_cast<int>(Kind::Space), SpaceAttri);
    MapKind(static_cast<int>(Kind::Special), SpecialAttri);
    MapKind(static_cast<int>(Kind::String), StringAttri);
    MapKind(static_cast<int>(Kind::Symbol), SymbolAttri);
    // Unknown shares the symbol attribute, so '$', '%' and '|' are drawn like other symbols.
    MapKind(static_cast<int>(Kind::Unknown), SymbolAttri);
    MapKind(static_cast<int>(Kind::Variable), VariableAttri);
    UseProcs(Procs());
    // Calling DmlIndex here builds its function-local index during construction rather than at the
    // first word scanned.
    DmlIndex();
    LoadDefaultFilter();
}

// Digits count as word characters here, so "Atan2" is treated as one word.
CharSet DmlHighlighter::WordChars() const { return identChars; }

void DmlHighlighter::IdentProc() {
    // A word at the start of the line has nothing before it: ByteAt gives 0 there, so neither
    // context holds and nothing before the line is read.
    const unsigned char before = ByteAt(m_tokenPos - 1);
    // Only the byte directly before the word counts. In "/ Exit" a blank stands there, so the
    // plain kind applies.
    const bool afterSlash = before == '/';
    const bool afterPercent = before == '%';

    const KeywordHash& rule = DmlIndex().HashRule();
    unsigned hash = 0;
    int length = 0;
    // The loop sums the hash rule's value for each byte over the letters and underscores. For
    // "Atan2" it stops at '2' with length 4.
    while (m_run + length < m_len && hashChars.test(ByteAt(m_run + length))) {
        hash += rule.values[ByteAt(m_run + length)];
        ++length;
    }
    // At most one digit after them is added to the length but not to the hash. "Atan2" is
    // therefore looked up with length 5 and the hash of "Atan".
    if (m_run + length < m_len && digitChars.test(ByteAt(m_run + length))) ++length;
    // Find is given the hash, the word's start and that length, and nullptr means no entry
    // matched. For "Log10" it gets 4 bytes, "Log1".
    const Keyword* word = DmlIndex().Find(hash, m_line + m_run, length);
    m_run += length;
    // Any further word bytes join the same token without being looked up, so "Log10" and "Abc123x"
    // each stay one token.
    SkipSet(identChars);

    if (word == nullptr) {
        // A word that is not in the index is a plain Identifier and leaves the range unchanged.
        SetKind(Kind::Identifier);
        return;
    }
    const ContextKinds& kinds = contextKinds[word->tag];
    // The '%' kind is checked first, then the '/' kind, then the plain kind. "%Add" gives Special
    // and "Add" gives Key.
    SetKind(afterPercent ? kinds.afterPercent : afterSlash ? kinds.afterSlash : kinds.plain);
    switch (word->tag) {
        case addWord:
            // Only a plain or slashed Add starts waiting for To. "%Add" is a special variable and
            // leaves the range alone.
            if (!afterPercent) SetRange(Range::AfterAdd);
            break;
        // Find starts waiting for In whatever stands before it. A later Add or Find replaces the
        // pending state.
        case findWord: SetRange(Range::AfterFind); break;
        case inWord:
            // In becomes a Key only while a Find is pending, as in "Find x In y". It then clears
            // that state, so a second In stays an Identifier.
            if (RangeAs<Range>() == Range::AfterFind) {
                SetKind(Kind::Key);
                SetRange(Range::Normal);
            }
            break;
        case toWord:
            // In the same way, To becomes a Key only after an Add, as in "Add 1 To x", and it ends
            // the pending state. With no Add pending, To keeps its Identifier kind.
            if (RangeAs<Range>() == Range::AfterAdd) {
                SetKind(Kind::Key);
                SetRange(Range::Normal);
            }
            break;
        default: break;
    }
}

void DmlHighlighter::NumberProc() {
    ++m_run;
    // The run starts after the first digit, and the digits and dots that follow are left to
    // SkipNumberRun.
    SkipNumberRun(numberChars);
    SetKind(Kind::Number);
}

// "!" starts a comment line when only blanks stand before it.
void DmlHighlighter::BangProc() {
    // On entry m_run still points at the '!', so the loop checks every byte before it. "  ! note"
    // is a comment to the end of the line, while "x ! note" gives a Symbol.
    for (int i = 0; i < m_run; ++i) {
        if (m_line[i] != ' ' && m_line[i] != '\t') {
            SymbolProc();
            return;
        }
    }
    ToLineEndToken(static_cast<int>(Kind::Comment));
}

void DmlHighlighter::VariableProc() {
    ++m_run;
    // '#' and the word bytes after it form one Variable token, such as "#total". A bare '#' is a
    // one-byte token.
    SkipSet(identChars);
    SetKind(Kind::Variable);
}

void DmlHighlighter::DotProc() {
    // ".." and ".)" become one two-byte Symbol token, and any other dot is a one-byte token.
    m_run += (Peek(1) == '.' || Peek(1) == ')') ? 2 : 1;
    SetKind(Kind::Symbol);
}

void DmlHighlighter::LessProc() {
    // "<=" and "<>" are single two-byte tokens, and any other '<' stands alone.
    m_run += (Peek(1) == '=' || Peek(1) == '>') ? 2 : 1;
    SetKind(Kind::Symbol);
}

void DmlHighlighter::GreaterProc() {
    // ">=" is one token, and a lone '>' is one byte.
    m_run += Peek(1) == '=' ? 2 : 1;
    SetKind(Kind::Symbol);
}

void DmlHighlighter::AtProc() {
    // "@@" is one two-byte Symbol, and a single '@' is one byte.
    m_run += Peek(1) == '@' ? 2 : 1;
    SetKind(Kind::Symbol);
}

}  // namespace morvel
