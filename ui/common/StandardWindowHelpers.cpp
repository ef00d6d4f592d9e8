#include "ui/common/StandardWindowHelpers.h"

#include "platform/framework/WindowState.h"
#include "ui/common/EditClipboardPopup.h"
#include "ui/common/EnterKeyNavigator.h"
#include "ui/common/MouseWheelScroller.h"
#include "ui/common/WindowFontScaler.h"

namespace {

class StandardWindowHelpers final : public fw::WindowHelpers {
public:
    void start(rt::Window& window) override {
        window_ = &window;
        scroller_.Init(window);
        const fw::AnyFont font = fw::readAnyFont();
        if (font.Disable != 1)
            scaler_.Init(window, font.FontName, false, font.FontSize, font.FontColor, font.FontCharset,
                         font.FontStyle);
        EditClipboardPopup::process().Init(window);
        navigator_.Init(window, false);
    }

    bool takeEvent(const rt::Event& event) override {
        if (!window_)
            return false;
        return scroller_.TakeEvent(event) || EditClipboardPopup::process().TakeEvent(*window_, event) ||
               navigator_.TakeEvent(event);
    }

    void stop() override {
        scaler_.Kill();
        EditClipboardPopup::process().Kill();
        scroller_.Kill();
        navigator_.Kill();
        window_ = nullptr;
    }

private:
    rt::Window* window_ = nullptr;
    EnterKeyNavigator navigator_;
    MouseWheelScroller scroller_;
    WindowFontScaler scaler_;
};

} // namespace

void InstallWindowHelpers() {
    fw::setWindowHelpersMaker([] { return std::make_unique<StandardWindowHelpers>(); });
}
