#pragma once
// The editor's bridge to a highlighter: a QScintilla container lexer that styles only the lines
// Scintilla asks for, through the scanning protocol. The range at the start of each line is kept
// in Scintilla's per-line state (as an index into a table of the range values seen), so styling
// can resume at any line and survives lines being inserted or removed above it.

#include <Qsci/qscilexercustom.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "highlight/Highlighter.h"

namespace morvel {

class HighlighterLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    explicit HighlighterLexer(QObject* parent = nullptr);

    // Null leaves the text unstyled. Every line is styled afresh on the next paint.
    void SetHighlighter(CustomHighlighter* highlighter);
    CustomHighlighter* Highlighter() const { return m_highlighter; }

    // A single-byte document is held in the editor as UTF-8; its lines are scanned in their
    // Windows-1252 form so that the highlighter sees the bytes the file has.
    void SetSingleByteDocument(bool singleByte);

    // The editor's own colours and font, used where an attribute has clNone.
    void SetBaseFont(const QFont& font);

    // Re-reads colours and styles of every attribute; restyles the text when a strike-out
    // appeared or vanished (strike-out is drawn by an indicator placed while styling).
    void AttributesChanged();

    // Style number of an attribute index; the reserved numbers 32 to 39 are skipped.
    static int StyleOfAttribute(int index);
    static constexpr int plainStyle = 0;
    static constexpr int strikeIndicator = 8;

    const char* language() const override { return "Morvel"; }
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QColor defaultPaper(int style) const override;
    QFont defaultFont(int style) const override;
    QColor color(int style) const override;
    QColor paper(int style) const override;
    QFont font(int style) const override;
    bool eolFill(int) const override { return false; }
    void styleText(int start, int end) override;

private:
    struct StyleInfo {
        HighlighterAttributes* attribute;
        bool strike;
    };
    const StyleInfo* InfoOfStyle(int style) const;
    int InternRange(RangeValue value);
    void RebuildStyles();
    void RestyleAll();
    void EmitStyleChanges();

    CustomHighlighter* m_highlighter = nullptr;
    bool m_singleByte = false;
    QFont m_baseFont;
    std::vector<StyleInfo> m_styles;  // by attribute index
    std::unordered_map<const HighlighterAttributes*, unsigned char> m_styleOf;
    bool m_anyStrike = false;
    bool m_strikeDrawn = false;
    std::vector<RangeValue> m_ranges;  // table of range values; line state holds an index
    std::unordered_map<RangeValue, int> m_rangeIndex;
    std::string m_styleBuffer;
    std::string m_lineBuffer;
    std::vector<int> m_offsets;
};

}  // namespace morvel
