/*
 * Bundles the scroller, spelling check, font scaler, clipboard popup and Enter-key navigator into
 * one object that serves one window. The window's start hooks them up, each event is then offered
 * to them in turn until one takes it, and stop lets them all go. The popup is reached through
 * process() instead of being a member, so it is handed the window again with each event.
 */
#include "ui/common/StandardWindowHelpers.h"

#include "platform/framework/WindowState.h"
#include "ui/common/EditClipboardPopup.h"
#include "ui/common/EnterKeyNavigator.h"
#include "ui/common/MouseWheelScroller.h"
#include "ui/common/WindowFontScaler.h"
#include "ui/common/WordSpellCheck.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

// Windows whose text is not the user's to check: the pop-up notes, the rich-text note editor.
const std::set<std::string, std::less<>> kWithoutSpellCheck{"DisplayZozod", "DisplayRTFZozod", "ZozodRTF",
                                                            "CheckSpelling"};

bool hasTextFields(const rt::Window& window) {
    const auto& controls = window.state().controls;
    return std::any_of(controls.begin(), controls.end(), [](const rt::Control& control) {
        return control.kind == rt::ControlKind::Entry || control.kind == rt::ControlKind::Text;
    });
}

class StandardWindowHelpers final : public fw::WindowHelpers {
public:
    void start(rt::Window& window) override {
        window_ = &window;
        scroller_.Init(window);
        // When this is skipped the check stays uninitialised, and its TakeEvent then turns down
        // every event, so takeEvent can ask it without a test of its own.
        if (hasTextFields(window) && !kWithoutSpellCheck.contains(window.state().procedure))
            spellCheck_.Init(window, "F7", 0);
        const fw::AnyFont font = fw::readAnyFont();
        if (font.Disable != 1)
            scaler_.Init(window, font.FontName, false, font.FontSize, font.FontColor, font.FontCharset,
                         font.FontStyle);
        EditClipboardPopup::process().Init(window);
        navigator_.Init(window, false);
    }

    // The first helper to return true keeps the event from those after it, so the order of the
    // calls is a ranking. The spelling check returns false even when it has run, so the popup and
    // the navigator still see its hot key.
    bool takeEvent(const rt::Event& event) override {
        if (!window_)
            return false;
        return scroller_.TakeEvent(event) || spellCheck_.TakeEvent(event) || EditClipboardPopup::process().TakeEvent(*window_, event) ||
               navigator_.TakeEvent(event);
    }

    // Runs for helpers that start may have passed over as well: killing a scaler or a spelling
    // check that was never initialised only resets its fields. With window_ null, takeEvent
    // refuses whatever still arrives.
    void stop() override {
        scaler_.Kill();
        spellCheck_.Kill();
        EditClipboardPopup::process().Kill();
        scroller_.Kill();
        navigator_.Kill();
        window_ = nullptr;
    }

private:
    rt::Window* window_ = nullptr;
    EnterKeyNavigator navigator_;
    MouseWheelScroller scroller_;
    WordSpellCheck spellCheck_;
    WindowFontScaler scaler_;
};

} // namespace

void InstallWindowHelpers() {
    fw::setWindowHelpersMaker([] { return std::make_unique<StandardWindowHelpers>(); });
}
