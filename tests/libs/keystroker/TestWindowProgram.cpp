// keystroker_test_window FOLDER TITLE...: opens one titled window per TITLE, prints their window ids one a
// line on standard output, then appends the text of every key each window receives to FOLDER/<n>.keys (n
// counting windows from 0) until it is killed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Sets both the old WM_NAME and the newer _NET_WM_NAME, so a reader of either finds the title.
// With format 8 the length counts bytes, not characters.
void setTitle(Display* display, Window window, const std::string& title) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(title.data());
    const int length = static_cast<int>(title.size());
    XChangeProperty(display, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace, bytes, length);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace, bytes, length);
}

Window openWindow(Display* display, const std::string& title) {
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 20, 20, 200, 100, 1, 0, 0xffffff);
    setTitle(display, window, title);
    // Xlib reads format 32 data as an array of long, even where long has 64 bits, so a plain pid_t
    // would be too small here.
    const unsigned long pid = static_cast<unsigned long>(getpid());
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    XWMHints hints{};
    // Tells the window manager that the window wants keyboard focus; without the flag the input
    // field would be ignored.
    hints.flags = InputHint;
    hints.input = True;
    XSetWMHints(display, window, &hints);
    // Selected before the window is mapped, so no key press can arrive unheard.
    XSelectInput(display, window, KeyPressMask);
    XMapWindow(display, window);
    return window;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FOLDER TITLE...\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const std::string folder = argv[1];
    std::vector<Window> windows;
    for (int i = 2; i < argc; ++i)
        windows.push_back(openWindow(display, argv[i]));
    // Waits until the server has handled every request, so the windows exist before a reader
    // learns their ids.
    XSync(display, False);
    for (Window window : windows)
        std::printf("%lu\n", window);
    // Output to a pipe is held back until the buffer fills, and the loop below never ends, so
    // without this the reader would get no ids.
    std::fflush(stdout);

    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != KeyPress)
            continue;
        for (std::size_t i = 0; i < windows.size(); ++i) {
            if (windows[i] != event.xkey.window)
                continue;
            char text[32];
            // Gives the typed text with modifiers applied: "A" for Shift and a, "\r" for Return. A
            // lone Shift press gives length 0 and adds nothing to the file.
            const int length = XLookupString(&event.xkey, text, sizeof text, nullptr, nullptr);
            // The stream is a temporary that closes at the end of the statement, so each key is in
            // the file at once for a test that polls it, and nothing is lost when the program is
            // killed.
            std::ofstream(folder + "/" + std::to_string(i) + ".keys", std::ios::app).write(text, length);
        }
    }
}
