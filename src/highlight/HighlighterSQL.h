#pragma once
// SQL scripts in seven dialects. Each dialect has its own vocabulary, split into classes that
// are drawn with their own attributes; the keyword hash list is rebuilt when the dialect changes.

#include "highlight/Keywords.h"
#include "highlight/Scanner.h"

namespace morvel {

enum SQLDialect { sqlStandard, sqlInterbase6, sqlMSSQL7, sqlMySQL, sqlOracle, sqlSybase, sqlIngres };

class SQLHighlighter : public Scanner {
public:
    enum class Kind {
        Comment,
        DataType,
        DefaultPackage,
        Exception,
        Function,
        Identifier,
        Key,
        EndOfLine,
        Number,
        Space,
        PLSQL,
        SQLPlus,
        String,
        Symbol,
        Unknown,
        Variable
    };
    enum class Range { Normal, BlockComment, QuotedString };

    SQLHighlighter();

    std::string LanguageName() const override { return "SQL"; }
    HighlighterAttributes* StandardAttribute(int kind) const override;
    CharSet WordChars() const override;
    bool IsKeywordText(std::string_view text) const override;

    SQLDialect Dialect() const { return m_dialect; }
    // Rebuilds the keyword list and notifies the change listeners; the current value does nothing.
    void SetSQLDialect(SQLDialect value);

    HighlighterAttributes* CommentAttri;
    HighlighterAttributes* DataTypeAttri;
    HighlighterAttributes* DefaultPackageAttri;
    HighlighterAttributes* ExceptionAttri;
    HighlighterAttributes* FunctionAttri;
    HighlighterAttributes* IdentifierAttri;
    HighlighterAttributes* KeyAttri;
    HighlighterAttributes* NumberAttri;
    HighlighterAttributes* PLSQLAttri;
    HighlighterAttributes* SpaceAttri;
    HighlighterAttributes* SQLPlusAttri;
    HighlighterAttributes* StringAttri;
    HighlighterAttributes* SymbolAttri;
    HighlighterAttributes* VariableAttri;

protected:
    void Scan() override;

private:
    static const ProcTable& Procs();
    // Kind of the identifier at p (the leading run of identifier characters) and its length.
    Kind Lookup(const char* p, const char* end, int& length) const;
    const CharSet& IdentChars() const;
    void IdentProc();
    void NumberProc();
    void QuoteProc();
    void QuoteContinue();
    void DoubleQuoteProc();
    void MinusProc();
    void SlashProc();
    void CommentContinue();
    void VariableProc();
    void SymbolEqualProc();
    void SymbolRunProc();
    void SetKind(Kind kind) { m_tokenKind = static_cast<int>(kind); }

    SQLDialect m_dialect = sqlStandard;
    HashEntryList m_keywords;
};

}  // namespace morvel
