#include "settings/Globals.h"

namespace {

std::mutex& globalsMutex() {
    static std::mutex mutex;
    return mutex;
}

Globals& globalValues() {
    static Globals values;
    return values;
}

} // namespace

GlobalsLock::GlobalsLock() : lock_(globalsMutex()), values_(globalValues()) {}
