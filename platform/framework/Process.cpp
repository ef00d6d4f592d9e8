#include "platform/framework/Process.h"

#include <algorithm>

namespace fw {

rt::WindowSpec processWindow(std::string procedure) {
    return {.procedure = std::move(procedure),
            .caption = "Progress...",
            .timer = kProcessTimer,
            .flags = {.modal = true},
            .controls = {
                rt::progress("?PROGRESS:THERMOMETER", 0, 100),
                rt::label("?PROGRESS:USERSTRING", ""),
                rt::label("?PROGRESS:PCTTEXT", "0% Completed"),
                rt::button("?PROGRESS:CANCEL", "Cancel"),
            }};
}

int stepPercentage(double first, double last, double value) {
    if (first == last)
        return 0;
    const double share = (value - first) / (last - first);
    return static_cast<int>(std::clamp(std::floor(share * 100.0), 0.0, 100.0));
}

} // namespace fw
