// The Login window: the access password typed to unlock the guarded commands. Runs on a thread of its own
// and tells Main the outcome through LoginStateEvent.
#pragma once

void Login();
