#pragma once
// Large real source texts for the benchmarks, read once from the system's headers.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/TextFile.h"

namespace morvel::bench {

// About `bytes` of real C++ (the C++ standard library headers, repeated if needed), as lines.
inline const std::vector<std::string>& CppCorpus(std::size_t bytes = 16u << 20) {
    static const std::vector<std::string> lines = [bytes] {
        std::vector<std::filesystem::path> files;
        for (const char* dir : {"/usr/include/c++/12/bits", "/usr/include/c++/12", "/usr/include"}) {
            std::error_code ec;
            for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
                if (entry.is_regular_file()) files.push_back(entry.path());
            }
        }
        std::sort(files.begin(), files.end());
        std::string text;
        while (text.size() < bytes && !files.empty()) {
            for (const auto& file : files) {
                std::ifstream in(file, std::ios::binary);
                std::ostringstream s;
                s << in.rdbuf();
                text += s.str();
                if (text.size() >= bytes) break;
            }
        }
        return SplitLines(text);
    }();
    return lines;
}

inline std::size_t TotalBytes(const std::vector<std::string>& lines) {
    std::size_t total = 0;
    for (const auto& line : lines) total += line.size() + 1;
    return total;
}

}  // namespace morvel::bench
