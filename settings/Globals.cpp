/*
 * Keeps the one Globals object and its mutex, both made on first use.
 */
#include "settings/Globals.h"

namespace {

core::CheckedMutex& globalsMutex() {
    static core::CheckedMutex mutex("globals lock");
    return mutex;
}

Globals& globalValues() {
    static Globals values;
    return values;
}

} // namespace

// Takes the lock before binding the values.
GlobalsLock::GlobalsLock() : lock_(globalsMutex()), values_(globalValues()) {}
