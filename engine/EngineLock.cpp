#include "engine/EngineLock.h"

std::unique_lock<std::mutex> lockEngine() {
    static std::mutex mutex;
    return std::unique_lock(mutex);
}
