// Where the alarm form's controls stand: the window takes each mode's size, and whatever an action shows
// lies inside that size without one control over another.
#include "tests/ui/alarms/AlarmFormFixture.h"

#include "ui/alarms/UpdateAlarmsWindow.h"

namespace {

// Controls that hold others (their frames may hold what they hold) or stand for no place of their own.
bool framesOthers(rt::ControlKind kind) {
    return kind == rt::ControlKind::Group || kind == rt::ControlKind::Option ||
           kind == rt::ControlKind::Sheet || kind == rt::ControlKind::Tab;
}

// A control's place; one that sizes itself is taken as one line of a field high.
rt::Rect placeOf(const rt::Control& control) {
    rt::Rect place = control.position;
    if (place.height == 0)
        place.height = 10;
    return place;
}

bool overlap(const rt::Rect& a, const rt::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Every shown control that is not a frame: placed by hand, inside `size`, and clear of every other.
void expectPlacedApart(const rt::DriverWindow& form, const rt::Rect& size) {
    const rt::WindowState state = form.state();
    std::vector<const rt::Control*> shown;
    for (const rt::Control& control : state.controls) {
        if (framesOthers(control.kind) || !form.visible(control.useName))
            continue;
        const rt::Rect place = placeOf(control);
        EXPECT_GT(place.width, 0) << control.useName << " is placed by hand";
        EXPECT_TRUE(place.x >= 0 && place.y >= 0 && place.x + place.width <= size.width &&
                    place.y + place.height <= size.height)
            << control.useName << " lies outside the window";
        for (const rt::Control* other : shown) {
            EXPECT_FALSE(overlap(placeOf(*other), place))
                << control.useName << " overlaps " << other->useName;
        }
        shown.push_back(&control);
    }
}

TEST_F(AlarmFormTest, EachModeHasItsOwnSizeAndItsPageOnly) {
    auto form = open(fw::Request::Insert);
    EXPECT_EQ(form.state().position.width, kSimpleSize.width);
    EXPECT_EQ(form.state().position.height, kSimpleSize.height);
    EXPECT_EQ(form.control("?SHEET1").position, kSimpleSize) << "the pages are as large as the window";
    expectPlacedApart(form, kSimpleSize);
    form.press("?ADVBUTTON");
    EXPECT_EQ(form.selection("?SHEET1"), 2);
    EXPECT_EQ(form.state().position.width, kAdvancedSize.width);
    EXPECT_EQ(form.state().position.height, kAdvancedSize.height);
    EXPECT_EQ(form.control("?SHEET1").position, kAdvancedSize);
    EXPECT_FALSE(form.control("?SHEET1").tabHeaders) << "the buttons switch the pages, not tab headers";
    form.press("?SIMPLEBUTTON");
    EXPECT_EQ(form.state().position.width, kSimpleSize.width);
    EXPECT_EQ(form.state().position.height, kSimpleSize.height);
    form.press("?CANCELSIMPLEBUTTON");
    ASSERT_TRUE(closed());
}

TEST_F(AlarmFormTest, WhatEachActionShowsFitsTheAdvancedPageWithoutOverlapping) {
    const Alarms alarm = storeAlarm([](Alarms& a) {
        a.FgPlaySound = 1;
        a.FgConditional = 1;
        a.WatchFileCondition = 5;
        a.RecurType = 13;
    });
    auto form = open(fw::Request::Change, alarm);
    for (int action = 0; action <= 12; ++action) {
        SCOPED_TRACE("action " + std::to_string(action));
        form.chooseRadio("?ALM:ACTION:RADIO" + std::to_string(action));
        if (form.enabled("?ALM:FGPLAYSOUND"))
            form.check("?ALM:FGPLAYSOUND", true); // the sound group joins what the action shows
        expectPlacedApart(form, kAdvancedSize);
    }
    form.press("?CANCEL");
    ASSERT_TRUE(closed());
}

} // namespace
