/*
 * Tokenizes installer script lines one token per call through a byte table. Identifiers are
 * classified against two comma-separated word lists, merged once into one hash list, with
 * directives as Key and flag values as Parameter. The same Value function feeds both the 9-bit
 * hash and the equality test, so a word's case never changes its kind. Position decides for "["
 * and ";", which open a section or a comment only at the line start, while "=" and "{" run up to a
 * closing byte.
 */
#include "highlight/HighlighterInno.h"

#include <array>

#include "highlight/Keywords.h"

namespace morvel {

namespace {

constexpr std::array<std::string_view, 12> innoKindNames = {"Comment", "Constant", "Identifier", "Key",
                                                            "EndOfLine", "Number", "Parameter", "Section",
                                                            "Space", "String", "Symbol", "Unknown"};

using Kind = InnoHighlighter::Kind;

const CharSet identChars = bytes::Set(bytes::digits + bytes::letters + "_");
const CharSet digitChars = bytes::Set(bytes::digits);

// Setup directives and entry parameters.
constexpr std::string_view keyWords =
    "AdminPrivilegesRequired,AllowNoIcons,AllowRootDirectory,AlwaysCreateUninstallIcon,AlwaysRestart,"
    "AlwaysUsePersonalGroup,AppCopyright,AppId,AppMutex,AppName,AppPublisher,AppPublisherURL,AppSupportURL,"
    "AppUpdatesURL,AppVerName,AppVersion,Attribs,BackColor,BackColor2,BackColorDirection,BackSolid,Bits,"
    "ChangesAssociations,Components,CompressLevel,CopyMode,CreateAppDir,CreateUninstallRegKey,DefaultDirName,"
    "DefaultGroupName,Description,DestDir,DestName,DirExistsWarning,DisableAppendDir,DisableDirExistsWarning,"
    "DisableDirPage,DisableFinishedPage,DisableProgramGroupPage,DisableReadyMemo,DisableStartupPrompt,"
    "DiskClusterSize,DiskSize,DiskSpaceMBLabel,DiskSpanning,DontMergeDuplicateFiles,EnableDirDoesntExistWarning,"
    "ExtraDiskSpaceRequired,Filename,Flags,FlatComponentsList,FontInstall,GroupDescription,IconFilename,IconIndex,"
    "InfoAfterFile,InfoBeforeFile,InstallMode,Key,LicenseFile,MessagesFile,MinVersion,Name,OnlyBelowVersion,"
    "OutputBaseFilename,OutputDir,OverwriteUninstRegEntries,Parameters,Password,ReserveBytes,Root,RunOnceId,"
    "Section,ShowComponentSizes,Source,SourceDir,Subkey,Tasks,Type,Types,UninstallDisplayIcon,"
    "UninstallDisplayName,UninstallFilesDir,UninstallIconName,UninstallLogMode,UninstallStyle,Uninstallable,"
    "UsePreviousAppDir,UsePreviousGroup,UsePreviousTasks,UsePreviousSetupType,UseSetupLdr,ValueData,ValueName,"
    "ValueType,WindowResizable,WindowShowCaption,WindowStartMaximized,WindowVisible,WizardImageBackColor,"
    "WizardImageFile,WizardSmallImageFile,WizardStyle,WorkingDir";

// Flag and constant values.
constexpr std::string_view parameterWords =
    "HKCC,HKCR,HKCU,HKLM,HKU,alwaysoverwrite,alwaysskipifsameorolder,append,binary,classic,closeonexit,"
    "comparetimestampalso,confirmoverwrite,createkeyifdoesntexist,createonlyiffileexists,createvalueifdoesntexist,"
    "deleteafterinstall,deletekey,deletevalue,dirifempty,dontcloseonexit,dontcreatekey,dword,exclusive,expandsz,"
    "external,files,filesandordirs,fixed,fontisnttruetype,iscustom,isreadme,modern,multisz,new,noerror,none,"
    "normal,nowait,onlyifdoesntexist,overwrite,overwritereadonly,postinstall,preservestringtype,regserver,"
    "regtypelib,restart,restartreplace,runminimized,sharedfile,shellexec,showcheckbox,skipifnotsilent,"
    "skipifsilent,silent,skipifdoesntexist,skipifsourcedoesntexist,string,unchecked,uninsalwaysuninstall,"
    "uninsclearvalue,uninsdeleteentry,uninsdeletekey,uninsdeletekeyifempty,uninsdeletesection,"
    "uninsdeletesectionifempty,uninsdeletevalue,uninsneveruninstall,useapppaths,verysilent,waituntilidle";

// "_" 1, letters 2-27 without regard to case, everything else 0.
unsigned Value(unsigned char c) {
    if (c == '_') return 1;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 2u;
    if (c >= 'a' && c <= 'z') return c - 'a' + 2u;
    return 0;
}

// A base-7 polynomial kept to 0-511. Long words may overflow the unsigned product, but the low
// nine bits come out the same as without overflow. E.g. "Key": 12, then 12 × 7 + 6 = 90, then 90 ×
// 7 + 26 = 656, and 656 & 511 = 144.
unsigned Hash(std::string_view word) {
    unsigned h = 0;
    for (unsigned char c : word) h = h * 7u + Value(c);
    return h & 511u;
}

// Compares the first a.size() bytes of each word by Value, so case is ignored and every byte
// outside the letters and "_" counts as equal to every other such byte. b must hold at least
// a.size() bytes.
bool SameByValue(std::string_view a, std::string_view b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Value(static_cast<unsigned char>(a[i])) != Value(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

const HashEntryList& Keywords() {
    // Built once on first use: each directive enters with Kind::Key and each flag value with
    // Kind::Parameter, keyed by Hash.
    static const HashEntryList list = [] {
        HashEntryList l;
        ForEachKeyword(keyWords, identChars, [&](std::string_view w) { l.Add(Hash(w), w, static_cast<int>(Kind::Key)); });
        ForEachKeyword(parameterWords, identChars,
                       [&](std::string_view w) { l.Add(Hash(w), w, static_cast<int>(Kind::Parameter)); });
        return l;
    }();
    return list;
}

}  // namespace

InnoHighlighter::Kind InnoHighlighter::WordKind(std::string_view word) {
    // A word found in neither list gets Identifier; case is ignored, so "appname" is a Key just
    // like "AppName".
    return static_cast<Kind>(Keywords().Lookup(Hash(word), word, static_cast<int>(Kind::Identifier), SameByValue));
}

const ProcTable& InnoHighlighter::Procs() {
    // Spaces, "'" and any other byte not listed here have no procedure in this table.
    static const ProcTable table = ProcTable::For<InnoHighlighter>({
        {"\"", &InnoHighlighter::DoubledQuoteStringProc},
        {"#(),:", &InnoHighlighter::SymbolProc},
        {bytes::digits, &InnoHighlighter::NumberProc},
        {";", &InnoHighlighter::SemicolonProc},
        {"=", &InnoHighlighter::EqualProc},
        {bytes::letters + "_", &InnoHighlighter::IdentProc},
        {"[", &InnoHighlighter::SectionProc},
        {"{", &InnoHighlighter::ConstantProc},
    });
    return table;
}

InnoHighlighter::InnoHighlighter() : FamilyBScanner(FamilyBMember::Inno, innoKindNames) {
    CommentAttri = AddAttribute("Comment", clGray, clNone, fsItalic);
    IdentifierAttri = AddAttribute("Identifier");
    InvalidAttri = AddAttribute("Illegal char");
    KeyAttri = AddAttribute("Reserved word", clNavy, clNone, fsBold);
    NumberAttri = AddAttribute("Number", clMaroon);
    SpaceAttri = AddAttribute("Space");
    StringAttri = AddAttribute("String", clBlue);
    ConstantAttri = AddAttribute("Directive", clTeal, clNone, fsBold | fsItalic);
    SymbolAttri = AddAttribute("Symbol");
    ParameterAttri = AddAttribute("Preprocessor", clOlive, clNone, fsBold);
    SectionAttri = AddAttribute("Section", clRed, clNone, fsBold);
    BindAttributes();
    MapKind(static_cast<int>(Kind::Comment), CommentAttri);
    MapKind(static_cast<int>(Kind::Constant), ConstantAttri);
    MapKind(static_cast<int>(Kind::Identifier), IdentifierAttri);
    MapKind(static_cast<int>(Kind::Key), KeyAttri);
    MapKind(static_cast<int>(Kind::Number), NumberAttri);
    MapKind(static_cast<int>(Kind::Parameter), ParameterAttri);
    MapKind(static_cast<int>(Kind::Section), SectionAttri);
    MapKind(static_cast<int>(Kind::Space), SpaceAttri);
    MapKind(static_cast<int>(Kind::String), StringAttri);
    MapKind(static_cast<int>(Kind::Symbol), SymbolAttri);
    // Unknown shares IdentifierAttri, and no kind is mapped to InvalidAttri here.
    MapKind(static_cast<int>(Kind::Unknown), IdentifierAttri);
    UseProcs(Procs());
    Keywords();
    LoadDefaultFilter();
}

CharSet InnoHighlighter::WordChars() const { return identChars; }

void InnoHighlighter::IdentProc() {
    const int start = m_run;
    // The first byte is a letter or "_", both of which are in identChars, so the word is never
    // empty.
    SkipSet(identChars);
    SetKind(WordKind(std::string_view(m_line + start, static_cast<std::size_t>(m_run - start))));
}

void InnoHighlighter::NumberProc() {
    // Digits only, with no decimal point: in "1.5" the number ends at the ".".
    ++m_run;
    SkipSet(digitChars);
    SetKind(Kind::Number);
}

void InnoHighlighter::SemicolonProc() {
    // A ";" makes the rest of the line a comment only at the line start; elsewhere it goes to
    // UnknownProc as a stray byte.
    if (AtLineStart()) {
        ToLineEndToken(static_cast<int>(Kind::Comment));
    } else {
        UnknownProc();
    }
}

void InnoHighlighter::EqualProc() {
    // The value: from "=" to the next ";" (included) or the line's end.
    QuotedRun(';', 0);
    // So "AppName=My App" gives "AppName" as a Key and "=My App" as one String.
    SetKind(Kind::String);
}

void InnoHighlighter::SectionProc() {
    // Only a "[" at the line start opens a section; anywhere else it is handed to UnknownProc.
    if (!AtLineStart()) {
        UnknownProc();
        return;
    }
    QuotedRun(']', 0);
    SetKind(Kind::Section);
}

void InnoHighlighter::ConstantProc() {
    // A "{" anywhere opens a constant such as "{app}", read by QuotedRun with "}" as its end byte.
    QuotedRun('}', 0);
    SetKind(Kind::Constant);
}

}  // namespace morvel
