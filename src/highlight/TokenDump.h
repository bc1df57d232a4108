#pragma once
// The token dump: one line per token, "LINE<TAB>START<TAB>KIND<TAB>ATTRIBUTE<TAB>TEXT", LINE
// 1-based, START the 0-based byte offset, ATTRIBUTE the attribute name or "-", TEXT with
// backslash, tab, LF and CR escaped as \\ \t \n \r and other bytes below 32 or from 127 up as \xHH.
// `morvel-cli tokens` prints it and the reference-output tests compare it, so both agree.

#include <string>
#include <string_view>
#include <vector>

#include "highlight/Highlighter.h"

namespace morvel {

// Clears the range once, then scans every line in order.
void DumpTokens(CustomHighlighter& highlighter, const std::vector<std::string>& lines, std::string& out);
void AppendEscaped(std::string_view text, std::string& out);

}  // namespace morvel
