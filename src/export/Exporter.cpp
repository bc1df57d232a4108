/*
 * Holds the shared export engine: UTF-8 checking and decoding, a process-wide clipboard-format
 * registry, and CustomExporter's byte buffer and token loop. ExportLineRange clamps the range,
 * settles the encoding, presizes the buffer and walks the highlighter's tokens line by line. For
 * each token, ReplaceReserved rewrites the bytes that need it, ApplyTokenAttribute calls the
 * derived class's Close/Open hooks only when colours or style change, and WriteToken appends the
 * text. After the body, the format's header is inserted in front and its footer appended. State
 * carried from token to token: the current colours and style, the attribute in force, and
 * m_pendingUtf8, which holds a character cut by a token boundary.
 */
#include "export/Exporter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/Errors.h"
#include "platform/TextFile.h"

namespace morvel {

// Worked example for "é" (C3 A9): the lead byte C3 gives length 2 and code point 0x03, then (0x03
// << 6) | 0x29 = 0xE9. Lead bytes C0, C1 and F5 to FF return 0, because they could only start
// overlong or out-of-range sequences.
int DecodeUtf8(std::string_view text, char32_t& codePoint) noexcept {
    if (text.empty()) {
        return 0;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char lead = p[0];
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    int length;
    // Only the second byte's range is narrowed. That alone rejects overlong three- and four-byte
    // forms, the surrogates D800 to DFFF, and values above 10FFFF.
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        // The length check comes before the byte check, so the result is -1 only when every byte
        // present so far is valid. For example, E2 82 at the end of the text gives -1, while E2 41
        // gives 0.
        if (static_cast<std::size_t>(i) >= text.size()) {
            return -1;
        }
        const unsigned char c = p[i];
        // Bytes after the second need only the 10xxxxxx continuation pattern.
        if (i == 1 ? (c < low || c > high) : (c & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (c & 0x3F);
    }
    return length;
}

namespace {

// Index of the first byte above 127, or the size; eight bytes at a time.
std::size_t AsciiPrefix(std::string_view text) noexcept {
    std::size_t i = 0;
    const std::size_t n = text.size();
    // memcpy reads eight bytes into a word without any alignment requirement. The mask tests the
    // top bit of all eight bytes at once. On a hit, the byte loop below finds the exact index
    // inside that word; for "abcdefgh" followed by C3, the result is 8.
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (word & 0x8080808080808080ull) {
            break;
        }
    }
    while (i < n && static_cast<unsigned char>(text[i]) < 0x80) {
        ++i;
    }
    return i;
}

// 0: pure ASCII, 1: valid UTF-8 with a byte above 127, -1: not UTF-8.
int Utf8Kind(std::string_view text) noexcept {
    int kind = 0;
    std::size_t i = AsciiPrefix(text);
    // Each pass decodes one non-ASCII sequence and then skips the ASCII run after it. A sequence
    // cut off by the line's end returns -1 just like an invalid one, because a line must be
    // complete UTF-8 on its own.
    while (i < text.size()) {
        char32_t codePoint;
        const int length = DecodeUtf8(text.substr(i), codePoint);
        if (length <= 0) {
            return -1;
        }
        kind = 1;
        i += static_cast<std::size_t>(length);
        i += AsciiPrefix(text.substr(i));
    }
    return kind;
}

}  // namespace

// Lines are checked one by one, so a sequence split across two lines makes the document not UTF-8.
// A document that is all ASCII returns false, and Detect then treats it as single-byte; its bytes
// are the same in either encoding.
bool IsUtf8Document(std::span<const std::string> lines) noexcept {
    bool highByte = false;
    for (const std::string& line : lines) {
        const int kind = Utf8Kind(line);
        if (kind < 0) {
            return false;
        }
        highByte = highByte || kind > 0;
    }
    return highByte;
}

// The registry is shared by all threads and guarded by the mutex. Numbers follow the order of
// first registration: the first name gets 0xC000, the second 0xC001, and a repeated name returns
// its stored number. The transparent std::less<> lets a string_view be looked up without building
// a string.
int RegisterClipboardFormat(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, int, std::less<>> formats;
    const std::lock_guard lock(mutex);
    const auto found = formats.find(name);
    if (found != formats.end()) {
        return found->second;
    }
    const int number = 0xC000 + static_cast<int>(formats.size());
    formats.emplace(std::string(name), number);
    return number;
}

CustomExporter::CustomExporter() {
    // In UTF-8 mode every byte from 0x80 up has to reach ReplaceUtf8 to be decoded. The
    // single-byte table starts empty and only gets the reserved bytes added by SetReserved.
    for (int c = 0x80; c < 0x100; ++c) m_special[1][c] = true;
    Clear();
}

// Setting m_size to 0 keeps the buffer's allocation for the next export. The attribute state goes
// back to the window's default colours.
void CustomExporter::Clear() {
    m_size = 0;
    m_currentStyle = {};
    m_currentBackground = clWindow;
    m_currentForeground = clWindowText;
}

void CustomExporter::Grow(std::size_t more) {
    // The buffer at least doubles, with 4096 bytes of slack beyond what is needed. For example, an
    // empty buffer asked for 10 more bytes grows to 4106.
    m_buffer.resize(std::max(m_buffer.size() * 2, m_size + more + 4096));
}

// Prepends text by shifting all m_size bytes to the right, so the cost grows with the buffer.
// ExportLineRange calls it once per export, for the header.
void CustomExporter::InsertData(std::string_view text) {
    if (text.empty()) return;
    if (m_size + text.size() > m_buffer.size()) Grow(text.size());
    std::memmove(m_buffer.data() + text.size(), m_buffer.data(), m_size);
    std::memcpy(m_buffer.data(), text.data(), text.size());
    m_size += text.size();
}

void CustomExporter::SetDocumentForm(bool value) {
    // Switching between the document form and the fragment form throws away any exported content.
    if (value != m_documentForm) {
        m_documentForm = value;
        Clear();
    }
}

void CustomExporter::SetFont(const morvel::Font* value) {
    // Copies the font, so the exporter keeps no pointer to the caller's object.
    m_font = value ? *value : morvel::Font{};
}

void CustomExporter::SetHighlighter(CustomHighlighter* value) {
    if (value != m_highlighter) {
        m_highlighter = value;
        Clear();
    }
}

void CustomExporter::SetTitle(const std::string& value) {
    // An empty title is replaced by "Untitled", so the stored title is never empty.
    m_title = value.empty() ? "Untitled" : value;
}

void CustomExporter::SetReserved(unsigned char c, std::string_view replacement) {
    // A reserved byte is marked special in both tables, so ReplaceReserved notices it in
    // single-byte and UTF-8 documents alike.
    m_reserved[c] = std::string(replacement);
    m_isReserved[c] = true;
    m_special[0][c] = true;
    m_special[1][c] = true;
}

void CustomExporter::ExportLines(std::span<const std::string> lines) {
    // The INT_MAX stop is clamped below to one past the end of the last line, so the whole list is
    // exported.
    ExportLineRange(lines, {1, 1}, {INT_MAX, INT_MAX});
}

void CustomExporter::ExportLineRange(std::span<const std::string> lines, ExportPosition start,
                                     ExportPosition stop) {
    // Line numbers are ints, so a list longer than INT_MAX lines is treated as INT_MAX lines long.
    const int lineCount = static_cast<int>(std::min<std::size_t>(lines.size(), INT_MAX));
    // These refusals throw before m_size is reset, so the buffer still holds the previous export.
    if (!m_highlighter || lineCount == 0 || start.line < 1 || lineCount < start.line ||
        start.line > stop.line) {
        throw SilentAbortError();
    }
    auto lineLength = [&](int line) {
        // Capping at INT_MAX - 1 keeps "length + 1" below from overflowing.
        return static_cast<int>(std::min<std::size_t>(lines[line - 1].size(), INT_MAX - 1));
    };
    stop.line = std::max(1, std::min(stop.line, lineCount));
    stop.column = std::max(1, std::min(stop.column, lineLength(stop.line) + 1));
    start.column = std::max(1, std::min(start.column, lineLength(start.line) + 1));
    // An empty one-line range is nothing to export, except a whole line that is empty: a
    // document of one empty line still exports as one line end.
    if (start.line == stop.line && start.column >= stop.column && lineLength(start.line) > 0) {
        throw SilentAbortError();
    }

    // The encoding is settled before any token is written. Utf8() reports it afterwards, for
    // example to BuildHeader.
    switch (m_encoding) {
        case ExportEncoding::Detect:
            m_utf8 = IsUtf8Document(lines);
            break;
        case ExportEncoding::SingleByte:
            m_utf8 = false;
            break;
        case ExportEncoding::Utf8:
            m_utf8 = true;
            break;
    }
    // Clearing pending bytes first means a character cut short in an earlier export cannot leak
    // into this one.
    m_pendingUtf8.clear();
    m_size = 0;
    // At least 128 bytes a line, and room for markup of half the text's size, so that a large
    // document is rarely moved while it grows.
    std::size_t textSize = 0;
    // Two bytes per line are added for the "\r\n" line end.
    for (int i = start.line; i <= stop.line; ++i) textSize += lines[i - 1].size() + 2;
    // Worked example, 1000 lines of 40 bytes: textSize is 42000, and the candidates are 4096,
    // 127872 and 63000, so 127872 bytes are reserved.
    const std::size_t presize = std::max<std::size_t>(
        {4096, 128 * static_cast<std::size_t>(stop.line - start.line), textSize + textSize / 2});
    if (m_buffer.size() < presize) m_buffer.resize(presize);

    CustomHighlighter& highlighter = *m_highlighter;
    // The highlighter's range state is reset before the first exported line.
    highlighter.ClearRangeState();
    // This makes the first token go through OpenFirstAttribute, whatever its attribute.
    m_firstAttribute = true;
    for (int i = start.line; i <= stop.line; ++i) {
        std::string_view text = lines[i - 1];
        // The stop column is applied first, measured on the whole line, and the start prefix is
        // cut afterwards. For "abcdef" with start column 2 and stop column 5: "abcd" becomes
        // "bcd", which is bytes 2 to 4.
        if (i == stop.line) {
            text = text.substr(0, static_cast<std::size_t>(stop.column - 1));
        }
        if (i == start.line && start.column > 1) {
            text.remove_prefix(std::min(text.size(), static_cast<std::size_t>(start.column - 1)));
        }
        highlighter.StartLine(text, i);
        while (!highlighter.AtLineEnd()) {
            const HighlighterAttributes* attribute = highlighter.TokenAttribute();
            bool allSpaces;
            // The result may point into m_scratch. WriteToken copies it before the next
            // ReplaceReserved call overwrites that buffer.
            const std::string_view output = ReplaceReserved(highlighter.TokenView(), allSpaces);
            ApplyTokenAttribute(allSpaces, attribute);
            WriteToken(output);
            highlighter.NextToken();
        }
        // A character still cut short at the line's end is written before the line end, as one
        // U+FFFD per byte, so it never joins with bytes on the next line.
        if (!m_pendingUtf8.empty()) {
            m_scratch.clear();
            FlushPendingUtf8(m_scratch);
            WriteToken(m_scratch);
        }
        WriteNewLine();
    }
    // When no token was written at all, no attribute was opened, so there is nothing to close.
    if (!m_firstAttribute) {
        CloseLastAttribute();
    }
    // The header is built after the body so that it can use the body's size and the encoding that
    // was settled. The HTML clipboard offsets depend on this.
    InsertData(BuildHeader());
    AddData(BuildFooter());
}

std::string_view CustomExporter::ReplaceReserved(std::string_view token, bool& allSpaces) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(token.data());
    const std::size_t n = token.size();
    std::size_t i = 0;
    while (i < n && bytes[i] == ' ') ++i;
    allSpaces = i == n;
    // Most tokens need no replacement: look for the first byte that does.
    const std::array<bool, 256>& special = m_special[m_utf8 ? 1 : 0];
    while (i < n && !special[bytes[i]]) ++i;
    // In the common case nothing is copied and the token's own view is returned. Pending UTF-8
    // bytes force the slow path, because they must be completed from this token.
    if (i == n && m_pendingUtf8.empty()) {
        return token;
    }
    m_scratch.clear();
    // In UTF-8 mode the whole token is processed again from its start, because multi-byte
    // characters have to be decoded from their first byte.
    if (m_utf8) {
        ReplaceUtf8(token, m_scratch);
        return m_scratch;
    }
    // In single-byte mode, the bytes before the first special one are copied as a block.
    m_scratch.append(token.data(), i);
    for (; i < n; ++i) {
        const auto c = static_cast<unsigned char>(token[i]);
        if (m_isReserved[c]) {
            m_scratch.append(m_reserved[c]);
        } else {
            m_scratch.push_back(static_cast<char>(c));
        }
    }
    return m_scratch;
}

// Returns an owned string. A trailing incomplete sequence in the text becomes one U+FFFD per byte
// instead of waiting for a token that will not come.
std::string CustomExporter::ReplaceReservedText(std::string_view text) {
    bool allSpaces;
    std::string result(ReplaceReserved(text, allSpaces));
    FlushPendingUtf8(result);
    return result;
}

void CustomExporter::ReplaceUtf8(std::string_view token, std::string& out) {
    std::size_t i = 0;
    const std::size_t n = token.size();
    if (!m_pendingUtf8.empty()) {
        // Complete the character that the previous token ended in.
        char32_t codePoint = 0;
        int length = -1;
        // Bytes are moved one at a time into the pending sequence until it decodes or fails. For
        // example, pending E2 82 plus this token's AC gives length 3, and U+20AC is appended with
        // those three bytes.
        while (i < n && length < 0) {
            m_pendingUtf8.push_back(token[i++]);
            length = DecodeUtf8(m_pendingUtf8, codePoint);
        }
        if (length < 0) {
            return;  // still cut short: the token held only continuation bytes
        }
        // On failure, the last byte taken is handed back (i is decremented) and only the earlier
        // pending bytes are flushed as U+FFFD. The returned byte is then read again as the start
        // of new text.
        if (length > 0) {
            AppendCharacter(codePoint, m_pendingUtf8, out);
            m_pendingUtf8.clear();
        } else {
            --i;
            m_pendingUtf8.pop_back();
            FlushPendingUtf8(out);
        }
    }
    while (i < n) {
        const auto c = static_cast<unsigned char>(token[i]);
        if (c < 0x80) {
            if (m_isReserved[c]) {
                out.append(m_reserved[c]);
            } else {
                out.push_back(static_cast<char>(c));
            }
            ++i;
            continue;
        }
        char32_t codePoint;
        const int length = DecodeUtf8(token.substr(i), codePoint);
        // The rest of the token is a valid but incomplete start. It is held back to be completed
        // by the next token, or flushed at the line's end.
        if (length < 0) {
            m_pendingUtf8.assign(token.substr(i));
            return;
        }
        if (length == 0) {
            // An invalid byte becomes U+FFFD carrying that single byte. Decoding resumes at the
            // very next byte.
            AppendCharacter(0xFFFD, token.substr(i, 1), out);
            ++i;
            continue;
        }
        AppendCharacter(codePoint, token.substr(i, static_cast<std::size_t>(length)), out);
        i += static_cast<std::size_t>(length);
    }
}

void CustomExporter::FlushPendingUtf8(std::string& out) {
    for (std::size_t i = 0; i < m_pendingUtf8.size(); ++i) {
        AppendCharacter(0xFFFD, std::string_view(m_pendingUtf8).substr(i, 1), out);
    }
    m_pendingUtf8.clear();
}

// By default the original bytes are kept, including those of U+FFFD, so invalid bytes are written
// out unchanged.
void CustomExporter::AppendCharacter(char32_t, std::string_view bytes, std::string& out) const {
    out.append(bytes);
}

// clNone, and a null attribute, fall back to the exporter's page colour and the font's colour. The
// first token opens only what differs from those page defaults.
void CustomExporter::ApplyNewAttribute(bool allSpaces, const HighlighterAttributes* attribute) {
    Color newBackground = clNone;
    Color newForeground = clNone;
    FontStyles newStyle;
    if (attribute) {
        newBackground = attribute->Background();
        newForeground = attribute->Foreground();
        newStyle = attribute->Style();
    }
    if (newBackground == clNone) {
        newBackground = m_color;
    }
    if (newForeground == clNone) {
        newForeground = m_font.color;
    }

    if (m_firstAttribute) {
        m_firstAttribute = false;
        m_currentBackground = newBackground;
        m_currentForeground = newForeground;
        m_currentStyle = newStyle;
        m_attributeInForce = attribute;
        m_inForceKnown = true;
        OpenFirstAttribute(m_useBackground && m_currentBackground != m_color,
                           m_currentForeground != m_font.color, m_currentStyle);
        return;
    }
    // A background change counts even for spaces. An all-space token changes neither the
    // foreground nor the style, so runs of spaces between tokens of one attribute do not close and
    // reopen them.
    const bool backgroundChanged = m_useBackground && newBackground != m_currentBackground;
    const bool foregroundChanged = !allSpaces && newForeground != m_currentForeground;
    const FontStyles stylesOff =
        allSpaces ? FontStyles{} : FontStyles::FromBits(m_currentStyle.Bits() & ~newStyle.Bits());
    // Unless it was all spaces, the token's attribute is now the one in force.
    m_attributeInForce = attribute;
    // After an all-space token the output may not show that attribute's foreground and style. The
    // next token is therefore re-checked even if it carries the same attribute pointer.
    m_inForceKnown = !allSpaces;
    // Nothing is written when nothing visible changes.
    if (!backgroundChanged && !foregroundChanged && newStyle == m_currentStyle) {
        return;
    }
    // The order matters: CloseAttribute must still see the old current values, and OpenAttribute
    // must see the new ones set below.
    CloseAttribute(backgroundChanged, foregroundChanged, stylesOff);
    // Computed before m_currentStyle is overwritten, since it needs the old styles.
    const FontStyles stylesOn =
        allSpaces ? FontStyles{} : FontStyles::FromBits(newStyle.Bits() & ~m_currentStyle.Bits());
    m_currentBackground = newBackground;
    if (!allSpaces) {
        m_currentForeground = newForeground;
        m_currentStyle = newStyle;
    }
    OpenAttribute(backgroundChanged, foregroundChanged, stylesOn);
}

void CustomExporter::SaveToFile(const std::string& fileName) const {
    // Only the m_size bytes in use are written, never the spare capacity.
    WriteDocumentFile(fileName, Buffer());
}

void WriteDocumentFile(const std::string& path, std::string_view bytes) {
    // The file is renamed into place without waiting for the disk to confirm the write.
    WriteFileAtomic(path, bytes, FileDurability::Unflushed);
}

}  // namespace morvel
