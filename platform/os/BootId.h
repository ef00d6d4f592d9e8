// Which start of the machine the program runs in: the same for every program until the machine restarts.
#pragma once

#include <string>

namespace os {

// The kernel's boot id (a UUID's text); empty when it cannot be read.
const std::string& bootId();

} // namespace os
