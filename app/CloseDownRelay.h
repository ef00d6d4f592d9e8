// Hands a close-down request from outside (a signal, the end of the session) to Main. A request that comes
// while Main is still starting waits for Main's thread; one that comes after the program body has ended is
// dropped.
#pragma once

namespace app {

void relayCloseDownToMain();

} // namespace app
