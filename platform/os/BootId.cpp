/*
 * Reads the boot id once, on the first call, and returns that same string afterwards, even if it
 * came out empty.
 */
#include "platform/os/BootId.h"

#include <fstream>

namespace os {

const std::string& bootId() {
    static const std::string id = [] {
        std::ifstream in("/proc/sys/kernel/random/boot_id");
        std::string text;
        std::getline(in, text);
        return text;
    }();
    return id;
}

} // namespace os
