/*
 * Shows the note of a fired alarm and runs it until it is answered, snoozed or closed. One window
 * class serves both kinds of note: it reads the alarm once, keeps a copy of it, fills a copy of
 * the plain or rich-text window template from it, and then runs the window. The buttons and the
 * timer end the note, and the closing step gives back what the opening took: the place among the
 * open notes and the alarm's sound. Each note is started on its own thread with plain texts as
 * parameters, so the alarm number and a late due moment are written as text and read back here.
 */
#include "ui/main/DisplayZozod.h"

#include "data/Dictionary.h"
#include "engine/DueTest.h"
#include "engine/GetNextZozod.h"
#include "engine/NoteSize.h"
#include "engine/ReadZozod.h"
#include "platform/core/Clock.h"
#include "platform/core/Picture.h"
#include "platform/framework/WindowManager.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Threads.h"
#include "platform/runtime/View.h"
#include "platform/store/DataFolder.h"
#include "settings/Globals.h"
#include "settings/SettingsFile.h"
#include "settings/UserEvents.h"
#include "ui/alarms/UpdateAlarms.h"
#include "ui/main/AddOneTimeAlarm.h"
#include "ui/main/EnterSnoozePeriod.h"
#include "ui/main/NoteLook.h"
#include "ui/main/PopUpNotes.h"
#include "ui/main/SnoozeCopies.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

constexpr std::size_t kWindowStack = 25000;
// The note looks at its auto-snooze moment only on this timer, so a note can snooze itself up to
// about two seconds after that moment.
constexpr int kCheckEvery = 200; // hundredths
constexpr int kNoteWidth = 140;  // window units, until the user sizes the alarm's note
constexpr int kNoteHeight = 120;
constexpr std::string_view kNotFound = "Unable to find the alarm";
constexpr std::string_view kRichTextNotFound = "Unable to find the rich text alarm";

// The picture comes first and the text lies over it with a transparent background, so the
// wallpaper shows through behind the note. The picture ends at 100 of the 120 units, which leaves
// the strip below it for the buttons.
const rt::WindowSpec kPlainNote{
    .procedure = "DisplayZozod",
    .caption = "Dalmo Zozod Note",
    .position = {0, 0, kNoteWidth, kNoteHeight},
    .icon = "dalmoalarmicon.ico",
    .timer = kCheckEvery,
    .flags = {.resizable = true},
    .helpTopic = "Pop Up Note",
    .controls = {
        rt::image("?IASKIN").at(0, 0, kNoteWidth, 100).anchored(rt::Anchor::Stretch, rt::Anchor::Stretch),
        rt::text("?ALM:NOTE")
            .multiLine()
            .readOnly()
            .at(4, 4, 132, 92)
            .colours({.background = rt::kTransparent})
            .anchored(rt::Anchor::Stretch, rt::Anchor::Stretch),
        rt::button("?SNOOZEBUTTON", "&Snooze")
            .at(4, 103, 40, 14)
            .anchored(rt::Anchor::Scale, rt::Anchor::End),
        rt::button("?CLOSE", "&Dismiss").at(50, 103, 40, 14).anchored(rt::Anchor::Scale, rt::Anchor::End),
        rt::button("?EDITBUTTON", "&Edit").at(96, 103, 40, 14).anchored(rt::Anchor::Scale, rt::Anchor::End),
    }};

const rt::WindowSpec kRichNote{
    .procedure = "DisplayRTFZozod",
    .caption = "Dalmo Zozod Note",
    .position = {0, 0, 200, 140},
    .icon = "dalmoalarmicon.ico",
    .timer = kCheckEvery,
    .flags = {.resizable = true},
    .controls = {
        rt::richText("?ALR:MEMOSTR")
            .readOnly()
            .at(4, 4, 192, 112)
            .anchored(rt::Anchor::Stretch, rt::Anchor::Stretch),
        rt::button("?SNOOZEBUTTON", "&Snooze")
            .at(4, 121, 40, 14)
            .anchored(rt::Anchor::Start, rt::Anchor::End),
        rt::button("?CLOSE", "&Close").at(156, 121, 40, 14).anchored(rt::Anchor::End, rt::Anchor::End),
    }};

// The result points into the vector passed in, so it must be used before that vector grows or goes
// away. The callers here ask only for names that the templates above contain, and use the pointer
// at once.
rt::ControlSpec* findSpec(std::vector<rt::ControlSpec>& controls, std::string_view useName) {
    for (rt::ControlSpec& spec : controls)
        if (spec.control.useName == useName)
            return &spec;
    return nullptr;
}

