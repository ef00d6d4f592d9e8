/*
 * Keeps one sink for the whole program and passes each log line to it. One mutex covers both
 * replacing and calling the sink, so a sink must not call writeLog() or installLogSink() itself:
 * the mutex cannot be locked twice.
 */
#include "platform/core/ProgramLog.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace core {
namespace {

std::mutex logMutex;

void writeToStandardError(std::string_view line) {
    std::fprintf(stderr, "belltide: %.*s\n", static_cast<int>(line.size()), line.data());
}

LogSink& currentSink() {
    static LogSink sink = writeToStandardError;
    return sink;
}

} // namespace

LogSink installLogSink(LogSink sink) {
    std::lock_guard lock(logMutex);
    std::swap(currentSink(), sink);
    return sink;
}

void writeLog(std::string_view line) {
    std::lock_guard lock(logMutex);
    currentSink()(line);
}

} // namespace core
