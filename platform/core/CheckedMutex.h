// A mutex that ends the program, naming itself, when the thread that holds it locks it again. With a plain
// mutex that thread would wait on itself for good, and every thread that wants the lock after it: the
// program would stop answering, its timer and its stop requests included, without a word of why.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>

namespace core {

class CheckedMutex {
public:
    explicit CheckedMutex(const char* name) : name_(name) {}
    CheckedMutex(const CheckedMutex&) = delete;
    CheckedMutex& operator=(const CheckedMutex&) = delete;

    void lock();
    bool try_lock();
    void unlock();

private:
    const char* name_;
    std::mutex mutex_;
    // Only the holder writes its own id here, so a thread that reads its own id holds the lock already.
    std::atomic<std::thread::id> owner_{};
};

} // namespace core