// How the note's picture lies: 0 stretched, 1 tiled, 2 centred.
rt::ImageLayout wallpaperLayout(int property) {
    switch (property) {
    case 1:
        return rt::ImageLayout::Tiled;
    case 2:
        return rt::ImageLayout::Centred;
    default:
        return rt::ImageLayout::Stretched;
    }
}

// The controls `PopUpNoteSetFocus` leaves in the tab order, and the one that takes the focus.
struct FocusSetting {
    // These views refer to string literals, so a FocusSetting can be copied and kept without
    // owning any text.
    std::vector<std::string_view> outOfTabOrder;
    std::string_view focused;
};

// With "2", for example, Snooze takes the focus and the other three controls leave the tab order;
// with "0" all four leave it and nothing is selected. Any other text, an empty one included, gives
// no setting, and the window keeps the tab order of its template.
std::optional<FocusSetting> focusSetting(std::string_view setting) {
    if (setting == "0")
        return FocusSetting{{"?ALM:NOTE", "?SNOOZEBUTTON", "?CLOSE", "?EDITBUTTON"}, {}};
    if (setting == "1")
        return FocusSetting{{"?ALM:NOTE", "?SNOOZEBUTTON", "?CLOSE"}, "?EDITBUTTON"};
    if (setting == "2")
        return FocusSetting{{"?ALM:NOTE", "?CLOSE", "?EDITBUTTON"}, "?SNOOZEBUTTON"};
    if (setting == "3")
        return FocusSetting{{"?ALM:NOTE", "?SNOOZEBUTTON", "?EDITBUTTON"}, "?CLOSE"};
    return std::nullopt;
}

void postToMain(int event) {
    rt::post(event, 0, lockGlobals()->MainThread);
}

// A reminder shown late has its due moment handed to the note as its thread's second parameter: the day
// number and the time value, apart by a blank; an empty or unreadable text is a note on time.
std::string lateDueParameter(core::DateTime due) {
    // Day 80000 and time value 3600001 become "80000 3600001", the form that lateDueOf takes apart
    // again. The two functions must change together.
    return due.date == 0 ? std::string() : std::to_string(due.date) + " " + std::to_string(due.time);
}

// For "80000 3600001" the first number ends at the blank and the second is read from the character
// after it. "80000" alone has no blank and gives the empty moment, not a day without a time.
core::DateTime lateDueOf(const std::string& parameter) {
    core::DateTime due;
    const char* end = parameter.data() + parameter.size();
    const auto date = std::from_chars(parameter.data(), end, due.date);
    if (date.ec != std::errc() || date.ptr == end || *date.ptr != ' ' ||
        std::from_chars(date.ptr + 1, end, due.time).ec != std::errc())
        return {};
    return due;
}

// One object lives for one note, on that note's thread. The plain and the rich-text note differ in
// template, placing and focus, but share the reading, the auto-snooze and the closing.
class PopUpNote final : public fw::WindowManager {
public:
    PopUpNote(std::int32_t zozodNo, bool rich, core::DateTime lateDue)
        : zozodNo_(zozodNo), rich_(rich), lateDue_(lateDue) {}

    // Everything the window needs is made ready before run(), because init() and spec() use these
    // members. A missing alarm or rich text is reported to the user, and the window opens all the
    // same.
    void open() {
        const bool found = ReadZozod(zozodNo_);
        if (!found)
            rt::message(std::string(kNotFound), {}, rt::Icon::None, rt::Button::Ok);
        // A copy of the record, so a snooze repeats the alarm as it fired even if it is changed or
        // deleted while the note is open.
        fired_ = Access<Alarms>().record();
        if (rich_) {
            richText_ = RichTextOf(zozodNo_);
            if (found && richText_.empty())
                rt::message(std::string(kRichTextNotFound), {}, rt::Icon::None, rt::Button::Ok);
        }
        const SettingsFile settings(store::dataFolder());
        // Counted from the opening of the note and not from the alarm's own time: with 5 minutes,
        // a note opened at 10:00 snoozes itself at 10:05, however late the alarm was.
        snoozeAt_ = AutoSnoozeMoment(fired_, core::now());
        spec_ = rich_ ? richSpec() : plainSpec(settings);
        focus_ = rich_ ? std::nullopt : focusSetting(settings.read(AdminPreferences::PopUpNoteSetFocus));
        // The setting is a negative one: only 1 takes the note off the top, and any other value
        // keeps it there.
        keptOnTop_ = settings.readNumber(AdminPreferences::PopUpWindowNotOnTop) != 1;
        run();
    }

private:
    const rt::WindowSpec& spec() const override { return spec_; }

