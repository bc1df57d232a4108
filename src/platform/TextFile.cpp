/*
 * Reads, splits, classifies, converts and atomically saves text files on POSIX. LoadTextFile runs
 * LoadFileBytes, then SplitLines, DetectLineBreak and DetectEncoding over the same bytes. Saving
 * is JoinLines followed by WriteFileAtomic. DecodeUtf8 is the one strict UTF-8 reader behind both
 * IsValidUtf8 and Utf8ToWindows1252, and the cp1252High table is shared by the two Windows-1252
 * conversions. Failures throw PlatformError through ThrowFileError.
 */
#include "platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

namespace morvel {

namespace {

// Unicode of the bytes 0x80 to 0x9F; from 0xA0 up the code page equals Latin-1.
constexpr std::array<char16_t, 32> cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

[[noreturn]] void ThrowFileError(const char* what, const std::string& path, int error) {
    // Gives, for example, Cannot open file "a.txt". followed by the system's text for the errno
    // value.
    throw PlatformError(std::string(what) + " \"" + path + "\". " + std::strerror(error));
}

// The code point of the UTF-8 sequence at text[pos] and its length, or nothing when the bytes
// there are not a valid, shortest-form sequence.
struct Decoded {
    char32_t codePoint;
    std::size_t length;
};

std::optional<Decoded> DecodeUtf8(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) return Decoded{lead, 1};
    std::size_t length;
    char32_t codePoint;
    char32_t minimum;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, codePoint = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, codePoint = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    // A sequence cut off by the end of the text is rejected before any continuation byte is read.
    if (text.size() - pos < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return std::nullopt;
        // Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        codePoint = (codePoint << 6) | (byte(pos + i) & 0x3F);
    }
    // The minimum rejects overlong forms: E0 80 80 decodes to 0, which is below 0x800.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return std::nullopt;
    }
    return Decoded{codePoint, length};
}

// The caller must pass a code point up to 0x10FFFF, because four bytes are the most this writes.
void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Writes all bytes, going on after interrupted or partial writes; false with errno set on failure.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A partial write only drops the bytes already written, and the loop continues with the
        // rest.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::string LoadFileBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) ThrowFileError("Cannot open file", path, errno);
    std::string content;
    struct stat info {};
    // The size only reserves memory. Pipes and other non-regular files are simply read until end
    // of file.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            // errno is saved before close, which could overwrite it.
            ThrowFileError("Cannot read file", path, error);
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    // Reserves one entry per LF plus one. CR-only files may grow past this.
    lines.reserve(static_cast<std::size_t>(std::count(begin, end, '\n')) + 1);
    const bool hasCR = std::memchr(begin, '\r', text.size()) != nullptr;
    const char* start = begin;
    while (start < end) {
        // A lone CR ends a line too; classic Mac files still turn up.
        const char* stop = hasCR ? std::find_if(start, end, [](char c) { return c == '\n' || c == '\r'; })
                                 : static_cast<const char*>(std::memchr(start, '\n', static_cast<std::size_t>(end - start)));
        // memchr gives nullptr when no LF is left, and find_if gives end when no break is left.
        // Either way the rest is the last line.
        if (stop == nullptr || stop == end) {
            lines.emplace_back(start, end);
            break;
        }
        lines.emplace_back(start, stop);
        // CR LF counts as a single break, so it does not leave an empty line between the two
        // bytes.
        if (*stop == '\r' && stop + 1 < end && stop[1] == '\n') ++stop;
        start = stop + 1;
    }
    return lines;
}

LineBreak DetectLineBreak(std::string_view text) {
    // A file that uses only lone CRs is also saved back with CR LF.
    return text.find('\r') != std::string_view::npos ? LineBreak::CRLF : LineBreak::LF;
}

std::string_view LineBreakText(LineBreak lineBreak) {
    return lineBreak == LineBreak::LF ? "\n" : "\r\n";
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const auto decoded = DecodeUtf8(text, pos);
        if (!decoded) return false;
        pos += decoded->length;
    }
    return true;
}

