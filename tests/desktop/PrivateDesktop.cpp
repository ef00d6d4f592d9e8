#include "tests/desktop/PrivateDesktop.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>

namespace desktop_test {
namespace {

constexpr std::chrono::milliseconds kPoll{50};
constexpr std::chrono::milliseconds kStartPatience{15000};
// How long a key bound in the window manager may take to act on a loaded machine before it is taken as lost.
constexpr std::chrono::milliseconds kBindingAnswerPatience{3000};
constexpr const char* kKeyDelayMs = "40";

// A title as a whole-text extended regular expression, which is what xdotool matches names with.
std::string exactly(const std::string& title) {
    std::string pattern = "^";
    for (const char c : title) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) {
            pattern += '\\';
        }
        pattern += c;
    }
    return pattern + "$";
}

// A frame shows the title of a window maximised inside it after its own: "Frame - [Inner]".
std::string titled(const std::string& title) {
    std::string pattern = exactly(title);
    pattern.pop_back();
    return pattern + "( - \\[.*\\])?$";
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> list;
    for (std::string word; in >> word;) {
        list.push_back(word);
    }
    return list;
}

// The numbers after the '=' of xprop's "NAME(CARDINAL) = 1, 2, 3, 4".
std::vector<int> cardinals(const std::string& xpropLine) {
    std::vector<int> numbers;
    const auto equals = xpropLine.find('=');
    if (equals == std::string::npos) {
        return numbers;
    }
    std::istringstream in(xpropLine.substr(equals + 1));
    for (std::string item; std::getline(in, item, ',');) {
        try {
            numbers.push_back(std::stoi(item));
        } catch (const std::exception&) {
            return {};
        }
    }
    return numbers;
}

} // namespace

bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds patience) {
    const auto until = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= until) {
            return false;
        }
        std::this_thread::sleep_for(kPoll);
    }
}

PrivateDesktop::PrivateDesktop(DesktopOptions options) : options_(options) {
    if (startServer() && options_.windowManager) {
        startWindowManager();
    }
    if (ready() && options_.trayArea) {
        startTrayArea();
    }
}

PrivateDesktop::~PrivateDesktop() {
    trayArea_.reset();
    windowManager_.reset();
    server_.reset();
}

bool PrivateDesktop::startServer() {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        failure_ = "no pipe for the X server's display number";
        return false;
    }
    // The server picks a free display number itself and writes it to the pipe when it is ready.
    // The kit runs again on a smaller screen (CMakeLists.txt) by this variable.
    const char* asked = std::getenv("BELLTIDE_DESKTOP_SCREEN");
    const std::string screen =
        (asked && *asked ? std::string(asked) : std::to_string(options_.width) + "x" + std::to_string(options_.height)) +
        "x24";
    server_ = std::make_unique<ChildProcess>(
        ProgramCall{.arguments = {"Xvfb", "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0", screen,
                                  "-nolisten", "tcp", "-noreset"}},
        pipeEnds[1]);
    close(pipeEnds[1]);
    std::string number;
    pollfd readable{.fd = pipeEnds[0], .events = POLLIN, .revents = 0};
    while (server_->started() && number.find('\n') == std::string::npos &&
           poll(&readable, 1, static_cast<int>(kStartPatience.count())) > 0) {
        char buffer[16];
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        number.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    if (number.find('\n') == std::string::npos) {
        failure_ = "Xvfb did not start (is it installed?)";
        return false;
    }
    display_ = ":" + number.substr(0, number.find('\n'));
    return true;
}

