/*
 * Produces the token dump that TokenDump.h specifies. DumpTokens drives a highlighter over the
 * lines, and AppendNumber and AppendEscaped write one tab-separated line for each token.
 */
#include "highlight/TokenDump.h"

#include <charconv>

namespace morvel {

void AppendEscaped(std::string_view text, std::string& out) {
    static const char hex[] = "0123456789abcdef";
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default:
                // Tab, LF and CR are handled above, so only the other control bytes and bytes from
                // 127 up reach here. 0x1B becomes \x1b, high nibble first, in lower case.
                if (c < 32 || c >= 127) {
                    out += "\\x";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += ch;
                }
        }
    }
}

namespace {

void AppendNumber(int value, std::string& out) {
    char buffer[16];
    // to_chars writes no terminating 0, so the text ends at result.ptr. 16 bytes hold any int;
    // -2147483648 takes 11.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace

void DumpTokens(CustomHighlighter& highlighter, const std::vector<std::string>& lines, std::string& out) {
    // The range is cleared only here, so a comment still open at the end of a line carries into
    // the scan of the next line.
    highlighter.ClearRangeState();
    int number = 0;
    for (const std::string& line : lines) {
        ++number;
        // The token made current by StartLine is printed first. The EndOfLine token is tested for
        // but never printed.
        for (highlighter.StartLine(line, number); !highlighter.AtLineEnd(); highlighter.NextToken()) {
            AppendNumber(number, out);
            out += '\t';
            AppendNumber(highlighter.TokenStart(), out);
            out += '\t';
            out += highlighter.TokenKindName(highlighter.TokenKind());
            out += '\t';
            const HighlighterAttributes* attribute = highlighter.TokenAttribute();
            out += attribute != nullptr ? std::string_view(attribute->Name()) : std::string_view("-");
            out += '\t';
            AppendEscaped(highlighter.TokenView(), out);
            out += '\n';
        }
    }
}

}  // namespace morvel
