// The window manager: the base of every window procedure. It opens the window, runs its accept loop and
// hands each event to the handler that fits; a window overrides the handlers it needs.
//
//   class AboutWindow final : public fw::WindowManager {
//       const rt::WindowSpec& spec() const override { return kWindow; }
//       void takeAccepted(const rt::Event& event) override {
//           if (event.useName == "?CLOSE") window().requestClose();
//       }
//   };
//
// A window that names a help topic claims F1: F1 and its Help button open the topic's page of the manual
// (HelpFile.h) before anything else sees them.
//
// Order of one event: the per-window helpers (WindowHelpers.h) first, then the window's items (a browse list, say) see it first and may claim it; then
// takeEvent, which passes a control's event to takeFieldEvent (an accepted one on to takeAccepted) and a
// window event to takeWindowEvent (a close request on to takeCloseEvent). A close request closes the window
// unless a handler calls window().cancelClose().
#pragma once

#include "platform/framework/Request.h"
#include "platform/framework/WindowHelpers.h"
#include "platform/runtime/Window.h"

#include <memory>
#include <vector>

namespace fw {

// Something a window carries that takes part in its life: set up after the window opens, offered every
// event before the window's own handlers, told when the window has closed.
class WindowItem {
public:
    virtual ~WindowItem() = default;
    virtual void init(rt::Window& window) = 0;
    // True when the item handled the event and the window's own handlers should not see it.
    virtual bool takeEvent(const rt::Event& event) = 0;
    virtual void kill() {}
};

class WindowManager {
public:
    explicit WindowManager(Request request = Request::None) : request_(request) {}
    virtual ~WindowManager() = default;
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Opens the window, runs it until it closes and returns the response it set.
    virtual Response run();

    Request request() const { return request_; }
    Response response() const { return response_; }
    // What run() answers; a window item (a list in select mode) may set it too.
    void setResponse(Response response) { response_ = response; }

protected:
    virtual const rt::WindowSpec& spec() const = 0;

    // After the window has opened, before its first event is handled.
    virtual void init();
    // After the window has closed; its last state is still readable.
    virtual void kill();
    virtual void takeEvent(const rt::Event& event);
    virtual void takeFieldEvent(const rt::Event& event);
    virtual void takeWindowEvent(const rt::Event& event);
    virtual void takeAccepted(const rt::Event&) {}
    virtual void takeCloseEvent(const rt::Event&) {}

    rt::Window& window() { return *window_; }
    const rt::Window& window() const { return *window_; }
    void setRequest(Request request) { request_ = request; }
    // The item must outlive the window's run.
    void addItem(WindowItem& item) { items_.push_back(&item); }

private:
    void dispatch(const rt::Event& event);
    bool takeHelp(const rt::Event& event);

    Request request_;
    Response response_ = Response::None;
    rt::Window* window_ = nullptr;
    std::vector<WindowItem*> items_;
    std::unique_ptr<WindowHelpers> helpers_;
};

} // namespace fw
