/*
 * Styles the QScintilla editor's text on demand with a CustomHighlighter. styleText widens the
 * requested span to whole lines and restores the highlighter's range state from the first line's
 * line state. It then scans each line token by token, writes one style byte per text byte, and
 * stores each line's closing range as the next line's state. Attribute index i maps to style i+1,
 * skipping 32 to 39. Colours and fonts are served per style through the lexer overrides and pushed
 * with the change signals. Strike-out is drawn by an indicator rather than a font.
 */
#include "ui/HighlighterLexer.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

#include "platform/TextFile.h"

namespace morvel {

namespace {

QColor ToQColor(Color color) {
    // ColorToRGB resolves a possibly symbolic colour before it is split into channels.
    const Color rgb = ColorToRGB(color);
    return QColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
}

const QColor& EditorPaper() {
    // Computed once on first call and then kept.
    static const QColor paper = ToQColor(clWindow);
    return paper;
}

const QColor& EditorInk() {
    static const QColor ink = ToQColor(clWindowText);
    return ink;
}

// Decodes one UTF-8 sequence; the editor holds valid UTF-8, but a damaged sequence still
// advances so that scanning cannot stall.
char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    // The lead byte fixes how many continuation bytes follow: 3 from 0xF0, 2 from 0xE0, 1 from
    // 0xC0. A byte from 0x80 to 0xBF cannot lead, so it yields U+FFFD after one byte.
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // A sequence cut off by the end of the text also yields U+FFFD, with only the lead byte
    // consumed.
    if (extra == 0 || i + static_cast<std::size_t>(extra) > text.size()) return 0xFFFD;
    // The mask keeps the lead byte's payload bits. Example: C3 A9 gives 0x03, then (0x03 << 6) |
    // 0x29 = 0xE9. Each continuation byte contributes its low six bits.
    char32_t code = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    return code;
}

}  // namespace

HighlighterLexer::HighlighterLexer(QObject* parent) : QsciLexerCustom(parent) {}

// Example: index 0 gives style 1 and index 30 gives 31. Index 31 would give 32, which moves to 40,
// and style 0 stays plain.
int HighlighterLexer::StyleOfAttribute(int index) {
    const int style = index + 1;
    return style >= 32 ? style + 8 : style;
}

// The range table is emptied because its values belong to the previous highlighter. Restyling
// restarts at position 0, where the range state is cleared rather than read.
void HighlighterLexer::SetHighlighter(CustomHighlighter* highlighter) {
    m_highlighter = highlighter;
    m_ranges.clear();
    m_rangeIndex.clear();
    RebuildStyles();
    EmitStyleChanges();
    RestyleAll();
}

void HighlighterLexer::SetSingleByteDocument(bool singleByte) {
    // An unchanged value returns early and spares a full restyle.
    if (m_singleByte == singleByte) return;
    m_singleByte = singleByte;
    RestyleAll();
}

void HighlighterLexer::SetBaseFont(const QFont& font) {
    m_baseFont = font;
    // Only the style signals go out; the style bytes in the text stay valid.
    EmitStyleChanges();
}

void HighlighterLexer::AttributesChanged() {
    const bool hadStrike = m_anyStrike;
    RebuildStyles();
    EmitStyleChanges();
    // Colours and fonts reach the editor through the signals alone. A restyle is needed only when
    // strike-out was or is in use, because its indicator ranges are placed during styling.
    if (hadStrike != m_anyStrike || m_anyStrike) RestyleAll();
}

// Attributes whose style number would pass 255 get no m_styleOf entry and are styled plain.
// m_styles still holds them, so its positions match attribute indices.
void HighlighterLexer::RebuildStyles() {
    m_styles.clear();
    m_styleOf.clear();
    m_anyStrike = false;
    if (m_highlighter == nullptr) return;
    const int count = m_highlighter->AttributeCount();
    for (int i = 0; i < count; ++i) {
        HighlighterAttributes* attribute = m_highlighter->AttributeAt(i);
        const bool strike = attribute->Style().Contains(fsStrikeOut);
        m_anyStrike = m_anyStrike || strike;
        m_styles.push_back({attribute, strike});
        const int style = StyleOfAttribute(i);
        if (style <= 255) m_styleOf[attribute] = static_cast<unsigned char>(style);
    }
}

// Inverse of StyleOfAttribute: style 40 gives index 31 and style 31 gives index 30. Plain, the
// reserved 32 to 39 and styles past the last attribute give null, which callers treat as the
// editor's defaults.
const HighlighterLexer::StyleInfo* HighlighterLexer::InfoOfStyle(int style) const {
    if (style <= plainStyle || (style >= 32 && style <= 39)) return nullptr;
    const int index = style >= 40 ? style - 9 : style - 1;
    return index < static_cast<int>(m_styles.size()) ? &m_styles[index] : nullptr;
}

