// Runs a program the tests drive (a reader of the files we write) and gives back the lines it printed;
// its stderr goes to the test's own output, and a failing exit fails the test.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

std::vector<std::string> outputLines(const std::vector<std::string>& argv);

} // namespace testing_support