bool PrivateDesktop::startWindowManager() {
    windowManager_ = std::make_unique<ChildProcess>(ProgramCall{
        .arguments = {"openbox", "--sm-disable"}, .environment = {"DISPLAY=" + display_, "XAUTHORITY"}});
    const bool managing =
        windowManager_->started() &&
        waitFor(
            [this] {
                return tool({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).output.find("window id") !=
                       std::string::npos;
            },
            kStartPatience);
    if (!managing) {
        failure_ = "openbox did not take the desktop (is it installed?)";
    } else if (!settleKeyBindings()) {
        failure_ = "openbox never took its key bindings again after the keyboard changed";
    }
    return managing && ready();
}

bool PrivateDesktop::settleKeyBindings() {
    // The first key xdotool sends switches the server's keyboard over to its test keyboard, which every client
    // is told as a new keyboard map. openbox then drops its key bindings and makes them again, and a key
    // arriving in between (the Alt+F4 that closes a form, pressed as the test's first key) passes them and
    // reaches the window instead. So the first keys are sent here: Super+D, bound to showing the desktop,
    // until openbox shows it (a press lost in between shows nothing), and once more to end that. No window
    // is open yet for a lost press to reach. (A binding held with Ctrl, such as the next desktop's, leaves
    // openbox waiting for Ctrl's release, and a drag made later counts as a copy.)
    const auto showingDesktop = [this] {
        return quietTool({"xprop", "-root", "_NET_SHOWING_DESKTOP"}).output.find("= 1") != std::string::npos;
    };
    const auto toggleUntil = [&](bool showing, std::chrono::milliseconds patience) {
        return waitFor(
            [&] {
                tool({"xdotool", "key", "super+d"});
                return waitFor([&] { return showingDesktop() == showing; }, kBindingAnswerPatience);
            },
            patience);
    };
    return toggleUntil(true, kWindowPatience) && toggleUntil(false, kStartPatience);
}

bool PrivateDesktop::startTrayArea() {
    // A loaded machine sometimes loses trayer's first start before it shows: it is started once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        trayArea_ = std::make_unique<ChildProcess>(ProgramCall{
            .arguments = {"trayer", "--edge", "top", "--align", "left", "--widthtype", "pixel", "--width", "120",
                          "--height", std::to_string(kTrayAreaHeight)},
            .environment = {"DISPLAY=" + display_, "XAUTHORITY"}});
        if (trayArea_->started() && waitFor([this] { return trayArea().has_value(); }, kStartPatience)) {
            return true;
        }
    }
    failure_ = "trayer did not take the tray (is it installed?)";
    return false;
}

std::optional<WindowNumber> PrivateDesktop::trayArea() const {
    const auto found = search({"--onlyvisible", "--class", "trayer"});
    if (found.empty()) {
        return std::nullopt;
    }
    return found.front();
}

ProgramCall PrivateDesktop::call(std::vector<std::string> arguments, const std::filesystem::path& folder,
                                 const std::filesystem::path& output) const {
    return {.arguments = std::move(arguments),
            // The session's runtime folder is the desktop's own, so that copies in other tests never meet.
            .environment = {"DISPLAY=" + display_, "XAUTHORITY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=xcb",
                            "XDG_RUNTIME_DIR=" + runtime_.path().string()},
            .folder = folder,
            .output = output};
}

ToolResult PrivateDesktop::quietTool(const std::vector<std::string>& arguments) const {
    return runTool(arguments, {"DISPLAY=" + display_, "XAUTHORITY", "XDG_RUNTIME_DIR=" + runtime_.path().string()});
}

ToolResult PrivateDesktop::tool(const std::vector<std::string>& arguments) const {
    ToolResult result = quietTool(arguments);
    std::cerr << result.errors;
    return result;
}

std::vector<WindowNumber> PrivateDesktop::search(std::vector<std::string> arguments) const {
    // xdotool walks the window tree and dies on the X error of a window that closed under it, printing
    // nothing, which looks like no window found: it walks again.
    constexpr int kAttempts = 5;
    arguments.insert(arguments.begin(), {"xdotool", "search"});
    ToolResult result;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        result = quietTool(arguments);
        if (result.errors.find("X Error") == std::string::npos) {
            break;
        }
    }
    std::cerr << result.errors;
    std::vector<WindowNumber> found;
    std::istringstream lines(result.output);
    for (WindowNumber window = 0; lines >> window;) {
        found.push_back(window);
    }
    return found;
}

std::vector<WindowNumber> PrivateDesktop::windowsOfClass(const std::string& className) const {
    return search({"--onlyvisible", "--classname", exactly(className)});
}

