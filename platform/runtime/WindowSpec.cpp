/*
 * Flattens a declared tree of controls into a list numbered from 1, parents before their children,
 * and looks up a number by name on the tree itself. Both walks must visit the controls in the same
 * order, or number() would point at a different control than numberControls.
 */
#include "platform/runtime/WindowSpec.h"

namespace rt {
namespace {

void addControls(const std::vector<ControlSpec>& specs, int parent, std::vector<Control>& out) {
    for (const auto& spec : specs) {
        Control control = spec.control;
        control.number = static_cast<int>(out.size()) + 1;
        control.parent = parent;
        out.push_back(std::move(control));
        // The number goes by value because the deeper calls may reallocate the list.
        addControls(spec.children, out.back().number, out);
    }
}

int findNumber(const std::vector<ControlSpec>& specs, std::string_view useName, int& counter) {
    for (const auto& spec : specs) {
        ++counter;
        if (spec.control.useName == useName) {
            return counter;
        }
        if (const int found = findNumber(spec.children, useName, counter)) {
            return found;
        }
    }
    return 0;
}

} // namespace

int WindowSpec::number(std::string_view useName) const {
    int counter = 0;
    return useName.empty() ? 0 : findNumber(controls, useName, counter);
}

std::vector<Control> numberControls(const std::vector<ControlSpec>& controls) {
    std::vector<Control> out;
    addControls(controls, 0, out);
    return out;
}

} // namespace rt
