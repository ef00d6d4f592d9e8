/*
 * Probes the displays named in the environment and gives back either nothing or a one-line error.
 * X11 is tested by a real connection, Wayland by its socket file and by Qt's plugin for it. When
 * just one of the two works, QT_QPA_PLATFORM is set for this process, so the call has to come
 * before the QApplication is built.
 */
#include "app/DisplayCheck.h"

#include <QLibraryInfo>

#include <cstdlib>
#include <filesystem>
#include <xcb/xcb.h>

namespace app {
namespace {

namespace fs = std::filesystem;

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// xcb_connect returns an object even when it fails, so the error is asked for separately and the
// object is released in both cases.
bool x11Answers() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

// A relative name is looked up in the runtime folder: wayland-0 with
// XDG_RUNTIME_DIR=/run/user/1000 becomes /run/user/1000/wayland-0. An absolute path stays as it
// is.
bool waylandSocketExists(const std::string& display) {
    fs::path socket = display;
    if (socket.is_relative())
        socket = fs::path(variable("XDG_RUNTIME_DIR")) / socket;
    std::error_code error;
    return fs::is_socket(socket, error);
}

bool waylandPluginInstalled() {
    const fs::path platforms = fs::path(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString()) / "platforms";
    // With an error code, a missing folder gives an empty walk instead of an exception, and so the
    // answer is false.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(platforms, error))
        if (entry.path().filename().string().starts_with("libqwayland"))
            return true;
    return false;
}

} // namespace

std::optional<std::string> chooseDisplay(std::string_view program) {
    const std::string x11 = variable("DISPLAY");
    const std::string wayland = variable("WAYLAND_DISPLAY");
    const std::string howToRun = "; run it in a desktop session, or on a virtual screen: xvfb-run -a " +
                                 std::string(program) + " (package xvfb)";
    if (x11.empty() && wayland.empty())
        return "belltide: no display to open its windows on (neither DISPLAY nor WAYLAND_DISPLAY is set)" + howToRun;
    if (!variable("QT_QPA_PLATFORM").empty())
        return std::nullopt;

    std::string faults;
    const bool x11Works = !x11.empty() && x11Answers();
    if (!x11.empty() && !x11Works)
        faults = "no X server answers at DISPLAY=" + x11;
    bool waylandWorks = false;
    if (!wayland.empty()) {
        std::string fault;
        if (!waylandSocketExists(wayland))
            fault = "no Wayland compositor answers at WAYLAND_DISPLAY=" + wayland;
        else if (!waylandPluginInstalled())
            fault = "the Qt Wayland platform plugin is not installed (package qt6-wayland, which scripts/install-deps "
                    "installs)";
        waylandWorks = fault.empty();
        faults += (faults.empty() ? "" : " and ") + fault;
    }
    // When both work the choice is left to Qt; when neither does, the message below is returned.
    if (x11Works != waylandWorks)
        ::setenv("QT_QPA_PLATFORM", x11Works ? "xcb" : "wayland", 1);
    if (x11Works || waylandWorks)
        return std::nullopt;
    return "belltide: cannot open the display: " + faults + howToRun;
}

} // namespace app
