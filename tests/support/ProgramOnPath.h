// Where a program the tests drive (a reader of the files we write) is installed; empty when it is not.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

std::filesystem::path programOnPath(const std::string& name);

} // namespace testing_support
