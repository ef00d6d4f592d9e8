/*
 * Turns a step value into a percentage, rounded down: 3 between 0 and 8 gives 37.
 */
#include "platform/framework/Process.h"

#include <algorithm>

namespace fw {

int stepPercentage(double first, double last, double value) {
    if (first == last)
        return 0;
    const double share = (value - first) / (last - first);
    return static_cast<int>(std::clamp(std::floor(share * 100.0), 0.0, 100.0));
}

} // namespace fw