TextEncoding DetectEncoding(std::string_view text) {
    bool high = false;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) > 127) {
            high = true;
            break;
        }
    }
    // Pure ASCII counts as Windows-1252, which has the same bytes. A single invalid sequence makes
    // the whole text Windows-1252.
    return high && IsValidUtf8(text) ? TextEncoding::UTF8 : TextEncoding::Windows1252;
}

std::string JoinLines(const std::vector<std::string>& lines, LineBreak lineBreak) {
    const std::string_view separator = LineBreakText(lineBreak);
    std::size_t size = 0;
    // Computes the exact final length, so the appends below never reallocate.
    for (const auto& line : lines) size += line.size() + separator.size();
    std::string text;
    text.reserve(size);
    for (const auto& line : lines) {
        text += line;
        text += separator;
    }
    return text;
}

TextFile LoadTextFile(const std::string& path) {
    const std::string bytes = LoadFileBytes(path);
    TextFile file;
    file.lines = SplitLines(bytes);
    file.lineBreak = DetectLineBreak(bytes);
    file.encoding = DetectEncoding(bytes);
    return file;
}

void WriteFileAtomic(const std::string& path, std::string_view bytes, FileDurability durability) {
    // Replacing a symbolic link by a file would cut the link; write through to its target.
    std::string target = path;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        // If realpath fails, the link's own path is used as the target.
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    // When the target exists, info now holds the target's mode and owner, which are copied to the
    // temporary file below.
    const bool exists = ::stat(target.c_str(), &info) == 0;

    const std::size_t slash = target.rfind('/');
    // Example: "/a/b.txt" gives folder "/a" and base "b.txt", and "/x" gives folder "/". A bare
    // name uses ".".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);

    std::string temp;
    int fd = -1;
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        // Example name: "/a/.b.txt.tmp-123456789". The file is hidden and in the same folder, so
        // the rename stays on one file system.
        temp = folder + "/." + base + ".tmp-" + std::to_string(random() % 1000000000);
        // Mode 0666 lets the umask decide a new file's permissions, as for any created file.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // O_EXCL makes the open fail on a name that is taken. Only that case is retried, up to 100
        // times, and any other error stops at once.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) ThrowFileError("Cannot create file", path, errno);

    bool ok = true;
    if (exists) {
        ok = ::fchmod(fd, info.st_mode & 07777) == 0;
        // Only root may give the file away; for anyone else the owner already matches.
        if (ok && ::geteuid() == 0 && ::fchown(fd, info.st_uid, info.st_gid) != 0) ok = false;
    }
    const bool flush = durability == FileDurability::Flushed;
    ok = ok && WriteAll(fd, bytes) && (!flush || ::fsync(fd) == 0);
    // errno is captured right after the first failing step. A later successful close does not
    // reset it.
    int error = errno;
    // A failed close counts only when nothing failed earlier, so the first error is the one
    // reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    // rename replaces the target in one step, so readers see either the old content or the new.
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        ThrowFileError("Cannot create file", path, error);
    }
    // The folder is synced only when Flushed is asked for. Its errors are ignored because the file
    // is already in place.
    if (!flush) return;
    // Make the rename itself durable.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

char32_t Windows1252ToCodePoint(unsigned char byte) noexcept {
    // Bytes outside 0x80..0x9F are their own code points.
    return byte >= 0x80 && byte <= 0x9F ? cp1252High[byte - 0x80] : byte;
}

std::optional<unsigned char> CodePointToWindows1252(char32_t codePoint) noexcept {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<unsigned char>(codePoint);
    // A linear search of 32 entries. C1 code points that are not among the five undefined bytes
    // find no match and give nothing.
    for (std::size_t i = 0; i < cp1252High.size(); ++i) {
        if (cp1252High[i] == codePoint) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

std::string Windows1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) AppendUtf8(out, Windows1252ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToWindows1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const auto decoded = DecodeUtf8(text, pos);
        if (!decoded) {
            // Each invalid byte becomes its own '?', so a broken three-byte sequence can give up
            // to three.
            out += '?';
            ++pos;
            continue;
        }
        const auto byte = CodePointToWindows1252(decoded->codePoint);
        out += byte ? static_cast<char>(*byte) : '?';
        pos += decoded->length;
    }
    return out;
}

}  // namespace morvel
