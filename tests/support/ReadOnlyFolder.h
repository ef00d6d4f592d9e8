// A folder whose files can be read but not written, as a data folder on a read-only medium or one the user
// may only read: a read-only view of it mounted elsewhere where the test may mount file systems, else the
// write permissions of the folder and its files taken away (which holds for every user but root).
#pragma once

#include "tests/support/TempDataFolder.h"

#include <filesystem>

namespace testing_support {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::filesystem::path& folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // False when neither way keeps this process from writing there.
    bool holds() const { return holds_; }
    // Where the folder is seen read only.
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path folder_;
    TempDataFolder view_;
    std::filesystem::path path_;
    bool mounted_ = false;
    bool holds_ = false;
};

} // namespace testing_support