    // The template is shared by all threads and stays constant; each note fills in its own copy.
    rt::WindowSpec richSpec() const {
        rt::WindowSpec spec = kRichNote;
        findSpec(spec.controls, "?ALR:MEMOSTR")->control.value = richText_;
        return spec;
    }

    rt::WindowSpec plainSpec(const SettingsFile& settings) const {
        rt::WindowSpec spec = kPlainNote;
        spec.flags.slides = settings.readNumber(AdminPreferences::AnimatePopUpNote) == 1;
        spec.flags.hidden = true; // shown once it is placed, so it never jumps (nor slides in) from elsewhere
        // The alarm's own colour wins, then the colour of the settings, and a text that gives no
        // colour leaves the window its usual one. The lock taken inside this expression lasts to
        // the end of the statement, so the view of the setting stays valid while it is being read.
        const auto fill = ColourFromText(std::string_view(fired_.BackgroundColour).empty()
                                             ? std::string_view(lockGlobals()->settings.PopUpNoteColor)
                                             : std::string_view(fired_.BackgroundColour));
        spec.colours.background = fill.value_or(rt::kOwnColour);
        rt::Control& note = findSpec(spec.controls, "?ALM:NOTE")->control;
        note.value = std::string(store::withoutTrailingBlanks(fired_.Note));
        note.font = NoteFontOf(fired_);
        if (!fired_.WallpaperSkin.empty()) {
            rt::Control& skin = findSpec(spec.controls, "?IASKIN")->control;
            skin.icon = std::string(store::withoutTrailingBlanks(fired_.WallpaperSkin));
            skin.imageLayout = wallpaperLayout(fired_.WallpaperProperty);
        }
        return spec;
    }

    // The size is set before place(), which needs it in pixels to find the note's position, and
    // show() comes last because the plain note's template opens hidden. The rich-text note leaves
    // early: it is neither placed nor counted here.
    void init() override {
        WindowManager::init();
        // A rich-text note is brought forward once: kept on top it would hide the snooze window it opens.
        if (keptOnTop_ && !rich_)
            window().setOnTop(true);
        else
            window().bringToFront();
        if (rich_) {
            if (lateDue_.date != 0)
                window().setCaption(kRichNote.caption + LateDueCaption(lateDue_));
            return;
        }
        window().setCaption(PopUpNoteCaption(core::now()) + LateDueCaption(lateDue_));
        // A height of 0 means that no size has been kept for this alarm; otherwise the kept width
        // is taken along with the height.
        if (fired_.LastWindowHeight != 0) {
            rt::Rect sized = window().position();
            sized.width = fired_.LastWindowWidth;
            sized.height = fired_.LastWindowHeight;
            window().setPosition(sized);
        } else {
            window().setPosition({window().position().x, window().position().y, kNoteWidth, kNoteHeight});
        }
        place();
        if (focus_) {
            for (std::string_view control : focus_->outOfTabOrder)
                window().setTabStop(control, false);
            if (!focus_->focused.empty())
                window().select(focus_->focused);
        }
        window().show();
    }

    // Placed by pixels against the screen's edges, and counted open in the same step.
    void place() {
        rt::PixelRect pixels = rt::pixelsOf(window().state());
        const rt::ScreenSize screen = rt::screenSize();
        // A note of 280 by 240 pixels on a screen of 1920 by 1080 goes to 820, 420. A note larger
        // than the screen starts at 0, so its upper left corner stays visible.
        if (pixels.x == 0 && pixels.y == 0) { // no place kept yet: the middle, where the desktop would put it
            pixels.x = std::max(0, (screen.width - pixels.width) / 2);
            pixels.y = std::max(0, (screen.height - pixels.height) / 2);
        }
        const PopUpPoint at = OpenPopUpNote(pixels, screen, window().thread());
        // Tells kill() that there is a count to give back; a rich-text note, or one that never got
        // this far, must not take another note's place off the list.
        counted_ = true;
        pixels.x = at.x;
        pixels.y = at.y;
        rt::Rect units = rt::unitsOf(pixels, window().state());
        units.width = window().position().width; // the size stays as it was, unrounded
        units.height = window().position().height;
        // To the pixel: units would round the cascade's steps, and a note at the screen's corner is not
        // one without a place.
        window().placeByPixels({at.x, at.y}, units);
    }

