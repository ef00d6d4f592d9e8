/*
 * Routes each file-layer message or question either to the innermost quiet scope on the calling
 * thread or, without one, to the sink shared by all threads. The shared sink starts as one that
 * writes to the program log and can be swapped at run time under a mutex. Quiet scopes are
 * thread-local and need no lock.
 */
#include "platform/store/ErrorSink.h"

#include "platform/core/ProgramLog.h"

#include <utility>

namespace store {
namespace {

class LogErrorSink final : public ErrorSink {
public:
    void show(const FileMessage& message) override { core::writeLog(message.title + ": " + message.text); }
    bool ask(const FileMessage& message) override {
        core::writeLog(message.title + ": " + message.text + " (answered no)");
        return false;
    }
};

std::mutex sinkMutex;

// Returns a reference to the shared slot itself, so callers must hold sinkMutex while using it.
std::shared_ptr<ErrorSink>& currentSink() {
    static std::shared_ptr<ErrorSink> sink = std::make_shared<LogErrorSink>();
    return sink;
}

// Returns a copy, so the sink runs outside the lock and stays alive through the call even if
// another thread replaces it meanwhile.
std::shared_ptr<ErrorSink> sink() {
    std::lock_guard lock(sinkMutex);
    return currentSink();
}

thread_local QuietFileMessages* quietScope = nullptr;

} // namespace

QuietFileMessages::QuietFileMessages() : outer_(std::exchange(quietScope, this)) {}

QuietFileMessages::~QuietFileMessages() {
    quietScope = outer_;
}

bool QuietFileMessages::active() {
    return quietScope != nullptr;
}

std::shared_ptr<ErrorSink> installErrorSink(std::shared_ptr<ErrorSink> sink) {
    std::lock_guard lock(sinkMutex);
    // After the swap the parameter holds the previous sink, which goes back to the caller.
    std::swap(currentSink(), sink);
    return sink;
}

void showFileMessage(const FileMessage& message) {
    if (quietScope != nullptr)
        quietScope->kept_.push_back(message);
    else
        sink()->show(message);
}

bool askFileQuestion(const FileMessage& message) {
    if (quietScope == nullptr)
        return sink()->ask(message);
    quietScope->kept_.push_back(message);
    return false;
}

void RecordingErrorSink::show(const FileMessage& message) {
    std::lock_guard lock(mutex_);
    shown_.push_back(message);
}

bool RecordingErrorSink::ask(const FileMessage& message) {
    std::lock_guard lock(mutex_);
    asked_.push_back(message);
    return answer_;
}

std::vector<FileMessage> RecordingErrorSink::shown() const {
    std::lock_guard lock(mutex_);
    return shown_;
}

void RecordingErrorSink::clear() {
    std::lock_guard lock(mutex_);
    shown_.clear();
}

std::vector<FileMessage> RecordingErrorSink::asked() const {
    std::lock_guard lock(mutex_);
    return asked_;
}

void RecordingErrorSink::setAnswer(bool answer) {
    std::lock_guard lock(mutex_);
    answer_ = answer;
}

// sink_ is declared before previous_, so it exists by the time it is installed.
ScopedRecordingErrorSink::ScopedRecordingErrorSink(bool answer)
    : sink_(std::make_shared<RecordingErrorSink>(answer)), previous_(installErrorSink(sink_)) {}

// Nested scopes must end in reverse order, or an earlier sink would replace one still in use.
ScopedRecordingErrorSink::~ScopedRecordingErrorSink() {
    installErrorSink(previous_);
}

} // namespace store
