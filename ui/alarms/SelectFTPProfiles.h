// The pick list of the FTP profiles, on its caller's thread: asked to select, it answers completed with the
// chosen profile in the thread's FTPProfiles buffer, or cancelled.
#pragma once

#include "platform/framework/Request.h"

fw::Response SelectFTPProfiles(fw::Request request);
