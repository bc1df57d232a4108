#pragma once
// The recursive file search of the batch export: every file of a folder tree whose name matches
// one of several masks, in a fixed order.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace morvel {

// True when the whole name matches the mask: '*' stands for any run of bytes, '?' for one byte,
// every other byte for itself (with case, as the file system compares names).
bool MatchesMask(std::string_view name, std::string_view mask) noexcept;

// Finds files below InitialDirectory. For each mask of FileMask (split at ';') in turn it walks
// the whole tree: in a folder, the matching files sorted in name order, then (with
// DoSubDirectories) each sub-folder in name order, depth first. So LocatedObjects holds every
// match of the first mask before any of the second, and a file matching two masks is listed
// twice. Hidden files count; only regular files (or links to them) are listed; links to
// folders are not followed, and folders that cannot be read are passed over.
class FileCollector {
public:
    std::string InitialDirectory;
    std::string FileMask;
    bool DoSubDirectories = true;
    std::vector<std::string> LocatedObjects;  // full paths, as InitialDirectory starts them
    // Called at every folder the search enters (the window lets pending messages run there).
    std::function<void(const std::string& folder)> OnFolder;

    // Empties LocatedObjects and fills it anew.
    void Collect();

private:
    void Search(const std::string& folder, std::string_view mask);
};

}  // namespace morvel
