// Fitting a text into a report box by the widths of the standard fonts: cut at the box's width, or
// wrapped into lines at word boundaries (a word longer than the width is broken inside).
#pragma once

#include "platform/framework/ReportDefinition.h"

#include <string>
#include <string_view>
#include <vector>

namespace fw {

std::string clipToWidth(const ReportFont& font, std::string_view text, int width);

// Line breaks in the text start a new line; every line keeps at least one character, so wrapping ends.
std::vector<std::string> wrapToWidth(const ReportFont& font, std::string_view text, int width);

} // namespace fw
