// The error manager of the file layer: every message the file layer gives goes through the one installed
// sink. Until a window layer installs message boxes, messages go to the program log and questions are
// answered no. Tests install a RecordingErrorSink.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace store {

struct FileMessage {
    std::string title;
    std::string text; // a bar separates lines
    friend bool operator==(const FileMessage&, const FileMessage&) = default;
};

class ErrorSink {
public:
    virtual ~ErrorSink() = default;
    virtual void show(const FileMessage& message) = 0;
    // A yes/no question; true = yes.
    virtual bool ask(const FileMessage& message) = 0;
};

// Thread-safe; returns the sink it replaces so a caller can put it back.
std::shared_ptr<ErrorSink> installErrorSink(std::shared_ptr<ErrorSink> sink);
void showFileMessage(const FileMessage& message);
bool askFileQuestion(const FileMessage& message);

class RecordingErrorSink final : public ErrorSink {
public:
    explicit RecordingErrorSink(bool answer = false) : answer_(answer) {}
    void show(const FileMessage& message) override;
    bool ask(const FileMessage& message) override;

    std::vector<FileMessage> shown() const;
    void clear();
    std::vector<FileMessage> asked() const;
    void setAnswer(bool answer);

private:
    mutable std::mutex mutex_;
    bool answer_;
    std::vector<FileMessage> shown_;
    std::vector<FileMessage> asked_;
};

// While one lives on a thread, the file layer's messages on that thread are kept in it instead of being
// shown, and its questions are answered no: for a caller that retries quietly and tells the user in its own
// words, once. Scopes on one thread nest; the innermost keeps the messages.
class QuietFileMessages {
public:
    QuietFileMessages();
    ~QuietFileMessages();
    QuietFileMessages(const QuietFileMessages&) = delete;
    QuietFileMessages& operator=(const QuietFileMessages&) = delete;

    // What the file layer had to say meanwhile, oldest first.
    const std::vector<FileMessage>& kept() const { return kept_; }
    // One lives on the calling thread: the program-log lines that go with messages are left out too.
    static bool active();

private:
    friend void showFileMessage(const FileMessage& message);
    friend bool askFileQuestion(const FileMessage& message);
    std::vector<FileMessage> kept_;
    QuietFileMessages* outer_;
};

// Installs a recording sink for the life of a scope and puts the previous one back.
class ScopedRecordingErrorSink {
public:
    explicit ScopedRecordingErrorSink(bool answer = false);
    ~ScopedRecordingErrorSink();
    ScopedRecordingErrorSink(const ScopedRecordingErrorSink&) = delete;
    ScopedRecordingErrorSink& operator=(const ScopedRecordingErrorSink&) = delete;

    RecordingErrorSink& operator*() const { return *sink_; }
    RecordingErrorSink* operator->() const { return sink_.get(); }

private:
    std::shared_ptr<RecordingErrorSink> sink_;
    std::shared_ptr<ErrorSink> previous_;
};

} // namespace store
