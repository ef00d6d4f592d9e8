// The program's files in a folder of their own for one benchmark, opened on the calling thread, with the
// recurrence types every alarm and log entry refers to; the folder goes when the benchmark ends.
#pragma once

#include "platform/framework/ProgramEnvironment.h"
#include "tests/support/TempDataFolder.h"

#include <filesystem>
#include <string>

namespace bench_support {

class BenchFiles {
public:
    BenchFiles();

    const std::filesystem::path& path() const { return folder_.path(); }
    std::filesystem::path file(const std::string& name) const { return folder_.file(name); }

private:
    testing_support::TempDataFolder folder_;
    fw::ProgramEnvironment environment_;
};

} // namespace bench_support
