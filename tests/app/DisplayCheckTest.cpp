// Before Qt starts, a display that cannot be opened is told in one line, and the one that answers is chosen.
#include "app/DisplayCheck.h"

#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// These are the names a case may set. Each is cleared before the case and put back after it, so a
// variable set in a case but absent here would stay set for the cases that follow.
const char* const kVariables[] = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "QT_QPA_PLATFORM"};

// Sets the display variables for one case and puts back what was there.
class DisplayEnvironment {
public:
    // Everything listed is cleared before the case's own values go in, so a variable the case
    // leaves out is truly unset and not inherited from the session running the tests. An empty
    // value is still set, as an empty string, which the "empty values" case depends on.
    explicit DisplayEnvironment(const std::map<std::string, std::string>& values) {
        for (const char* name : kVariables) {
            // The value is copied before unsetenv, because the pointer from getenv leads into the
            // environment itself. A variable that was not set gets no entry.
            if (const char* value = std::getenv(name))
                saved_[name] = value;
            ::unsetenv(name);
        }
        for (const auto& [name, value] : values)
            ::setenv(name.c_str(), value.c_str(), 1);
    }
    // A name without an entry was unset before the case, so it is removed again. This also undoes
    // what the tested call did to QT_QPA_PLATFORM, which would otherwise look like the user's
    // choice in the next case.
    ~DisplayEnvironment() {
        for (const char* name : kVariables) {
            const auto it = saved_.find(name);
            if (it == saved_.end())
                ::unsetenv(name);
            else
                ::setenv(name, it->second.c_str(), 1);
        }
    }
    // A copy would put the saved values back a second time, whenever it happened to be destroyed.
    DisplayEnvironment(const DisplayEnvironment&) = delete;
    DisplayEnvironment& operator=(const DisplayEnvironment&) = delete;

private:
    std::map<std::string, std::string> saved_;
};

// A listening socket where a Wayland compositor would be.
class ListeningSocket {
public:
    // The socket never accepts anyone: once listen has run, the kernel completes a client's
    // connect from the waiting queue, and that is enough to count as an answer. The path has to
    // fit into sun_path, 108 bytes on Linux, and must not exist yet, since bind creates the file.
    explicit ListeningSocket(const std::filesystem::path& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        // EXPECT and not ASSERT, because ASSERT returns from the function and a constructor does
        // not allow that.
        EXPECT_EQ(::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(fd_, 1), 0);
    }
    ~ListeningSocket() { ::close(fd_); }
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;

private:
    int fd_;
};

std::string realDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display ? display : "";
}

struct Case {
    const char* name;
    std::map<std::string, std::string> environment;
    // Part of the expected line, not the whole of it.
    std::optional<std::string> faultMentions; // nothing: the display opens
    // What QT_QPA_PLATFORM holds after the call; empty also stands for unset.
    std::string platformChosen;
};

