/*
 * Locks one mutex, created on first use, until the returned guard goes.
 */
#include "engine/EngineLock.h"

std::unique_lock<core::CheckedMutex> lockEngine() {
    static core::CheckedMutex mutex("engine lock");
    return std::unique_lock(mutex);
}
