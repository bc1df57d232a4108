/*
 * Implements the mask matcher and the tree walk behind FileCollector. Collect clears the result
 * and runs one full walk of the tree for each ';'-separated mask. Search lists one folder, appends
 * its matching files, then recurses into its sub-folders. Files and folders are both sorted before
 * use, so the result does not depend on the order the directory iterator yields entries.
 */
#include "platform/FileCollector.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/NameOrder.h"

namespace morvel {

namespace fs = std::filesystem;

bool MatchesMask(std::string_view name, std::string_view mask) noexcept {
    // Greedy match with backtracking to the last '*': linear for the masks in practice.
    std::size_t n = 0, m = 0;
    // starMask stays npos until a '*' is seen. starName is the name position at that moment, so a
    // later mismatch can retry with the star taking one more byte.
    std::size_t starMask = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (starMask != std::string_view::npos) {
            // This backtracks. For name "a.h" and mask "*.h", the '.' fails against 'a', so the
            // star takes 'a' (n becomes 1), m returns to 1, and ".h" then matches.
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    // Trailing stars have been skipped by now, so "ab*" matches "ab", while any other leftover
    // mask byte fails.
    return m == mask.size();
}

namespace {

// Name order, with the bytes deciding between names that it counts as equal ("A.h", "a.h").
bool NameBefore(const std::string& a, const std::string& b) {
    const int order = CompareNames(a, b);
    // Names that CompareNames counts as equal fall back to byte order, so sort gets a strict order
    // and "A.h" and "a.h" always land in the same places.
    return order != 0 ? order < 0 : a < b;
}

}  // namespace

void FileCollector::Collect() {
    LocatedObjects.clear();
    std::string root = InitialDirectory;
    // The trailing slash lets folder + name form a path; an empty InitialDirectory becomes "/".
    if (root.empty() || root.back() != '/') root.push_back('/');
    std::string_view masks = FileMask;
    while (true) {
        const std::size_t end = masks.find(';');
        const std::string_view mask = masks.substr(0, end);
        // Empty masks, from ";;" or a trailing ';', are skipped rather than searched.
        if (!mask.empty()) Search(root, mask);
        if (end == std::string_view::npos) break;
        masks.remove_prefix(end + 1);
    }
}

void FileCollector::Search(const std::string& folder, std::string_view mask) {
    if (OnFolder) OnFolder(folder);
    std::vector<std::string> files;
    std::vector<std::string> folders;
    std::error_code error;
    // A folder that cannot be opened, or an error in mid-listing, ends this folder's listing with
    // what was read so far, without an exception.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::directory_entry& entry = *it;
        std::string name = entry.path().filename().string();
        std::error_code statError;
        // Links are tested first because is_directory follows links: without this, a link to a
        // folder would be recursed into. is_regular_file then checks the link's target.
        if (entry.is_symlink(statError)) {
            if (entry.is_regular_file(statError) && MatchesMask(name, mask)) files.push_back(std::move(name));
        } else if (entry.is_directory(statError)) {
            folders.push_back(std::move(name));
        } else if (entry.is_regular_file(statError) && MatchesMask(name, mask)) {
            files.push_back(std::move(name));
        }
    }
    std::sort(files.begin(), files.end(), NameBefore);
    for (const std::string& name : files) LocatedObjects.push_back(folder + name);
    if (!DoSubDirectories) return;
    std::sort(folders.begin(), folders.end(), NameBefore);
    for (const std::string& name : folders) Search(folder + name + "/", mask);
}

}  // namespace morvel
