/*
 * Scans x86 assembly lines into tokens. A dispatch table picks a handler by a token's first byte,
 * and each handler moves m_run past the token and records its kind. Runs of letters, digits and
 * "_" are looked up in a hashed mnemonic list, which is built once from a comma-separated string.
 * The hash and the comparison both read the same byte-value table, which gives upper- and
 * lower-case letters equal values, so mnemonics match in any case. Numbers start with a digit, and
 * comments run from ";", "#" or "//" to the line end.
 */
#include "highlight/HighlighterAsm.h"

#include <array>
#include <cstdint>

namespace morvel {

namespace {

// Indexed by Kind: nine names in the enum's order.
constexpr std::array<std::string_view, 9> asmKindNames = {"Comment", "Identifier", "Key",    "EndOfLine", "Number",
                                                          "Space",   "String",     "Symbol", "Unknown"};

using Kind = AsmHighlighter::Kind;

// Passed to ForEachKeyword together with identChars when Mnemonics builds the list; each word it
// yields is added with the Key kind.
constexpr std::string_view asmMnemonics =
    "aaa,aad,aam,adc,add,and,arpl,bound,bsf,bsr,bswap,bt,btc,btr,bts,call,cbw,cdq,clc,cld,cli,clts,cmc,"
    "cmp,cmps,cmpsb,cmpsd,cmpsw,cmpxchg,cwd,cwde,daa,das,dec,div,emms,enter,f2xm1,fabs,fadd,faddp,fbld,"
    "fbstp,fchs,fclex,fcmovb,fcmovbe,fcmove,fcmovnb,fcmovnbe,fcmovne,fcmovnu,fcmovu,fcom,fcomi,fcomip,"
    "fcomp,fcompp,fcos,fdecstp,fdiv,fdivp,fdivr,fdivrp,femms,ffree,fiadd,ficom,ficomp,fidiv,fidivr,"
    "fild,fimul,fincstp,finit,fist,fistp,fisub,fisubr,fld,fld1,fldcw,fldenv,fldl2e,fldl2t,fldlg2,"
    "fldln2,fldpi,fldz,fmul,fmulp,fnclex,fninit,fnop,fnsave,fnstcw,fnstenv,fnstsw,fpatan,fprem1,fptan,"
    "frndint,frstor,fsave,fscale,fsin,fsincos,fsqrt,fst,fstcw,fstenv,fstp,fstsw,fsub,fsubp,fsubr,"
    "fsubrp,ftst,fucom,fucomi,fucomip,fucomp,fucompp,fwait,fxch,fxtract,fyl2xp1,hlt,idiv,imul,in,inc,"
    "ins,insb,insd,insw,int,into,invd,invlpg,iret,iretd,iretw,ja,jae,jb,jbe,jc,jcxz,je,jecxz,jg,jge,jl,"
    "jle,jmp,jna,jnae,jnb,jnbe,jnc,jne,jng,jnge,jnl,jnle,jno,jnp,jns,jnz,jo,jp,jpe,jpo,js,jz,lahf,lar,"
    "lds,lea,leave,les,lfs,lgdt,lgs,lidt,lldt,lmsw,lock,lods,lodsb,lodsd,lodsw,loop,loope,loopne,"
    "loopnz,loopz,lsl,lss,ltr,mov,movd,movq, movs,movsb,movsd,movsw,movsx,movzx,mul,neg,nop,not,or,out,"
    "outs,outsb,outsd,outsw,packssdw,packsswb,packuswb,paddb,paddd,paddsb,paddsw,paddusb,paddusw,paddw,"
    "pand,pandn,pavgusb,pcmpeqb,pcmpeqd,pcmpeqw,pcmpgtb,pcmpgtd,pcmpgtw,pf2id,pfacc,pfadd,pfcmpeq,"
    "pfcmpge,pfcmpgt,pfmax,pfmin,pfmul,pfrcp,pfrcpit1,pfrcpit2,pfrsqit1,pfrsqrt,pfsub,pfsubr,pi2fd,"
    "pmaddwd,pmulhrw,pmulhw,pmullw,pop,popad,popaw,popf,popfd,popfw,por,prefetch,prefetchw,pslld,psllq,"
    "psllw,psrad,psraw,psrld,psrlq,psrlw,psubb,psubd,psubsb,psubsw,psubusb,psubusw,psubw,punpckhbw,"
    "punpckhdq,punpckhwd,punpcklbw,punpckldq,punpcklwd,push,pusha,pushad,pushaw,pushf,pushfd,pushfw,"
    "pxor,rcl,rcr,rep,repe,repne,repnz,repz,ret,rol,ror,sahf,sal,sar,sbb,scas,scasb,scasd,scasw,seta,"
    "setae,setb,setbe,setc,sete,setg,setge,setl,setle,setna,setnae,setnb,setnbe,setnc,setne,setng,"
    "setnge,setnl,setnle,setno,setnp,setns,setnz,seto,setp,setpo,sets,setz,sgdt,shl,shld,shr,shrd,sidt,"
    "sldt,smsw,stc,std,sti,stos,stosb,stosd,stosw,str,sub,test,verr,verw,wait,wbinvd,xadd,xchg,xlat,"
    "xlatb,xor"
    ;

const CharSet identChars = bytes::Set(bytes::letters + bytes::digits + "_");
// Once a digit starts a number, hex letters, "h" and "." keep it going, so "0FFh" and "1.5" are
// each one token. A hex value that starts with a letter, such as "FFh", goes to IdentProc instead.
const CharSet numberChars = bytes::Set(".0123456789ABCDEFHabcdefh");

// Letters 1-26 without regard to case, digits 27-36, "_" 0.
constexpr std::array<std::uint8_t, 256> AsmValues() {
    // Every byte not set below, "_" among them, keeps the zero from value-initialisation.
    std::array<std::uint8_t, 256> values{};
    for (int c = 'A'; c <= 'Z'; ++c) values[c] = static_cast<std::uint8_t>(c - 'A' + 1);
    for (int c = 'a'; c <= 'z'; ++c) values[c] = static_cast<std::uint8_t>(c - 'a' + 1);
    for (int c = '0'; c <= '9'; ++c) values[c] = static_cast<std::uint8_t>(c - '0' + 27);
    return values;
}
constexpr std::array<std::uint8_t, 256> asmValues = AsmValues();

// Reads a.size() bytes of both views, so b must be at least that long; "MOV" and "mov" compare
// equal because their letters share values.
bool SameByValue(std::string_view a, std::string_view b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asmValues[static_cast<unsigned char>(a[i])] != asmValues[static_cast<unsigned char>(b[i])]) return false;
    }
    return true;
}

