/*
 * Keeps the holder's thread id beside a plain mutex, so that lock() can tell a second lock by the
 * same thread before blocking, log the mutex's name and abort.
 */
#include "platform/core/CheckedMutex.h"

#include "platform/core/ProgramLog.h"

#include <cstdlib>
#include <string>

namespace core {

namespace {

[[noreturn]] void lockedAgain(const char* name) {
    writeLog(std::string("The ") + name + " was locked again by the thread that holds it; the program ends");
    std::abort();
}

} // namespace

void CheckedMutex::lock() {
    if (owner_.load(std::memory_order_relaxed) == std::this_thread::get_id())
        lockedAgain(name_);
    mutex_.lock();
    owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
}

bool CheckedMutex::try_lock() {
    if (!mutex_.try_lock())
        return false;
    owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
    return true;
}

void CheckedMutex::unlock() {
    // Cleared before the unlock; done after it, this could erase the id the next holder has just
    // stored.
    owner_.store(std::thread::id(), std::memory_order_relaxed);
    mutex_.unlock();
}

} // namespace core
