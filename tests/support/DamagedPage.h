// Damage done to a data file on disk, as a failing disk or a stray write would do it.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// Overwrites the first page of the key (index) of that name with garbage: reads through the other keys and
// writes that leave that key's fields alone still work, and SQLite's check of the file finds the damage.
// False when the key was not found or the page could not be written.
bool damageKeyPage(const std::filesystem::path& file, const std::string& key);

} // namespace testing_support