const HashEntryList& Mnemonics() {
    // Built on the first call; the constructor makes that call, so the list is ready before any
    // line is scanned.
    static const HashEntryList list = [] {
        HashEntryList l;
        ForEachKeyword(asmMnemonics, identChars, [&l](std::string_view word) {
            l.Add(AsmHighlighter::KeywordHashOf(word), word, static_cast<int>(Kind::Key));
        });
        return l;
    }();
    return list;
}

}  // namespace

// Example for "mov": m, o and v are 13, 15 and 22, so h goes 13, then 13*7+15 = 106, then 106*7+22
// = 764, and 764 % 1024 is 764; "MOV" gives the same value. Both the list building and IdentProc
// hash through this function, so their values agree.
unsigned AsmHighlighter::KeywordHashOf(std::string_view word) {
    std::uint32_t h = 0;
    for (char c : word) h = h * 7u + asmValues[static_cast<unsigned char>(c)];
    return h % 1024u;
}

// Among others, ",", "[", "]", "$", "@", "%" and "|" have no rule of their own and fall to
// OtherProc. "'" is a symbol, so no string rule covers single quotes.
const ProcTable& AsmHighlighter::Procs() {
    static const ProcTable table = ProcTable::For<AsmHighlighter>({
        // Bytes without a rule, the 0 byte inside a line among them, are one Identifier byte.
        {std::string(1, '\0') + bytes::Range(33, 255), &AsmHighlighter::OtherProc},
        {"\"", &AsmHighlighter::DoubledQuoteStringProc},
        {"#;", &AsmHighlighter::CommentProc},
        {"&'()*+-.:=^{}", &AsmHighlighter::SymbolProc},
        {"/", &AsmHighlighter::SlashProc},
        {bytes::digits, &AsmHighlighter::NumberProc},
        {"<", &AsmHighlighter::LessProc},
        {">", &AsmHighlighter::GreaterProc},
        {bytes::letters + "_", &AsmHighlighter::IdentProc},
    });
    return table;
}

// Unknown shares the identifier attribute, and EndOfLine is the only kind left unmapped.
AsmHighlighter::AsmHighlighter() : FamilyBScanner(FamilyBMember::Asm, asmKindNames) {
    CommentAttri = AddAttribute("Comment", clNone, clNone, fsItalic);
    IdentifierAttri = AddAttribute("Identifier");
    KeyAttri = AddAttribute("Reserved word", clNone, clNone, fsBold);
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
    Mnemonics();
    LoadDefaultFilter();
}

CharSet AsmHighlighter::WordChars() const { return identChars; }

// The whole run of identChars is hashed and compared: a miss yields the Identifier default passed
// to Lookup, and a hit yields the Key kind stored with the word.
void AsmHighlighter::IdentProc() {
    const int start = m_run;
    SkipSet(identChars);
    const std::string_view word(m_line + start, static_cast<std::size_t>(m_run - start));
    m_tokenKind = Mnemonics().Lookup(KeywordHashOf(word), word, static_cast<int>(Kind::Identifier), SameByValue);
}

// The first digit is taken before the set applies; "0x10" stops at "x", leaving "0" a number and
// "x10" an identifier.
void AsmHighlighter::NumberProc() {
    ++m_run;
    SkipSet(numberChars);
    SetKind(Kind::Number);
}

void AsmHighlighter::CommentProc() { ToLineEndToken(static_cast<int>(Kind::Comment)); }

// Example: "//x" becomes a comment to the line end, while "/2" goes to the symbol rule and the "2"
// then starts a number.
void AsmHighlighter::SlashProc() {
    if (Peek(1) == '/') {
        CommentProc();
    } else {
        SymbolProc();
    }
}

// "<=" and "<>" are two-byte symbols, as is ">=" in GreaterProc; any other "<" or ">" takes one
// byte.
void AsmHighlighter::LessProc() {
    m_run += (Peek(1) == '=' || Peek(1) == '>') ? 2 : 1;
    SetKind(Kind::Symbol);
}

void AsmHighlighter::GreaterProc() {
    m_run += Peek(1) == '=' ? 2 : 1;
    SetKind(Kind::Symbol);
}

// Reached for every byte with no other rule; each such byte is its own Identifier token, so "$@"
// gives two tokens.
void AsmHighlighter::OtherProc() {
    ++m_run;
    SetKind(Kind::Identifier);
}

}  // namespace morvel
