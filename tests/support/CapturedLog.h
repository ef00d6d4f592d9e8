// Collects the program log's lines for the life of a test.
#pragma once

#include "platform/core/ProgramLog.h"

#include <mutex>
#include <string>
#include <vector>

namespace testing_support {

class CapturedLog {
public:
    CapturedLog();
    ~CapturedLog();
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::vector<std::string> lines() const;
    bool contains(const std::string& part) const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    core::LogSink previous_;
};

} // namespace testing_support
