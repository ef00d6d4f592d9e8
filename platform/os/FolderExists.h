// The utility library's folder test.
#pragma once

#include <string_view>

namespace os {

// Not 0 when the path names a folder (a link to one counts); 0 for a file, a missing path or an empty one.
int ZUFOLDEREXISTS(std::string_view path);

} // namespace os
