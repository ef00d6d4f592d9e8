// Hands a close-down request from outside (a signal, the end of the session) to Main. Before Main's thread is
// known it goes to the program body's thread, the first runtime thread, which Main runs on once it starts:
// Main then closes as soon as it opens, and a second copy waiting for its message to be answered ends. One
// that comes after the program body has ended is dropped.
#pragma once

namespace app {

void relayCloseDownToMain();

} // namespace app