    // Snooze closes the note at once and leaves the question to a window on another thread, so
    // closing that window without an answer does not bring the note back.
    void takeAccepted(const rt::Event& event) override {
        if (event.useName == "?SNOOZEBUTTON") {
            rt::start(EnterSnoozePeriod, kWindowStack, std::to_string(zozodNo_));
            window().requestClose();
        } else if (event.useName == "?CLOSE") {
            window().requestClose();
        } else if (event.useName == "?EDITBUTTON") {
            editAlarm();
        }
    }

    // Read afresh: the note may have been open a while, and the alarm changed or deleted meanwhile.
    void editAlarm() {
        if (ReadZozod(zozodNo_)) {
            Alarms alarm = Access<Alarms>().record();
            UpdateAlarms(fw::Request::Change, alarm);
        } else {
            rt::message("Unable to find the alarm", {}, rt::Icon::None, rt::Button::Ok);
        }
        window().requestClose();
    }

    void takeWindowEvent(const rt::Event& event) override {
        if (event.is(rt::event::Timer) && IsDue(snoozeAt_.date, snoozeAt_.time, core::now()))
            snoozeByItself();
        WindowManager::takeWindowEvent(event);
    }

    void snoozeByItself() {
        const Alarms copy = AutoSnoozedCopy(fired_, core::now());
        const bool added =
            AddOneTimeAlarm(copy, fired_.FgUseRTFNote == 1 ? std::optional(richText_) : std::nullopt);
        // Cleared whether or not the copy was added: the moment stays in the past, and without
        // this each timer event would try again and report the failure again.
        snoozeAt_ = {};
        if (!added)
            return; // the user was told why; the note stays until answered
        // Looks up the next alarm again now that the copy exists, since it may come before the one
        // that was next.
        GetNextZozod();
        window().requestClose();
    }

    // Runs however the note ends, so the sound stops after a snooze or an edit as well as after a
    // dismissal. The window's size is read before the base class closes down.
    void kill() override {
        if (counted_)
            ClosePopUpNote(window().thread());
        if (fired_.FgPlaySound == 1)
            postToMain(UserEvent::StopSoundEvent);
        if (!rich_)
            (void)KeepNoteSize(zozodNo_, window().position().width, window().position().height);
        WindowManager::kill();
    }

    const std::int32_t zozodNo_;
    const bool rich_;
    const core::DateTime lateDue_;
    Alarms fired_;
    std::string richText_;
    core::DateTime snoozeAt_{};
    // spec() hands out a reference to this member, so it has to stay in place for as long as the
    // window runs.
    rt::WindowSpec spec_;
    std::optional<FocusSetting> focus_;
    bool keptOnTop_ = true;
    bool counted_ = false;
};

} // namespace

void DisplayZozod(const std::string& zozodNo, const std::string& lateDue) {
    PopUpNote(ZozodNoParameter(zozodNo), false, lateDueOf(lateDue)).open();
}

void DisplayRTFZozod(const std::string& zozodNo, const std::string& lateDue) {
    PopUpNote(ZozodNoParameter(zozodNo), true, lateDueOf(lateDue)).open();
}

void OpenPopUpNoteThread(std::int32_t zozodNo, bool richText, core::DateTime lateDue) {
    rt::start(richText ? DisplayRTFZozod : DisplayZozod, kWindowStack, std::to_string(zozodNo),
              lateDueParameter(lateDue));
}

std::string PopUpNoteCaption(core::DateTime now) {
    return core::Picture("@D17").format(static_cast<double>(now.date)) + " " +
           core::Picture("@T7").format(static_cast<double>(now.time));
}

std::string LateDueCaption(core::DateTime due) {
    return due.date == 0 ? std::string() : " (due " + PopUpNoteCaption(due) + ")";
}

// The minutes are widened to 64 bits before they are multiplied, so a large value cannot overflow
// on the way: 5 minutes make 30000 hundredths.
core::DateTime AutoSnoozeMoment(const Alarms& alarm, core::DateTime opened) {
    if (alarm.AutoSnooze <= 0)
        return {};
    return core::addHundredths(opened,
                               static_cast<std::int64_t>(alarm.AutoSnooze) * core::kHundredthsPerMinute);
}