TEST(DisplayCheck, SaysWhatIsWrongInOneLineOrChoosesTheDisplayThatAnswers) {
    // Read before the first case clears DISPLAY; the cases that expect X11 to answer set it again
    // from this copy.
    const std::string x11 = realDisplay();
    ASSERT_FALSE(x11.empty()) << "the tests run on an X server of their own";
    // An X server resets when its last client leaves, and refuses connections meanwhile: one stays connected.
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> keeper(xcb_connect(nullptr, nullptr),
                                                                               xcb_disconnect);
    // xcb_connect returns an object even when the connection failed, so a null check would notice
    // nothing.
    ASSERT_EQ(xcb_connection_has_error(keeper.get()), 0);
    testing_support::TempDataFolder runtime;
    // It listens as wayland-test in the folder the cases give as XDG_RUNTIME_DIR, so the bare name
    // wayland-test reaches it while wayland-none finds no socket there.
    const ListeningSocket compositor(runtime.file("wayland-test"));
    const std::string runtimeDir = runtime.path().string();

    const std::vector<Case> cases{
        {"nothing set", {}, "neither DISPLAY nor WAYLAND_DISPLAY is set", ""},
        {"empty values", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, "neither DISPLAY nor WAYLAND_DISPLAY", ""},
        {"no X server", {{"DISPLAY", ":4711"}}, "no X server answers at DISPLAY=:4711", ""},
        {"no compositor",
         {{"WAYLAND_DISPLAY", "wayland-none"}, {"XDG_RUNTIME_DIR", runtimeDir}},
         "no Wayland compositor answers at WAYLAND_DISPLAY=wayland-none",
         ""},
        {"neither answers",
         {{"DISPLAY", ":4711"}, {"WAYLAND_DISPLAY", "/nowhere/wayland-0"}},
         "DISPLAY=:4711 and no Wayland compositor answers at WAYLAND_DISPLAY=/nowhere/wayland-0",
         ""},
        {"X11 answers", {{"DISPLAY", x11}}, std::nullopt, "xcb"},
        {"X11 answers, Wayland does not",
         {{"DISPLAY", x11}, {"WAYLAND_DISPLAY", "wayland-none"}, {"XDG_RUNTIME_DIR", runtimeDir}},
         std::nullopt,
         "xcb"},
        {"Wayland answers, X11 does not",
         {{"DISPLAY", ":4711"}, {"WAYLAND_DISPLAY", "wayland-test"}, {"XDG_RUNTIME_DIR", runtimeDir}},
         std::nullopt,
         "wayland"},
        {"Wayland by full path", {{"WAYLAND_DISPLAY", runtime.file("wayland-test").string()}}, std::nullopt,
         "wayland"},
        {"platform chosen by the user",
         {{"QT_QPA_PLATFORM", "offscreen"}, {"DISPLAY", ":4711"}},
         std::nullopt,
         "offscreen"},
        {"a platform chosen but no display named",
         {{"QT_QPA_PLATFORM", "offscreen"}},
         "neither DISPLAY nor WAYLAND_DISPLAY is set",
         "offscreen"},
    };
    for (const Case& c : cases) {
        // It lasts for one turn of the loop, so the environment is put back after a continue or a
        // failed ASSERT as well.
        const DisplayEnvironment environment(c.environment);
        const auto problem = app::chooseDisplay("build/app/belltide");
        const char* platform = std::getenv("QT_QPA_PLATFORM");
        // Checked before the cases part, since a fault and a platform can go together: in the last
        // case offscreen stays set although no display is named.
        EXPECT_EQ(platform ? platform : "", c.platformChosen) << c.name;
        if (!c.faultMentions) {
            EXPECT_FALSE(problem) << c.name << ": " << problem.value_or("");
            continue;
        }
        ASSERT_TRUE(problem) << c.name;
        EXPECT_NE(problem->find(*c.faultMentions), std::string::npos) << c.name << ": " << *problem;
        // The command passed to chooseDisplay has to come back inside the advice.
        EXPECT_NE(problem->find("xvfb-run -a build/app/belltide"), std::string::npos) << *problem;
        EXPECT_EQ(problem->find('\n'), std::string::npos) << *problem;
    }
}

// The program itself, started without a display it can open, ends at once with the line and a failure.
TEST(DisplayCheck, TheProgramEndsWithOneLineAndAFailure) {
    // env -u removes the variable, so the display the tests run on cannot reach the program by
    // inheritance.
    const std::vector<std::string> environments{"env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM",
                                                "env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4711",
                                                "env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=/nowhere/w"};
    for (const std::string& environment : environments) {
        // popen hands over standard output only, so 2>&1 brings the error output into the same
        // pipe.
        FILE* pipe = ::popen((environment + " " BELLTIDE_PROGRAM " 2>&1").c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        std::array<char, 1024> buffer{};
        // Read until the end before pclose, which waits for the program: one still writing into a
        // full pipe would not finish normally.
        for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
            output.append(buffer.data(), got);
        const int status = ::pclose(pipe);
        ASSERT_TRUE(WIFEXITED(status)) << environment;
        EXPECT_EQ(WEXITSTATUS(status), 1) << environment;
        EXPECT_TRUE(output.starts_with("belltide: ")) << environment << ": " << output;
        // The first newline must also be the last character: "belltide: x" and its newline make 12
        // characters, with the newline at 11. Empty output would pass here, as npos equals 0 - 1,
        // but the check above refuses it.
        EXPECT_EQ(output.find('\n'), output.size() - 1) << environment << ": " << output;
    }
}

} // namespace
