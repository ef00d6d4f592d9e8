/*
 * Joins the arguments into one shell command, runs it through popen and splits what it prints into
 * lines.
 */
#include "tests/support/ProgramOutput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace testing_support {
namespace {

std::string quoted(const std::string& argument) {
    std::string out = "'";
    // Within single quotes only the quote itself is special, so it is closed, escaped and
    // reopened: it's becomes 'it'\''s'.
    for (char c : argument)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

std::vector<std::string> outputLines(const std::vector<std::string>& argv) {
    std::string command;
    for (const std::string& argument : argv)
        command += quoted(argument) + " ";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {};
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command;
    std::vector<std::string> lines;
    std::istringstream in(output);
    // A final newline adds no empty line: "a\nb\n" gives two lines.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace testing_support
