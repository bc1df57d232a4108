/*
 * Declares the Java scanner: the token kinds and ranges it reports, the attribute pointers that
 * the constructor fills, and the per-byte procedures that Scan dispatches to.
 */
#pragma once
// Java source: keywords, line, block and documentation comments, string and character
// literals, numbers and operators.

#include "highlight/Scanner.h"

namespace morvel {

class JavaHighlighter : public Scanner {
public:
    // Keep this order the same as javaKindNames, because each kind is passed and stored as its int
    // value.
    enum class Kind {
        Comment,
        Documentation,
        Identifier,
        Invalid,
        Key,
        EndOfLine,
        Number,
        Space,
        String,
        Symbol,
        Unknown
    };
    // Unset is never produced and is read like Normal.
    enum class Range { Unset, BlockComment, DocComment, Normal };

    JavaHighlighter();

    std::string LanguageName() const override { return "Java"; }
    HighlighterAttributes* StandardAttribute(int kind) const override;
    CharSet WordChars() const override;

    // Each is set by the constructor from AddAttribute and handed out through the kind mapping and
    // StandardAttribute.
    HighlighterAttributes* CommentAttri;
    HighlighterAttributes* DocumentAttri;
    HighlighterAttributes* IdentifierAttri;
    HighlighterAttributes* InvalidAttri;
    HighlighterAttributes* KeyAttri;
    HighlighterAttributes* NumberAttri;
    HighlighterAttributes* SpaceAttri;
    HighlighterAttributes* StringAttri;
    HighlighterAttributes* SymbolAttri;

protected:
    void Scan() override;

private:
    static const ProcTable& Procs();
    void IdentProc();
    void NumberProc();
    void StringProc();
    void CharProc();
    void SlashProc();
    void CommentProc();
    void InvalidProc();
    void SymbolRunProc();
    void SetKind(Kind kind) { m_tokenKind = static_cast<int>(kind); }
};

}  // namespace morvel
