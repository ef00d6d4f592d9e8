// Which input waits for what the user typed into the field being edited.
#include "platform/runtime/InputOrder.h"

#include <gtest/gtest.h>

namespace {

// The numbers are arbitrary but must differ from each other and from 0, which stands for no
// focused field in the last test.
constexpr int kTypedInto = 3;
constexpr int kButton = 7;

// Fills just the parts the order is decided by here; the key stays empty except for alert keys.
rt::Event input(rt::EventNumber number, int control, std::string key = {}) {
    rt::Event event;
    event.number = number;
    event.control = control;
    event.key = std::move(key);
    return event;
}

TEST(InputOrder, WhatActsWithoutLeavingTheFieldComesAfterWhatWasTypedThere) {
    struct Case {
        const char* what;
        rt::Event input;
        bool comesAfter;
    };
    // The event number alone does not decide. Accepted waits for control 7 but not for 3, the
    // field itself, since that event is the typed value. AlertKey on field 3 depends on its key:
    // "Ctrl+S" waits, "MouseRight" and "MouseWheel" do not.
    const Case cases[] = {
        {"a button, by its accelerator, Enter or the mouse", input(rt::event::Accepted, kButton), true},
        {"a menu item or toolbar button", input(rt::event::Accepted, kButton + 1), true},
        {"a list row or tab chosen", input(rt::event::NewSelection, kButton), true},
        {"an alert key, named for the field", input(rt::event::AlertKey, kTypedInto, "Ctrl+S"), true},
        {"the close box or Esc", input(rt::event::CloseWindow, 0), true},
        {"a drop", input(rt::event::Drop, kButton), true},
        {"the field's own value", input(rt::event::Accepted, kTypedInto), false},
        {"the field's spin step", input(rt::event::NewSelection, kTypedInto), false},
        {"the focus moving on", input(rt::event::Selected, kButton), false},
        {"the window left", input(rt::event::LoseFocus, 0), false},
        {"the window moved", input(rt::event::Sized, 0), false},
        {"the window minimised", input(rt::event::Iconize, 0), false},
        {"a list scrolled", input(rt::event::ScrollDown, kButton), false},
        {"a right click for the edit menu", input(rt::event::AlertKey, kTypedInto, "MouseRight"), false},
        {"the wheel", input(rt::event::AlertKey, kTypedInto, "MouseWheel"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rt::comesAfterTyping(c.input, kTypedInto), c.comesAfter);
    }
}

TEST(InputOrder, NothingWaitsWhileNoFieldHasTheFocus) {
    // Both inputs come after typing in the table above, where field 3 has the focus; with 0 there
    // is no typed text to wait for.
    EXPECT_FALSE(rt::comesAfterTyping(input(rt::event::Accepted, kButton), 0));
    EXPECT_FALSE(rt::comesAfterTyping(input(rt::event::CloseWindow, 0), 0));
}

} // namespace
