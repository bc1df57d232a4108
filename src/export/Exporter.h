#pragma once
// The exporter framework: CustomExporter drives a highlighter over a list of lines and writes every
// token with its attribute's colours and style into one byte buffer; ExporterHTML and ExporterRTF
// supply the format's texts. The header is built after the body and put in front of it.
//
// Text is bytes. A document whose bytes are valid UTF-8 and hold a byte above 127 is exported as
// UTF-8 (each multi-byte sequence is one character: HTML keeps it or writes its entity, RTF writes
// \uN?); any other document is single-byte Windows-1252 and its bytes are written as they are.

#include <array>
#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "highlight/Highlighter.h"
#include "platform/Colors.h"
#include "platform/Fonts.h"

namespace morvel {

// A place in a line list: the column counts bytes, both count from 1. The character at a stop
// column is the first one not exported.
struct ExportPosition {
    int column = 1;
    int line = 1;
};

// How the exporter reads the bytes of the lines it is given.
enum class ExportEncoding {
    Detect,      // UTF-8 when every line is valid UTF-8 and some byte is above 127
    SingleByte,  // Windows-1252
    Utf8,
};

// Length of the UTF-8 sequence at the start of text (1 to 4) with its code point; 0 when the
// bytes start no valid sequence; -1 when they are a valid start cut short by the text's end.
int DecodeUtf8(std::string_view text, char32_t& codePoint) noexcept;
// True when every line is valid UTF-8 and at least one byte is above 127.
bool IsUtf8Document(std::span<const std::string> lines) noexcept;

// The abstract exporter; the formats live in ExporterHTML.h and ExporterRTF.h. One export at a time; the
// highlighter is shared with its other users and must outlive the exporter or be replaced before it goes
// away.
class CustomExporter {
public:
    CustomExporter();
    virtual ~CustomExporter() = default;
    CustomExporter(const CustomExporter&) = delete;
    CustomExporter& operator=(const CustomExporter&) = delete;

    // Exports the whole list: header, body, footer replace the buffer's content. Refusals (no
    // highlighter, no lines) raise SilentAbortError and keep the previous content.
    void ExportLines(std::span<const std::string> lines);
    // Exports from start to stop (clamped to the text). Also refuses a start line beyond the
    // list, a start line after the stop line and an empty one-line range.
    void ExportLineRange(std::span<const std::string> lines, ExportPosition start, ExportPosition stop);
    // Writes exactly the buffer to the file with WriteDocumentFile.
    void SaveToFile(const std::string& fileName) const;
    // Empties the buffer and resets the attribute state.
    virtual void Clear();

    virtual int ClipboardFormat() const { return m_clipboardFormat; }
    virtual std::string FormatName() const { return {}; }
    std::size_t BufferSize() const { return m_size; }
    // The buffer's bytes, valid until the next export or Clear.
    std::string_view Buffer() const { return {m_buffer.data(), m_size}; }

    Color GetColor() const { return m_color; }
    void SetColor(Color value) { m_color = value; }
    const std::string& DefaultFilter() const { return m_defaultFilter; }
    void SetDefaultFilter(const std::string& value) { m_defaultFilter = value; }
    bool DocumentForm() const { return m_documentForm; }
    void SetDocumentForm(bool value);
    const morvel::Font& GetFont() const { return m_font; }
    // Copies name, size, colour and style; null resets to "Courier New", 10 points, black.
    void SetFont(const morvel::Font* value);
    CustomHighlighter* Highlighter() const { return m_highlighter; }
    // A different highlighter clears the exporter; the same one changes nothing.
    void SetHighlighter(CustomHighlighter* value);
    const std::string& Title() const { return m_title; }
    // An empty title stores "Untitled".
    void SetTitle(const std::string& value);
    bool UseBackground() const { return m_useBackground; }
    void SetUseBackground(bool value) { m_useBackground = value; }
    ExportEncoding Encoding() const { return m_encoding; }
    void SetEncoding(ExportEncoding value) { m_encoding = value; }
    // Whether the last export wrote its text as UTF-8.
    bool Utf8() const { return m_utf8; }

protected:
    // The format's operations, called by ApplyTokenAttribute and ExportLineRange.
    virtual void CloseAttribute(bool backgroundChanged, bool foregroundChanged, FontStyles stylesOff) = 0;
    virtual void OpenAttribute(bool backgroundChanged, bool foregroundChanged, FontStyles stylesOn) = 0;
    virtual void CloseLastAttribute() = 0;
    virtual void OpenFirstAttribute(bool backgroundDiffers, bool foregroundDiffers, FontStyles style) = 0;
    virtual void WriteToken(std::string_view text) { AddData(text); }
    virtual void WriteNewLine() = 0;
    virtual std::string BuildFooter() = 0;
    virtual std::string BuildHeader() = 0;
    // UTF-8 documents: appends the text for one non-ASCII character (its code point and bytes).
    // A byte that starts no valid sequence comes as U+FFFD with that one byte. Default: the bytes.
    virtual void AppendCharacter(char32_t codePoint, std::string_view bytes, std::string& out) const;