std::optional<WindowNumber> PrivateDesktop::waitForWindowOfClass(const std::string& className,
                                                                 const std::function<bool(WindowNumber)>& fits,
                                                                 std::chrono::milliseconds patience) const {
    std::optional<WindowNumber> window;
    waitFor(
        [&] {
            for (const WindowNumber shown : windowsOfClass(className)) {
                if (!fits || fits(shown)) {
                    window = shown;
                    return true;
                }
            }
            return false;
        },
        patience);
    return window;
}

std::optional<WindowNumber> PrivateDesktop::waitForMenu(const std::string& className,
                                                        const std::vector<WindowNumber>& before) const {
    const auto menu = waitForWindowOfClass(className, [&](WindowNumber window) {
        return std::find(before.begin(), before.end(), window) == before.end();
    });
    if (!menu) {
        return std::nullopt;
    }
    // A menu grabs the keyboard itself only a moment after it shows, longer in a slow build, and keys typed
    // before then would go past it: it is given the input focus first (the window manager does not manage
    // it, so it cannot activate it), which sends it those keys too.
    const std::string number = std::to_string(*menu);
    tool({"xdotool", "windowfocus", number});
    const bool focused =
        waitFor([&] { return tool({"xdotool", "getwindowfocus", "-f"}).output == number + "\n"; }, kWindowPatience);
    return focused ? menu : std::nullopt;
}

std::vector<WindowNumber> PrivateDesktop::windowsTitled(const std::string& title, bool minimisedToo) const {
    std::vector<std::string> arguments{"--name", titled(title)};
    if (!minimisedToo) {
        arguments.insert(arguments.begin(), "--onlyvisible");
    }
    return search(std::move(arguments));
}

std::optional<WindowNumber> PrivateDesktop::waitForWindow(const std::string& title, bool minimisedToo,
                                                          std::chrono::milliseconds patience) const {
    std::optional<WindowNumber> window;
    waitFor(
        [&] {
            const auto found = windowsTitled(title, minimisedToo);
            if (!found.empty()) {
                window = found.front();
            }
            return window.has_value();
        },
        patience);
    return window;
}

bool PrivateDesktop::waitUntilGone(const std::string& title, std::chrono::milliseconds patience) const {
    return waitFor([&] { return windowsTitled(title).empty(); }, patience);
}

bool PrivateDesktop::waitForWindows(const std::string& title, std::size_t count) const {
    return waitFor([&] { return windowsTitled(title).size() == count; }, kWindowPatience);
}

QRect PrivateDesktop::geometry(WindowNumber window) const {
    return placeOf({"-id", std::to_string(window)});
}

QRect PrivateDesktop::screen() const {
    return placeOf({"-root"});
}

QRect PrivateDesktop::placeOf(const std::vector<std::string>& which) const {
    // xwininfo, not xdotool: xdotool counts a window manager's frame twice in a window's place.
    std::vector<std::string> arguments{"xwininfo"};
    arguments.insert(arguments.end(), which.begin(), which.end());
    std::istringstream lines(tool(arguments).output);
    std::map<std::string, int> values;
    for (std::string line; std::getline(lines, line);) {
        if (const auto colon = line.find(':'); colon != std::string::npos) {
            const auto name = line.find_first_not_of(' ');
            values[line.substr(name, colon - name)] = std::atoi(line.c_str() + colon + 1);
        }
    }
    return {values["Absolute upper-left X"], values["Absolute upper-left Y"], values["Width"],
            values["Height"]};
}

std::optional<QRect> PrivateDesktop::frame(WindowNumber window) const {
    // The frame's widths left, right, top and bottom, which the window manager writes once it has framed it.
    const auto widths = cardinals(tool({"xprop", "-id", std::to_string(window), "_NET_FRAME_EXTENTS"}).output);
    if (widths.size() != 4) {
        return std::nullopt;
    }
    return geometry(window).adjusted(-widths[0], -widths[2], widths[1], widths[3]);
}

