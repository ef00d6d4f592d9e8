// Converts a file with LibreOffice, a reader our files must satisfy. LibreOffice cannot start two conversions
// at once on one machine reliably, so every conversion of the test programs waits for the others: within one
// suite ctest runs such tests one at a time (cmake/Belltide.cmake), and a lock on the machine keeps suites run
// side by side apart. One that dies before it wrote anything is a crash at start, not a verdict on our file,
// and is tried once more.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// The installed LibreOffice, or empty when there is none (the test then skips).
std::filesystem::path libreOffice();

// Converts `input` to `format` (LibreOffice's --convert-to filter) into `input`'s folder, with a profile of its
// own there. The converted file, or empty after a failure, which fails the test.
std::filesystem::path convertWithLibreOffice(const std::filesystem::path& input, const std::string& format);

} // namespace testing_support
