// A text written on one line of a fixed layout (a text report, a fixed-format export): a line break or tab
// inside it would start a new line or jump columns, so each run of control characters reads as one blank.
#pragma once

#include <string>
#include <string_view>

namespace core {

std::string oneLine(std::string_view text);

} // namespace core