void HighlighterLexer::EmitStyleChanges() {
    // The loop covers style 0 through one past the last attribute's style, capped at 255.
    // STYLE_DEFAULT then gets the editor's own ink, paper and base font.
    const int last = StyleOfAttribute(static_cast<int>(m_styles.size()));
    for (int style = 0; style <= std::min(last, 255); ++style) {
        if (style >= 32 && style <= 39) continue;
        emit colorChanged(color(style), style);
        emit paperChanged(paper(style), style);
        emit fontChanged(font(style), style);
    }
    emit colorChanged(EditorInk(), QsciScintillaBase::STYLE_DEFAULT);
    emit paperChanged(EditorPaper(), QsciScintillaBase::STYLE_DEFAULT);
    emit fontChanged(m_baseFont, QsciScintillaBase::STYLE_DEFAULT);
}

void HighlighterLexer::RestyleAll() {
    QsciScintilla* ed = editor();
    if (ed == nullptr) return;
    // Everything after position 0 counts as unstyled; Scintilla asks again for what it shows.
    ed->SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, 0UL, 0L);
    ed->viewport()->update();
}

QString HighlighterLexer::description(int style) const {
    if (style == plainStyle) return QStringLiteral("Plain");
    const StyleInfo* info = InfoOfStyle(style);
    // A style without an attribute gets an empty description.
    return info != nullptr ? QString::fromStdString(info->attribute->Name()) : QString();
}

QColor HighlighterLexer::defaultColor(int) const {
    return EditorInk();
}
QColor HighlighterLexer::defaultPaper(int) const {
    return EditorPaper();
}
QFont HighlighterLexer::defaultFont(int) const {
    return m_baseFont;
}

QColor HighlighterLexer::color(int style) const {
    const StyleInfo* info = InfoOfStyle(style);
    // clNone, like a style without an attribute, falls back to the editor's ink, as paper does
    // below.
    if (info == nullptr || info->attribute->Foreground() == clNone) return EditorInk();
    return ToQColor(info->attribute->Foreground());
}

QColor HighlighterLexer::paper(int style) const {
    const StyleInfo* info = InfoOfStyle(style);
    if (info == nullptr || info->attribute->Background() == clNone) return EditorPaper();
    return ToQColor(info->attribute->Background());
}

// Strike-out is left out of the font; the strike indicator draws it while styling.
QFont HighlighterLexer::font(int style) const {
    QFont result = m_baseFont;
    const StyleInfo* info = InfoOfStyle(style);
    if (info != nullptr) {
        const FontStyles styles = info->attribute->Style();
        result.setBold(styles.Contains(fsBold));
        result.setItalic(styles.Contains(fsItalic));
        result.setUnderline(styles.Contains(fsUnderline));
    }
    return result;
}

// Returns the table index of a range value and appends the value only the first time. Example:
// values A, B, A get 0, 1, 0. The table grows until SetHighlighter clears it.
int HighlighterLexer::InternRange(RangeValue value) {
    auto [it, added] = m_rangeIndex.try_emplace(value, static_cast<int>(m_ranges.size()));
    if (added) m_ranges.push_back(value);
    return it->second;
}

