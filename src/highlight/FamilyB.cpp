/*
 * Holds the fifteen-row table of family B members (class name, language name, file filter), stored
 * so that a member's enum value is its row index. A compile-time check enforces that order.
 * FamilyB gives a member its row, and members read their language name and default filter from it.
 * FamilyBScanner::StandardAttribute maps the five standard kinds to the attribute pointers a
 * member's constructor sets.
 */
#include "highlight/FamilyB.h"

namespace morvel {

namespace {

using M = FamilyBMember;

// Rows must follow the FamilyBMember order. If a row is left out, the array's last element is
// value-initialised with member Progress (0), which fails the check below.
constexpr std::array<FamilyBEntry, 15> familyB = {{
    {M::Progress, "ProgressHighlighter", "Progress", "Progress Files (*.w,*.p,*.i)|*.w;*.p;*.i"},
    {M::Galaxy, "GalaxyHighlighter", "Galaxy", "Galaxy files (*.gtv,*.galrep,*.txt)|*.gtv;*.galrep;*.txt"},
    {M::Baan, "BaanHighlighter", "Baan 4GL", "Baan 4GL files (*.cln)|*.cln"},
    {M::Inno, "InnoHighlighter", "Inno Setup scripts", "Inno Setup Script files (*.iss)|*.iss"},
    {M::Ini, "IniHighlighter", "INI files", "INI Files (*.ini)|*.ini"},
    {M::SML, "SMLHighlighter", "Standard ML", "Standard ML Files (*.sml)|*.sml"},
    {M::Modelica, "ModelicaHighlighter", "Modelica", "Modelica files (*.mo)|*.mo"},
    {M::Dml, "DmlHighlighter", "Gembase", "GEMBASE files (*.dml,*.gem)|*.DML;*.GEM"},
    {M::HP48, "HP48Highlighter", "HP48", "HP48 files (*.s,*.sou,*.a,*.hp)|*.s;*.sou;*.a;*.hp"},
    {M::HC11, "HC11Highlighter", "68HC11 Assembler",
     "68HC11 Assembler files (*.hc11,*.asm,*.asc)|*.HC11;*.ASM;*.ASC"},
    {M::Asm, "AsmHighlighter", "x86 Assembly Language", "x86 Assembly Files (*.asm)|*.ASM"},
    {M::ADSP21xx, "ADSP21xxHighlighter", "ADSP21xx", "DSP files (*.dsp,*.inc)|*.DSP;*.INC"},
    {M::Foxpro, "FoxproHighlighter", "Foxpro", "Foxpro Files (*.prg)|*.prg"},
    {M::Cache, "CacheHighlighter", "Cache object script", "Cache files (*.mac,*.inc,*.int)|*.mac;*.inc;*.int"},
    {M::CAC, "CACHighlighter", "CA-Clipper", "CA-Clipper files (*.prg, *.ch, *.inc)|*.prg;*.ch;*.inc"},
}};

// Worked case: if the Galaxy row were moved to the front, familyB[0].member would be 1, not 0. The
// function would give false and the static_assert would stop the build.
constexpr bool InMemberOrder() {
    for (std::size_t i = 0; i < familyB.size(); ++i) {
        if (static_cast<std::size_t>(familyB[i].member) != i) return false;
    }
    return true;
}
static_assert(InMemberOrder(), "the family table is indexed by member");

}  // namespace

const std::array<FamilyBEntry, 15>& FamilyBTable() { return familyB; }

// Indexes the array directly by the enum value; it relies on the order that the static_assert
// proves.
const FamilyBEntry& FamilyB(FamilyBMember member) { return familyB[static_cast<std::size_t>(member)]; }

// Gives null for any other kind, and also where the member left the pointer unset.
HighlighterAttributes* FamilyBScanner::StandardAttribute(int kind) const {
    switch (kind) {
        case AttrComment: return CommentAttri;
        case AttrIdentifier: return IdentifierAttri;
        case AttrKeyword: return KeyAttri;
        case AttrString: return StringAttri;
        case AttrWhitespace: return SpaceAttri;
        default: return nullptr;
    }
}

}  // namespace morvel