    void AddData(std::string_view text) {
        if (m_size + text.size() > m_buffer.size()) Grow(text.size());
        char* out = m_buffer.data() + m_size;
        // Tokens are a few bytes long: copy those without a library call.
        if (text.size() <= 8) {
            for (std::size_t i = 0; i < text.size(); ++i) out[i] = text[i];
        } else {
            std::memcpy(out, text.data(), text.size());
        }
        m_size += text.size();
    }
    void AddNewLine() { AddData("\r\n"); }
    void InsertData(std::string_view text);
    // The token with reserved characters replaced, and whether it holds only spaces (code 32).
    // The result points into the token itself when nothing needed replacing, otherwise into a
    // scratch buffer that the next call overwrites.
    std::string_view ReplaceReserved(std::string_view token, bool& allSpaces);
    // A whole text (a name, a title) replaced the same way.
    std::string ReplaceReservedText(std::string_view text);
    void SetReserved(unsigned char c, std::string_view replacement);

    void SetClipboardFormat(int value) { m_clipboardFormat = value; }

    // What the output has switched on so far.
    Color m_currentBackground = clWindow;
    Color m_currentForeground = clWindowText;
    FontStyles m_currentStyle;

private:
    void ApplyTokenAttribute(bool allSpaces, const HighlighterAttributes* attribute) {
        // Most tokens have the attribute of the token before: nothing can change then.
        if (!m_inForceKnown || attribute != m_attributeInForce || m_firstAttribute) {
            ApplyNewAttribute(allSpaces, attribute);
        }
    }
    void ApplyNewAttribute(bool allSpaces, const HighlighterAttributes* attribute);
    // UTF-8 mode: a character that a token boundary cut in two is completed from the next token.
    void ReplaceUtf8(std::string_view token, std::string& out);
    void FlushPendingUtf8(std::string& out);

    // Grows the buffer to hold at least more bytes beyond its size.
    void Grow(std::size_t more);

    // The output: m_size bytes in use; the string's own size is the capacity.
    std::string m_buffer;
    std::size_t m_size = 0;
    std::string m_scratch;
    bool m_firstAttribute = true;
    // The attribute whose colours and style the current state shows, when that is known.
    const HighlighterAttributes* m_attributeInForce = nullptr;
    bool m_inForceKnown = false;
    Color m_color = clWindow;
    int m_clipboardFormat = 1;
    std::string m_defaultFilter;
    bool m_documentForm = false;
    morvel::Font m_font;
    CustomHighlighter* m_highlighter = nullptr;
    std::array<std::string, 256> m_reserved;
    std::array<bool, 256> m_isReserved{};
    // Bytes ReplaceReserved must look at: [0] single-byte documents, [1] UTF-8 documents.
    std::array<std::array<bool, 256>, 2> m_special{};
    std::string m_title = "Untitled";
    bool m_useBackground = false;
    ExportEncoding m_encoding = ExportEncoding::Detect;
    bool m_utf8 = false;
    std::string m_pendingUtf8;
};

// Writes a document in one step: the bytes go to a temporary file in the same folder, which is
// renamed over the target, so a failure never leaves a half-written document. A symbolic link is
// written through; an existing file keeps its permissions. Unlike the saving of source files it
// does not wait for the disk: documents can be made again, and a batch run writes thousands.
// PlatformError "Cannot create file ..." naming the file on failure.
void WriteDocumentFile(const std::string& path, std::string_view bytes);

// The number of a clipboard format registered by name; the same name always gives the same
// number (from 0xC000 up, as the platform numbers registered formats).
int RegisterClipboardFormat(std::string_view name);

}  // namespace morvel