std::optional<QRect> PrivateDesktop::waitForFrame(WindowNumber window) const {
    std::optional<QRect> framed;
    waitFor([&] { return (framed = frame(window)).has_value(); });
    return framed;
}

bool PrivateDesktop::activate(WindowNumber window) const {
    // A request the window manager took before the window was ready to take the keyboard is lost: it is made
    // again now and then while waiting.
    constexpr int kLooksBetweenRequests = 20;
    const std::string number = std::to_string(window);
    const std::vector<std::string> request{"xdotool", options_.windowManager ? "windowactivate" : "windowfocus",
                                           number};
    const std::vector<std::string> query{"xdotool", options_.windowManager ? "getactivewindow" : "getwindowfocus"};
    int looks = 0;
    return waitFor(
        [&] {
            if (looks++ % kLooksBetweenRequests == 0) {
                quietTool(request); // a window that closed meanwhile is told by the answer below
            }
            return quietTool(query).output == number + "\n";
        },
        kWindowPatience);
}

void PrivateDesktop::click(WindowNumber window, int x, int y, int button) const {
    tool({"xdotool", "mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y),
          "click", std::to_string(button)});
}

void PrivateDesktop::clickScreen(int x, int y, const std::string& button, int times) const {
    tool({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "--repeat", std::to_string(times),
          "--delay", "80", button});
}

void PrivateDesktop::doubleClick(WindowNumber window, int x, int y) const {
    tool({"xdotool", "mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y),
          "click", "--repeat", "2", "--delay", "80", "1"});
}

void PrivateDesktop::drag(WindowNumber window, QPoint from, QPoint to) const {
    constexpr int kSteps = 6;
    constexpr const char* kPause = "0.05"; // seconds between moves, as a hand takes them
    const std::string id = std::to_string(window);
    std::vector<std::string> arguments{"xdotool", "mousemove", "--window", id, std::to_string(from.x()),
                                       std::to_string(from.y()), "mousedown", "1"};
    for (int step = 1; step <= kSteps; ++step) {
        const QPoint at = from + (to - from) * step / kSteps;
        arguments.insert(arguments.end(), {"sleep", kPause, "mousemove", "--window", id, std::to_string(at.x()),
                                           std::to_string(at.y())});
    }
    arguments.insert(arguments.end(), {"sleep", kPause, "mouseup", "1"});
    tool(arguments);
}

void PrivateDesktop::clickCloseBox(WindowNumber window) const {
    // openbox puts the close box last on the title bar.
    const auto framed = frame(window);
    if (!framed) {
        return;
    }
    const int titleHeight = geometry(window).top() - framed->top();
    const int x = framed->right() - titleHeight / 2;
    const int y = framed->top() + titleHeight / 2;
    tool({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

void PrivateDesktop::minimise(WindowNumber window) const {
    tool({"xdotool", "windowminimize", std::to_string(window)});
}

void PrivateDesktop::resize(WindowNumber window, int width, int height) const {
    tool({"xdotool", "windowsize", std::to_string(window), std::to_string(width), std::to_string(height)});
}

void PrivateDesktop::keys(const std::string& keys) const {
    std::vector<std::string> arguments{"xdotool", "key", "--delay", kKeyDelayMs};
    for (auto& key : words(keys)) {
        arguments.push_back(std::move(key));
    }
    tool(arguments);
}

void PrivateDesktop::type(const std::string& text) const {
    tool({"xdotool", "type", "--delay", kKeyDelayMs, text});
}

QImage PrivateDesktop::screenshot(WindowNumber window, const std::filesystem::path& file) const {
    const QRect inside = geometry(window);
    if (inside.isEmpty()) {
        return {};
    }
    const ToolResult grab =
        tool({BELLTIDE_SCREEN_GRAB, std::to_string(inside.x()), std::to_string(inside.y()),
              std::to_string(inside.width()), std::to_string(inside.height()), file.string()});
    return grab.status == 0 ? QImage(QString::fromStdString(file.string())) : QImage();
}

} // namespace desktop_test
