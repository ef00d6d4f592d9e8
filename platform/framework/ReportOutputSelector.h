// "Select an Output": the list of a report's file outputs, for "Save As..." in the preview.
#pragma once

#include "platform/framework/ReportOutput.h"

#include <memory>
#include <optional>
#include <vector>

namespace fw {

// Runs on the calling runtime thread; the chosen output's place in the list, or nothing when cancelled.
std::optional<std::size_t> ReportOutputSelector(const std::vector<std::unique_ptr<ReportOutput>>& outputs);

} // namespace fw
