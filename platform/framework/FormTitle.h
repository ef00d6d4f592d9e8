// What a form's title says about the request it serves.
#pragma once

#include "platform/framework/Request.h"

#include <string>

namespace fw {

inline constexpr const char* kOkButton = "?OK";
inline constexpr const char* kCancelButton = "?CANCEL";

// "View Record", "Record Will Be Added", "Record Will Be Changed"; empty for any other request.
std::string formTitle(Request request);

} // namespace fw
