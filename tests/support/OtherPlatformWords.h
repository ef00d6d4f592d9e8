// Texts the user reads name what this Linux desktop has, never the parts of the platform the program once
// ran on (its service manager, its mail program, its program files and folders).
#pragma once

#include "platform/runtime/WindowState.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

inline bool namesAnotherPlatformsPart(std::string_view text) {
    constexpr std::array<std::string_view, 7> kWords{"Windows Service", "Outlook",   "XP/", "c:\\", ".exe",
                                                     "PIF File",        "Batch File"};
    for (std::string_view word : kWords)
        if (text.find(word) != std::string_view::npos)
            return true;
    return false;
}

// "<control>: <text>" for each text or tip of the window that names another platform's part.
inline std::vector<std::string> textsNamingAnotherPlatform(const rt::WindowState& window) {
    std::vector<std::string> found;
    for (const rt::Control& control : window.controls)
        for (const std::string* text : {&control.text, &control.tip, &control.status})
            if (namesAnotherPlatformsPart(*text))
                found.push_back(control.useName + ": " + *text);
    return found;
}

} // namespace testing_support
