/*
 * Keeps one colour string for the whole process behind a mutex, so that it can be set and read
 * from different threads.
 */
#include "data/PrimingDefaults.h"

#include <mutex>

namespace {

std::mutex defaultsMutex;
std::string popUpColour;

} // namespace

void setPopUpNoteColor(std::string colour) {
    std::lock_guard lock(defaultsMutex);
    popUpColour = std::move(colour);
}

// Returns a copy made while the lock is held; a reference could be read during a later set.
std::string popUpNoteColor() {
    std::lock_guard lock(defaultsMutex);
    return popUpColour;
}
