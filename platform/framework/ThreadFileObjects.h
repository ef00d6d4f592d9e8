// Every runtime thread has its own file objects and record buffers: made as the thread starts, freed as it
// ends. The program body and the tests hold one of these for as long as runtime threads may start.
#pragma once

#include "platform/runtime/Threads.h"

namespace fw {

class ThreadFileObjects {
public:
    ThreadFileObjects();

private:
    rt::ScopedThreadHooks hooks_;
};

} // namespace fw
