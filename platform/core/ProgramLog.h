// The program log: where failures that no window reports are written, and what service mode writes
// instead of showing a dialog. Lines go to standard error until the program installs a sink of its own.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace core {

using LogSink = std::function<void(std::string_view line)>;

// Replaces the sink; returns the previous one so a caller (a test) can put it back.
LogSink installLogSink(LogSink sink);

// Thread-safe; each call is one line.
void writeLog(std::string_view line);

} // namespace core