void HighlighterLexer::styleText(int start, int end) {
    QsciScintilla* ed = editor();
    if (ed == nullptr || end <= start) return;
    using SB = QsciScintillaBase;
    const long firstLine = ed->SendScintilla(SB::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
    const long lastLine = ed->SendScintilla(SB::SCI_LINEFROMPOSITION, static_cast<unsigned long>(end - 1));
    const long lineCount = ed->SendScintilla(SB::SCI_GETLINECOUNT);
    const long from = ed->SendScintilla(SB::SCI_POSITIONFROMLINE, static_cast<unsigned long>(firstLine));
    const long to = lastLine + 1 < lineCount ? ed->SendScintilla(SB::SCI_POSITIONFROMLINE,
                                                                 static_cast<unsigned long>(lastLine + 1))
                                             : ed->SendScintilla(SB::SCI_GETLENGTH);
    if (to <= from) return;
    const auto length = static_cast<std::size_t>(to - from);
    const char* text = reinterpret_cast<const char*>(ed->SendScintilla(
        SB::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), static_cast<long>(length)));
    // Every byte starts plain, so line breaks and bytes no token covers stay plain. With no
    // highlighter, the whole span is written plain.
    m_styleBuffer.assign(length, static_cast<char>(plainStyle));

    const bool drawStrike = m_anyStrike;
    // Strike ranges are collected as document position and length, and placed after the loop.
    std::vector<std::pair<long, long>> strikes;

    if (m_highlighter != nullptr) {
        CustomHighlighter& hl = *m_highlighter;
        if (firstLine == 0) {
            hl.ClearRangeState();
        } else {
            const long index = ed->SendScintilla(SB::SCI_GETLINESTATE, static_cast<unsigned long>(firstLine));
            if (index >= 0 && index < static_cast<long>(m_ranges.size())) {
                hl.SetRangeState(m_ranges[static_cast<std::size_t>(index)]);
            } else {
                hl.ClearRangeState();
            }
        }
        // The last attribute and its style are cached across tokens and lines, so a run of tokens
        // with one attribute costs a single map lookup.
        const HighlighterAttributes* lastAttribute = nullptr;
        char lastStyle = static_cast<char>(plainStyle);
        std::size_t lineStart = 0;
        for (long line = firstLine; line <= lastLine; ++line) {
            std::size_t lineEnd = lineStart;
            while (lineEnd < length && text[lineEnd] != '\n' && text[lineEnd] != '\r') ++lineEnd;
            std::string_view lineText(text + lineStart, lineEnd - lineStart);
            // Offsets of the scanned bytes into the editor's bytes, for single-byte documents
            // whose line holds characters above 127.
            bool mapped = false;
            // Only lines with a byte of 0x80 or above need mapping, because ASCII is the same in
            // both forms.
            if (m_singleByte && std::any_of(lineText.begin(), lineText.end(),
                                            [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
                mapped = true;
                m_lineBuffer.clear();
                m_offsets.clear();
                std::size_t i = 0;
                while (i < lineText.size()) {
                    // m_offsets[k] is the UTF-8 offset of scanned byte k, and a character with no
                    // Windows-1252 byte is scanned as '?'. Example: é! is C3 A9 21, scanned as E9
                    // 21, with offsets 0, 2, 3.
                    m_offsets.push_back(static_cast<int>(i));
                    const char32_t code = DecodeUtf8(lineText, i);
                    const auto byte = CodePointToWindows1252(code);
                    m_lineBuffer.push_back(static_cast<char>(byte ? *byte : '?'));
                }
                // The closing entry maps the end of the scanned line to the end of the UTF-8 line.
                m_offsets.push_back(static_cast<int>(lineText.size()));
            }
            const std::string_view scanned = mapped ? std::string_view(m_lineBuffer) : lineText;
            hl.StartLine(scanned, static_cast<int>(line));
            while (!hl.AtLineEnd()) {
                const HighlighterAttributes* attribute = hl.TokenAttribute();
                if (attribute != lastAttribute) {
                    lastAttribute = attribute;
                    auto found = m_styleOf.find(attribute);
                    lastStyle = static_cast<char>(found != m_styleOf.end() ? found->second : plainStyle);
                }
                std::size_t tokenFrom = static_cast<std::size_t>(hl.TokenStart());
                std::size_t tokenTo = tokenFrom + hl.TokenView().size();
                if (mapped) {
                    // Scanned offsets are translated back to editor bytes. Indices are clamped to
                    // the last entry, so an offset past the scanned line maps to the line end.
                    tokenFrom =
                        static_cast<std::size_t>(m_offsets[std::min(tokenFrom, m_offsets.size() - 1)]);
                    tokenTo = static_cast<std::size_t>(m_offsets[std::min(tokenTo, m_offsets.size() - 1)]);
                }
                // Keeps the fill inside this line, so a token reaching further cannot style the
                // break or the next line.
                tokenTo = std::min(tokenTo, lineText.size());
                if (tokenFrom < tokenTo) {
                    std::fill(m_styleBuffer.begin() + static_cast<std::ptrdiff_t>(lineStart + tokenFrom),
                              m_styleBuffer.begin() + static_cast<std::ptrdiff_t>(lineStart + tokenTo),
                              lastStyle);
                    // A range is recorded only when some attribute strikes, judged by this
                    // attribute's current style.
                    if (drawStrike && attribute != nullptr && attribute->Style().Contains(fsStrikeOut)) {
                        strikes.emplace_back(from + static_cast<long>(lineStart + tokenFrom),
                                             static_cast<long>(tokenTo - tokenFrom));
                    }
                }
                hl.NextToken();
            }
            // The range at this line's end becomes the next line's state, stored as an interned
            // index, so a later call can start at line + 1.
            ed->SendScintilla(SB::SCI_SETLINESTATE, static_cast<unsigned long>(line + 1),
                              static_cast<long>(InternRange(hl.RangeState())));
            // Past the line break: a CR LF pair counts as one break.
            lineStart = lineEnd;
            if (lineStart < length && text[lineStart] == '\r') ++lineStart;
            if (lineStart < length && text[lineStart] == '\n') ++lineStart;
        }
    }

    // With no strike-out now and none ever drawn, the indicator calls are skipped.
    if (drawStrike || m_strikeDrawn) {
        // Once drawn, strike-outs are cleared from every restyled stretch, so that a style that
        // lost its strike-out loses the line too.
        ed->SendScintilla(SB::SCI_SETINDICATORCURRENT, strikeIndicator);
        ed->SendScintilla(SB::SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(from),
                          static_cast<long>(length));
        for (const auto& [position, count] : strikes) {
            ed->SendScintilla(SB::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(position), count);
        }
        m_strikeDrawn = true;
    }
    // The style bytes go out in one call covering the whole widened span from its first byte.
    ed->SendScintilla(SB::SCI_STARTSTYLING, static_cast<unsigned long>(from), 0L);
    ed->SendScintilla(SB::SCI_SETSTYLINGEX, static_cast<uintptr_t>(length), m_styleBuffer.data());
}

}  // namespace morvel
