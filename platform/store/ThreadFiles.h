// How a thread gets its own file objects and record buffers: `make` runs on the thread before it first
// touches a file, `free` as it ends. The program names its data files' pair; a test may name a pair of its own.
#pragma once

namespace store {

struct ThreadFiles {
    void (*make)() = nullptr;
    void (*free)() = nullptr;
};

} // namespace store
