#pragma once
// Source files as the program reads and writes them: bytes kept exactly, lines split at LF, CR LF
// or a lone CR, the line break to save with, the text's encoding, and atomic saving.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Errors.h"

namespace morvel {

enum class LineBreak { LF, CRLF };

enum class TextEncoding { Windows1252, UTF8 };

// The file's whole content, every byte kept. PlatformError naming the file and the system's
// reason when it cannot be read.
std::string LoadFileBytes(const std::string& path);

// Lines without their breaks. A last line without a break is kept; an empty text has no lines,
// and a text ending in a break has no empty line after it.
std::vector<std::string> SplitLines(std::string_view text);

// The break a loaded text is saved back with: CR LF when it contains any CR, LF alone otherwise
// (also for a text without any break). A document that never came from a file uses CR LF.
LineBreak DetectLineBreak(std::string_view text);
std::string_view LineBreakText(LineBreak lineBreak);

// UTF-8 when the bytes are valid UTF-8 and at least one is above 127; anything else is read as
// single-byte Windows-1252.
TextEncoding DetectEncoding(std::string_view text);
// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// Every line followed by the break, the last one too; no lines give an empty text.
std::string JoinLines(const std::vector<std::string>& lines, LineBreak lineBreak);

// A loaded source file: its lines, the break to save it with and its encoding.
struct TextFile {
    std::vector<std::string> lines;
    LineBreak lineBreak = LineBreak::CRLF;
    TextEncoding encoding = TextEncoding::Windows1252;
};
TextFile LoadTextFile(const std::string& path);

// Replaces the file's content in one step: the bytes go to a temporary file in the same folder,
// are flushed to disk and renamed over the target, so a failure never leaves a truncated file.
// A symbolic link is followed and its target replaced; an existing file keeps its permissions.
// PlatformError naming the file and the system's reason on failure.
// With Unflushed the bytes are not waited for on the disk: for documents that can be made again,
// of which a batch run writes thousands (a crash may then lose the new file, never the old one
// half-way).
enum class FileDurability { Flushed, Unflushed };
void WriteFileAtomic(const std::string& path, std::string_view bytes,
                     FileDurability durability = FileDurability::Flushed);

// Windows-1252 bytes to Unicode. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the control characters of the same number, so every byte round-trips.
char32_t Windows1252ToCodePoint(unsigned char byte) noexcept;
std::optional<unsigned char> CodePointToWindows1252(char32_t codePoint) noexcept;
std::string Windows1252ToUtf8(std::string_view text);
// Characters without a Windows-1252 byte, and bytes that are not valid UTF-8, become '?'.
std::string Utf8ToWindows1252(std::string_view text);

}  // namespace morvel
