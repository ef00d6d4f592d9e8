// The shared library as a program loads it, against a private X server with a window manager and a helper
// program whose windows record the keys they receive.
#include "libs/keystroker/keystroker.h"
#include "tests/libs/keystroker/VirtualDisplay.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/ThreadsOfThisProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <thread>

using namespace keystroker_test;

namespace {

// Puts DISPLAY back as it was, so a test that points it at its own server leaves nothing behind.
class ScopedDisplayVariable {
public:
    explicit ScopedDisplayVariable(const std::optional<std::string>& value) {
        // The value is copied into a string because setenv and unsetenv may invalidate the pointer
        // getenv returned. An unset variable leaves old_ empty, which the destructor turns back
        // into unset.
        if (const char* old = std::getenv("DISPLAY"))
            old_ = old;
        if (value)
            setenv("DISPLAY", value->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
    ~ScopedDisplayVariable() {
        if (old_)
            setenv("DISPLAY", old_->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }

private:
    std::optional<std::string> old_;
};

// libkeystroker.so loaded the way a calling program loads it, and unloaded when this goes.
class LoadedKeystroker {
public:
    // RTLD_NOW makes an unresolved function fail here and not at the first call, and RTLD_LOCAL
    // keeps the library's symbols out of later lookups by other libraries.
    LoadedKeystroker() : handle_(dlopen(KEYSTROKER_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {
        if (!handle_) {
            ADD_FAILURE() << dlerror();
            return;
        }
        keystroker = reinterpret_cast<decltype(keystroker)>(dlsym(handle_, "KEYSTROKER"));
        nameToHandle = reinterpret_cast<decltype(nameToHandle)>(dlsym(handle_, "ZUNAME2HANDLE"));
        EXPECT_NE(keystroker, nullptr);
        EXPECT_NE(nameToHandle, nullptr);
    }
    ~LoadedKeystroker() { unload(); }
    LoadedKeystroker(const LoadedKeystroker&) = delete;
    LoadedKeystroker& operator=(const LoadedKeystroker&) = delete;

    // Tells whether both functions were found, not whether the library is still in memory:
    // unload() leaves the pointers set, and they must not be called after it.
    bool loaded() const { return keystroker && nameToHandle; }
    void unload() {
        if (handle_)
            dlclose(handle_);
        // Clearing the handle lets the destructor run after an explicit unload() without closing
        // the library twice.
        handle_ = nullptr;
    }

    // decltype takes only the type from the header's declaration, so the test needs no link to the
    // library and a changed signature carries over by itself.
    decltype(&KEYSTROKER) keystroker = nullptr;
    decltype(&ZUNAME2HANDLE) nameToHandle = nullptr;

private:
    void* handle_;
};

TEST(KeystrokerWithoutDisplay, BothCallsReturnZero) {
    // Declared before the library so that DISPLAY is already gone when it loads, and comes back
    // only after it has been unloaded.
    ScopedDisplayVariable noDisplay(std::nullopt);
    LoadedKeystroker library;
    ASSERT_TRUE(library.loaded());
    EXPECT_EQ(library.keystroker("abc", 0), 0);
    EXPECT_EQ(library.keystroker("abc", 1), 0);
    EXPECT_EQ(library.nameToHandle("anything"), 0u);
}

// Sets up a private display, points DISPLAY at it and loads the library anew for each test.
// Members are destroyed in reverse order, so the helper is ended first, then the library is
// unloaded, DISPLAY is restored, and the folder and the display go last. Keep that order when
// adding members.
class KeystrokerOnX : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(display.ready());
        // Must come before the library is loaded, so that the library finds the private server and
        // not the user's desktop.
        displayVariable.emplace(display.name());
        library.emplace();
        ASSERT_TRUE(library->loaded());
    }

    // Starts the helper with one window per title and returns the windows, once the window manager has them.
    std::vector<XWindow> openHelperWindows(const std::vector<std::string>& titles) {
        // The helper takes the folder first and the titles after it, so the position of a title in
        // titles is also the number of its key file.
        std::vector<std::string> argv{KEYSTROKER_TEST_WINDOW, folder.path().string()};
        argv.insert(argv.end(), titles.begin(), titles.end());
        helper = std::make_unique<ChildProcess>(argv, display.name(), helperOutput.writeEnd(), 1);
        // While this process holds a write end, the pipe never reports end of input. Closing it
        // lets a helper that dies early fail the test at once and not after the ten second wait.
        helperOutput.closeWriteEnd();
        std::vector<XWindow> windows;
        for (std::size_t i = 0; i < titles.size(); ++i) {
            const auto line = helperOutput.nextLine();
            if (!line) {
                ADD_FAILURE() << "the helper window program did not start";
                return {};
            }
            // The helper prints ids in decimal in the order of the titles, so windows[i] belongs
            // to titles[i].
            windows.push_back(std::stoul(*line));
            EXPECT_TRUE(eventually([&] { return display.isManaged(windows.back()); }));
        }
        return windows;
    }

    // What the helper's window number index has received so far.
    std::string received(std::size_t index) const {
        // The helper creates the file at the first key press, so a missing file means nothing was
        // received.
        const std::string name = std::to_string(index) + ".keys";
        return std::filesystem::exists(folder.file(name)) ? folder.read(name) : "";
    }

    // Compares the whole file, so stray keys before or after the text make it fail as surely as
    // missing ones.
    bool receives(std::size_t index, const std::string& text) const {
        return eventually([&] { return received(index) == text; });
    }

    VirtualDisplay display;
    testing_support::TempDataFolder folder;
    std::optional<ScopedDisplayVariable> displayVariable;
    std::optional<LoadedKeystroker> library;
    LineReader helperOutput;
    std::unique_ptr<ChildProcess> helper;
};

TEST_F(KeystrokerOnX, FindsAnotherProgramsWindowByALowerCasePartOfItsTitle) {
    const auto windows = openHelperWindows({"Belltide Test Notepad"});
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(library->nameToHandle("test notepad"), windows[0]);
    EXPECT_EQ(library->nameToHandle("no such window"), 0u);
}

TEST_F(KeystrokerOnX, TheCallersOwnTitleFindsNothing) {
    display.openOwnWindow("Belltide Calling Program");
    openHelperWindows({"Belltide Test Notepad"});
    EXPECT_EQ(library->nameToHandle("calling program"), 0u);
}

TEST_F(KeystrokerOnX, TypesAStringIntoTheGivenWindow) {
    const auto windows = openHelperWindows({"Notepad One", "Notepad Two"});
    ASSERT_EQ(windows.size(), 2u);
    // Puts the focus on the other window first, so the text can reach the second one only if the
    // library switches windows.
    ASSERT_TRUE(display.activate(windows[0]));
    // The doubled signs each type one character and {cr} types Return, which the helper records as
    // "\r". So "++ 100%%{cr}" arrives as "+ 100%\r".
    EXPECT_EQ(library->keystroker("Hello, World! ++ 100%%{cr}", static_cast<uint32_t>(windows[1])), 1);
    EXPECT_TRUE(receives(1, "Hello, World! + 100%\r")) << received(1);
    EXPECT_EQ(display.activeWindow(), windows[1]);
    EXPECT_EQ(received(0), "");
}

TEST_F(KeystrokerOnX, WindowOneTypesIntoTheWindowTheUserLeftForTheCaller) {
    const XWindow own = display.openOwnWindow("Belltide Calling Program");
    const auto windows = openHelperWindows({"Notepad"});
    ASSERT_EQ(windows.size(), 1u);
    // The tracking thread looks three times a second; a second in each window is plenty.
    ASSERT_TRUE(display.activate(windows[0]));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // The caller's window is now the active one, so 1 has to mean the window that was active
    // before it, windows[0].
    ASSERT_TRUE(display.activate(own));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(library->keystroker("back", 1), 1);
    EXPECT_TRUE(receives(0, "back")) << received(0);
}

class KeystrokerRefuses : public KeystrokerOnX {
protected:
    // The keys must not have gone anywhere: what the focused window gets next is all it ever got.
    void expectNothingTyped(std::size_t focusedIndex) {
        // Zero types into whatever has the focus. If an earlier "abc" had landed there, the file
        // would hold "abcz" and never equal "z". Waiting for the "z" also gives late keys time to
        // show up.
        EXPECT_EQ(library->keystroker("z", 0), 1);
        EXPECT_TRUE(receives(focusedIndex, "z")) << received(focusedIndex);
    }
};

TEST_F(KeystrokerRefuses, AMinimisedWindow) {
    const auto windows = openHelperWindows({"Notepad One", "Notepad Two"});
    ASSERT_EQ(windows.size(), 2u);
    ASSERT_TRUE(display.minimise(windows[1]));
    // Comes after the minimising so that the focus is known to be on the first window, where
    // expectNothingTyped(0) looks.
    ASSERT_TRUE(display.activate(windows[0]));
    EXPECT_EQ(library->keystroker("abc", static_cast<uint32_t>(windows[1])), 0);
    expectNothingTyped(0);
    EXPECT_EQ(received(1), "");
}

TEST_F(KeystrokerRefuses, AWindowThatIsGone) {
    const auto windows = openHelperWindows({"Notepad"});
    ASSERT_EQ(windows.size(), 1u);
    ASSERT_TRUE(display.activate(windows[0]));
    // Gives an id that did belong to a window, not a made-up number. Opening and closing it can
    // move the focus, hence the second activation below.
    const XWindow gone = display.openOwnWindow("Closed Soon");
    display.closeWindow(gone);
    ASSERT_TRUE(display.activate(windows[0]));
    EXPECT_EQ(library->keystroker("abc", static_cast<uint32_t>(gone)), 0);
    expectNothingTyped(0);
}

TEST_F(KeystrokerOnX, UnloadingEndsTheTrackingThread) {
    // Unloads the fixture's copy first, so that the baseline count does not already include the
    // tracking thread.
    library.reset();
    const std::size_t without = testing_support::threadsOfThisProcess();
    library.emplace();
    ASSERT_TRUE(library->loaded());
    EXPECT_EQ(testing_support::threadsOfThisProcess(), without + 1);
    library->unload();
    // The count is polled, so it may take a moment to fall back to the baseline.
    EXPECT_TRUE(eventually([&] { return testing_support::threadsOfThisProcess() == without; }));
}

} // namespace
