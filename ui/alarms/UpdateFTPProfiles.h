// The form of one FTP profile, run on its caller's thread over that thread's FTPProfiles buffer. The password
// is shown and typed in the clear and stored sealed.
#pragma once

#include "platform/framework/Request.h"

fw::Response UpdateFTPProfiles(fw::Request request);
