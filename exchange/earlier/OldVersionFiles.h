// Where an earlier version (2.1, 3.0 or 4.0) kept its data: fixed file names in the folder the user names.
// The paths are handed to the import that reads them, never kept where another import could change them.
#pragma once

#include <filesystem>
#include <string_view>

struct OldVersionFiles {
    std::filesystem::path alarms;
    std::filesystem::path notes;
    std::filesystem::path backup;
    std::filesystem::path profiles;
    std::filesystem::path log;
    std::filesystem::path settings;
};

// The folder as typed, trailing blanks removed; nothing is cut from the names.
OldVersionFiles OldVersionFilesIn(std::string_view folder);

// The versions that can be imported: 2 (2.1), 3 (3.0) and 4 (4.0).
inline bool IsOldVersion(int version) {
    return version >= 2 && version <= 4;
}
