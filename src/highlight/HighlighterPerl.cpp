#include "highlight/HighlighterPerl.h"

#include <array>

namespace morvel {

namespace {

// Kind names in the order of PerlHighlighter::Kind, so a kind's numeric value is its index here; a
// new kind needs its name at the same position and a larger count.
constexpr std::array<std::string_view, 12> perlKindNames = {"Comment", "Identifier", "Key",     "EndOfLine",
                                                            "Number",  "Operator",   "Pragma",  "Space",
                                                            "String",  "Symbol",     "Unknown", "Variable"};

using Kind = PerlHighlighter::Kind;
// Plain int kind values for the keyword table below, whose entries store an int rather than the
// enum.
constexpr int key = static_cast<int>(Kind::Key);
constexpr int op = static_cast<int>(Kind::Operator);
constexpr int pragma = static_cast<int>(Kind::Pragma);
constexpr int var = static_cast<int>(Kind::Variable);

// Variables are listed with their sigil; the hash runs over it.
constexpr Keyword perlWords[] = {
    // key
    {"abs", key},
    {"accept", key},
    {"alarm", key},
    {"atan2", key},
    {"bind", key},
    {"binmode", key},
    {"bless", key},
    {"caller", key},
    {"chdir", key},
    {"chmod", key},
    {"chomp", key},
    {"chop", key},
    {"chown", key},
    {"chr", key},
    {"chroot", key},
    {"close", key},
    {"closedir", key},
    {"connect", key},
    {"cos", key},
    {"crypt", key},
    {"dbmclose", key},
    {"dbmopen", key},
    {"defined", key},
    {"delete", key},
    {"die", key},
    {"do", key},
    {"dump", key},
    {"each", key},
    {"else", key},
    {"elsif", key},
    {"endgrent", key},
    {"endhostent", key},
    {"endnetent", key},
    {"endprotoent", key},
    {"endpwent", key},
    {"endservent", key},
    {"eof", key},
    {"eval", key},
    {"exec", key},
    {"exists", key},
    {"exit", key},
    {"exp", key},
    {"fcntl", key},
    {"fileno", key},
    {"flock", key},
    {"for", key},
    {"foreach", key},
    {"fork", key},
    {"format", key},
    {"formline", key},
    {"getc", key},
    {"getgrent", key},
    {"getgrgid", key},
    {"getgrnam", key},
    {"gethostbyaddr", key},
    {"gethostbyname", key},
    {"gethostent", key},
    {"getlogin", key},
    {"getnetbyaddr", key},
    {"getnetbyname", key},
    {"getnetent", key},
    {"getpeername", key},
    {"getpgrp", key},
    {"getppid", key},
    {"getpriority", key},
    {"getprotobyname", key},
    {"getprotobynumber", key},
    {"getprotoent", key},
    {"getpwent", key},
    {"getpwnam", key},
    {"getpwuid", key},
    {"getservbyname", key},
    {"getservbyport", key},
    {"getservent", key},
    {"getsockname", key},
    {"getsockopt", key},
    {"glob", key},
    {"gmtime", key},
    {"goto", key},
    {"grep", key},
    {"hex", key},
    {"if", key},
    {"import", key},
    {"index", key},
    {"int", key},
    {"ioctl", key},
    {"join", key},
    {"keys", key},
    {"kill", key},
    {"last", key},
    {"lc", key},
    {"lcfirst", key},
    {"length", key},
    {"link", key},
    {"listen", key},
    {"local", key},
    {"localtime", key},
    {"log", key},
    {"lstat", key},
    {"m", key},
    {"map", key},
    {"mkdir", key},
    {"msgctl", key},
    {"msgget", key},
    {"msgrcv", key},
    {"msgsnd", key},
    {"my", key},
    {"next", key},
    {"no", key},
    {"oct", key},
    {"open", key},
    {"opendir", key},
    {"ord", key},
    {"pack", key},
    {"package", key},
    {"pipe", key},
    {"pop", key},
    {"pos", key},
    {"print", key},
    {"push", key},
    {"q", key},
    {"qq", key},
    {"quotemeta", key},
    {"qw", key},
    {"qx", key},
    {"rand", key},
    {"read", key},
    {"readdir", key},
    {"readlink", key},
    {"recv", key},
    {"redo", key},
    {"ref", key},
    {"rename", key},
    {"require", key},
    {"reset", key},
    {"return", key},
    {"reverse", key},
    {"rewinddir", key},
    {"rindex", key},
    {"rmdir", key},
    {"scalar", key},
    {"seek", key},
    {"seekdir", key},
    {"select", key},
    {"semctl", key},
    {"semget", key},
    {"semop", key},
    {"send", key},
    {"setgrent", key},
    {"sethostent", key},
    {"setnetent", key},
    {"setpgrp", key},
    {"setpriority", key},
    {"setprotoent", key},
    {"setpwent", key},
    {"setservent", key},
    {"setsockopt", key},
    {"shift", key},
    {"shmctl", key},
    {"shmget", key},
    {"shmread", key},
    {"shmwrite", key},
    {"shutdown", key},
    {"sin", key},
    {"sleep", key},
    {"socket", key},
    {"socketpair", key},
    {"sort", key},
    {"splice", key},
    {"split", key},
    {"sprintf", key},
    {"sqrt", key},
    {"srand", key},
    {"stat", key},
    {"study", key},
    {"sub", key},
    {"substr", key},
    {"symlink", key},
    {"syscall", key},
    {"sysread", key},
    {"system", key},
    {"syswrite", key},
    {"tell", key},
    {"telldir", key},
    {"tie", key},
    {"time", key},
    {"times", key},
    {"tr", key},
    {"truncate", key},
    {"uc", key},
    {"ucfirst", key},
    {"umask", key},
    {"undef", key},
    {"unless", key},
    {"unlink", key},
    {"unpack", key},
    {"unshift", key},
    {"untie", key},
    {"use", key},
    {"utime", key},
    {"values", key},
    {"vec", key},
    {"wait", key},
    {"waitpid", key},
    {"wantarray", key},
    {"warn", key},
    {"while", key},
    {"write", key},
    // op
    {"and", op},
    {"cmp", op},
    {"eq", op},
    {"ge", op},
    {"gt", op},
    {"le", op},
    {"lt", op},
    {"ne", op},
    {"not", op},
    {"or", op},
    {"xor", op},
    // pragma
    {"constant", pragma},
    {"diagnostics", pragma},
    {"integer", pragma},
    {"less", pragma},
    {"locale", pragma},
    {"sigtrap", pragma},
    {"strict", pragma},
    {"subs", pragma},
    {"vars", pragma},
    // var
    {"$ACCUMULATOR", var},
    {"$ARG", var},
    {"$ARGV", var},
    {"$BASETIME", var},
    {"$CHILD_ERROR", var},
    {"$DEBUGGING", var},
    {"$EFFECTIVE_GROUP_ID", var},
    {"$EFFECTIVE_USER_ID", var},
    {"$EGID", var},
    {"$ENV", var},
    {"$ERRNO", var},
    {"$EUID", var},
    {"$EVAL_ERROR", var},
    {"$EXECUTABLE_NAME", var},
    {"$FORMAT_FORMFEED", var},
    {"$FORMAT_LINE_BREAK_CHARACTERS", var},
    {"$FORMAT_LINES_LEFT", var},
    {"$FORMAT_LINES_PER_PAGE", var},
    {"$FORMAT_NAME", var},
    {"$FORMAT_PAGE_NUMBER", var},
    {"$FORMAT_TOP_NAME", var},
    {"$GID", var},
    {"$INPLACE_EDIT", var},
    {"$INPUT_LINE_NUMBER", var},
    {"$INPUT_RECORD_SEPARATOR", var},
    {"$LAST_PAREN_MATCH", var},
    {"$LIST_SEPARATOR", var},
    {"$MATCH", var},
    {"$MULTILINE_MATCHING", var},
    {"$NR", var},
    {"$OFMT", var},
    {"$ORS", var},
    {"$OS_ERROR", var},
    {"$OUTPUT_AUTOFLUSH", var},
    {"$OUTPUT_FIELD_SEPARATOR", var},
    {"$PERL_VERSION", var},
    {"$PERLDB", var},
    {"$PID", var},
    {"$POSTMATCH", var},
    {"$PREMATCH", var},
    {"$PROCESS_ID", var},
    {"$PROGRAM_NAME", var},
    {"$REAL_GROUP_ID", var},
    {"$REAL_USER_ID", var},
    {"$RS", var},
    {"$SIG", var},
    {"$SUBSCRIPT_SEPARATOR", var},
    {"$SUBSEP", var},
    {"$SYSTEM_FD_MAX", var},
    {"$UID", var},
    {"$WARNING", var},
    {"%INC", var},
    {"@ARGV", var},
    {"@INC", var},
};
// Keeps the entry count and the table together: adding or removing a word without changing this
// number stops the build.
static_assert(std::size(perlWords) == 282);

// The bytes of a word as the keyword hash sees them: sigils, digits, "@" to "Z", "_", "a" to "z".
const std::string perlWordBytes = "$%" + bytes::digits + bytes::Range('@', 'Z') + "_" + bytes::lower;

// The Perl hash adds the byte values themselves.
KeywordHash PerlHash() {
    KeywordHash hash;
    // Each word byte weighs its own code, so "abs" adds up to 97 + 98 + 115 = 310 and "$ARG" to 36
    // + 65 + 82 + 71 = 254; words made of the same bytes in another order reach the same sum.
    for (char c : perlWordBytes) hash.values[static_cast<unsigned char>(c)] = static_cast<unsigned char>(c);
    // The hash's character set is the same byte set that WordChars returns.
    hash.chars = bytes::Set(perlWordBytes);
    return hash;
}

const KeywordIndex& PerlIndex() {
    // A function-local static, so the index is built once, on the first call, and every
    // PerlHighlighter shares it.
    static const KeywordIndex index(perlWords, 2167, PerlHash(), KeywordCompare::Exact);
    return index;
}

// Bytes a number may continue with after its first byte: hex digits with "x" or "X" keep "0x1F"
// whole, "_" keeps "1_000" whole, and "." and "-" get further checks in NumberProc.
const CharSet numberChars = bytes::Set("-._Xx" + bytes::hexDigits);

// ASCII letters only, so bytes from 128 to 255 never count as letters here.
bool IsLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

// Letters, "_", "@" and the sigils all start words, so "x" and "%" as operators are sorted out
// inside WordProc. Digits and "." share NumberProc, which tells ".5" apart from "..".
const ProcTable& PerlHighlighter::Procs() {
    static const ProcTable table = ProcTable::For<PerlHighlighter>({
        {"$%" + bytes::Range('@', 'Z') + "_" + bytes::lower, &PerlHighlighter::WordProc},
        {"." + bytes::digits, &PerlHighlighter::NumberProc},
        {"\"", &PerlHighlighter::DoubleQuoteProc},
        {"'", &PerlHighlighter::SingleQuoteProc},
        {"#", &PerlHighlighter::CommentProc},
        {"!&*+-/:<=>^|", &PerlHighlighter::SymbolRunProc},
        {"(),;?[\\]{}~", &PerlHighlighter::SymbolProc},
        // '`' and 127-255 keep the default: one Unknown byte.
    });
    return table;
}

PerlHighlighter::PerlHighlighter() : FamilyAHighlighter(perlKindNames) {
    CommentAttri = AddAttribute("Comment", clNone, clNone, fsItalic);
    IdentifierAttri = AddAttribute("Identifier");
    InvalidAttri = AddAttribute("Illegal char");
    KeyAttri = AddAttribute("Reserved word", clNone, clNone, fsBold);
    NumberAttri = AddAttribute("Number");
    OperatorAttri = AddAttribute("Operator");
    PragmaAttri = AddAttribute("Pragma", clNone, clNone, fsBold);
    SpaceAttri = AddAttribute("Space", clWindow);
    StringAttri = AddAttribute("String");
    SymbolAttri = AddAttribute("Symbol");
    VariableAttri = AddAttribute("Variable", clNone, clNone, fsBold);
    BindAttributes();
    MapKind(static_cast<int>(Kind::Comment), CommentAttri);
    MapKind(static_cast<int>(Kind::Identifier), IdentifierAttri);
    MapKind(static_cast<int>(Kind::Key), KeyAttri);
    MapKind(static_cast<int>(Kind::Number), NumberAttri);
    MapKind(static_cast<int>(Kind::Operator), OperatorAttri);
    MapKind(static_cast<int>(Kind::Pragma), PragmaAttri);
    MapKind(static_cast<int>(Kind::Space), SpaceAttri);
    MapKind(static_cast<int>(Kind::String), StringAttri);
    MapKind(static_cast<int>(Kind::Symbol), SymbolAttri);
    // Unknown bytes are drawn with the "Illegal char" attribute.
    MapKind(static_cast<int>(Kind::Unknown), InvalidAttri);
    MapKind(static_cast<int>(Kind::Variable), VariableAttri);
    UseProcs(Procs());
    // Builds the shared keyword index now rather than when the first word is looked up.
    PerlIndex();
    SetDefaultFilter("Perl files (*.pl,*.pm,*.cgi)|*.pl;*.pm;*.cgi");
}

// Built once from the keyword hash's bytes; "$", "%" and "@" are included, so a variable together
// with its sigil counts as one word.
CharSet PerlHighlighter::WordChars() const {
    static const CharSet chars = bytes::Set(perlWordBytes);
    return chars;
}

// Hands the word to the base class's identifier scan together with the Perl keyword index.
void PerlHighlighter::LookUpWord() {
    IdentifierProc(PerlIndex());
}

void PerlHighlighter::WordProc() {
    const unsigned char c = Cur();
    const unsigned char next = Peek(1);
    // The sigil and the name go to the word lookup, so "$ARG" can be found as a listed variable,
    // when "$" is followed by a letter, ",", "{", "}", a space or control byte, or any byte from
    // 127 up.
    if (c == '$') {
        if (next <= 32 || next >= 127 || IsLetter(next) || next == ',' || next == '{' || next == '}') {
            LookUpWord();
        } else if (next == '^') {
            // $^W and its kind; a lone "$^" at the line's end is a variable too.
            const unsigned char after = Peek(2);
            // "$^" followed by a break byte makes a two-byte variable.
            if (IsBreakByte(after)) {
                Take(2, Kind::Variable);
            } else if (std::string_view("ADFILPTWX").find(static_cast<char>(after)) !=
                       std::string_view::npos) {
                Take(3, Kind::Variable);
            } else {
                LookUpWord();
            }
        } else {
            // $_, $0, $&, $$ and the other punctuation variables
            Take(2, Kind::Variable);
        }
    } else if ((c == '%' || c == 'x') && IsBreakByte(next)) {
        Take(1, Kind::Symbol);
    } else if ((c == '%' || c == 'x') && next == '=') {
        // "%=" and "x=" are two-byte operators. Anything else, such as "%INC", "@ARGV" or "xor",
        // goes to the word lookup.
        Take(2, Kind::Symbol);
    } else {
        LookUpWord();
    }
}

void PerlHighlighter::NumberProc() {
    // A leading "." is first tried as an operator. ".." and "..." form a range, ".=" takes two
    // bytes, and "." before a letter or "_" takes one byte. Any other "." falls through and starts
    // a number, as in ".5".
    if (Cur() == '.') {
        const unsigned char next = Peek(1);
        if (next == '.') {
            Take(Peek(2) == '.' ? 3 : 2, Kind::Symbol);
            return;
        }
        if (next == '=' || IsLetter(next) || next == '_') {
            Take(next == '=' ? 2 : 1, Kind::Symbol);
            return;
        }
    }
    // The first byte, a digit or ".", always belongs to the number.
    ++m_run;
    // The run stops at the line's length or at the first byte outside numberChars, so "0x1F;" ends
    // before the semicolon; a "-" stays in the number only when the byte after it is "e" or "E".
    while (m_run < m_len && numberChars[Cur()]) {
        if (Cur() == '.' && Peek() == '.') break;                   // a range: 1..10
        if (Cur() == '-' && Peek() != 'e' && Peek() != 'E') break;  // 5-3 is a subtraction
        ++m_run;
    }
    SetKind(Kind::Number);
}

void PerlHighlighter::DoubleQuoteProc() {
    // The shared TripleQuoteAwareRun scans the string, with "\\" as its escape byte; the kind is
    // set after the run.
    TripleQuoteAwareRun('"', '\\');
    SetKind(Kind::String);
}

void PerlHighlighter::SingleQuoteProc() {
    // Single-quoted strings go through QuotedToBreakInclusive with the apostrophe as the only byte
    // given.
    QuotedToBreakInclusive('\'');
    SetKind(Kind::String);
}

void PerlHighlighter::CommentProc() {
    // The "#" and the rest of the line become one Comment token.
    ToLineEndToken(static_cast<int>(Kind::Comment));
}

// Takes the longest operator, up to three bytes, that starts at the cursor: "**=" gives 3, "<=>"
// gives 3, "->" gives 2, "!~" gives 2 and a lone "!" gives 1. Every byte the table sends here has
// its own case.
void PerlHighlighter::SymbolRunProc() {
    const unsigned char c = Cur();
    const unsigned char n = Peek(1);
    const unsigned char n2 = Peek(2);
    int length = 1;
    switch (c) {
        case '!':
            length = (n == '=' || n == '~') ? 2 : 1;
            break;
        case '&':
        case '*':
        case '|':
            // A doubled "&&", "**" or "||" takes two bytes, or three with a following "=" as in
            // "||="; otherwise the result is "&=", "*=", "|=" or the single byte.
            if (n == c) {
                length = n2 == '=' ? 3 : 2;
            } else {
                length = n == '=' ? 2 : 1;
            }
            break;
        case '+':
            length = (n == '+' || n == '=') ? 2 : 1;
            break;
        case '-':
            length = (n == '-' || n == '=' || n == '>') ? 2 : 1;
            break;
        case '/':
        case '^':
            length = n == '=' ? 2 : 1;
            break;
        case ':':
            length = n == ':' ? 2 : 1;
            break;
        case '<':
            // "<<=" and "<=>" take three bytes; "<<" and "<=" take two.
            if ((n == '<' && n2 == '=') || (n == '=' && n2 == '>')) {
                length = 3;
            } else {
                length = (n == '<' || n == '=') ? 2 : 1;
            }
            break;
        case '=':
            length = (n == '=' || n == '>' || n == '~') ? 2 : 1;
            break;
        case '>':
            // ">>" can grow to ">>=", while ">=" and ">" stand alone.
            if (n == '>') {
                length = n2 == '=' ? 3 : 2;
            } else {
                length = n == '=' ? 2 : 1;
            }
            break;
        default:
            break;
    }
    Take(length, Kind::Symbol);
}

}  // namespace morvel
