// Pop-up notes of the real program on a desktop with a tray area: alarms due a few seconds after the start
// open their notes in their colour, font and wallpaper (and a rich-text one with its formatting), a note's
// Snooze opens the snooze window, and the tray menu's Dismiss All closes every plain note; another program
// reading the alarms file at an alarm's second keeps no note from opening on time.
#include "tests/desktop/DesktopTest.h"
#include "tests/desktop/ScreenChecks.h"
#include "tests/support/LoggedTexts.h"
#include "tests/support/OtherWriter.h"
#include "tests/support/StoredAlarms.h"

#include "data/Alarms.h"
#include "data/Dictionary.h"
#include "data/ThreadFileObjects.h"
#include "data/ZozodRTF.h"
#include "platform/core/Clock.h"
#include "platform/framework/ProgramEnvironment.h"
#include "settings/SettingsFile.h"
#include "ui/main/DisplayZozod.h"
#include "ui/main/RewriteRecTypes.h"

#include <QColor>

#include <algorithm>
#include <fstream>
#include <set>

namespace desktop_test {
namespace {

constexpr const char* kRichNoteTitle = "Dalmo Zozod Note";
constexpr const char* kSnoozeTitle = "Snooze Zozod";
constexpr int kSecondsToStart = 8; // the program starts and reads its alarms meanwhile

// Pixels close to a colour, counted.
int pixelsNear(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
                std::abs(c.blue() - colour.blue()) < 40)
                ++count;
        }
    return count;
}

class PopUpNotesTest : public DesktopTest {
protected:
    PopUpNotesTest() : DesktopTest({.trayArea = true}) {}

    void SetUp() override {
        DesktopTest::SetUp();
        QImage paper(16, 16, QImage::Format_RGB32);
        paper.fill(Qt::white);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                paper.setPixelColor(x, y, Qt::blue);
        ASSERT_TRUE(paper.save(QString::fromStdString(folder.file("paper.png").string()), "PNG"));
        RewriteRecTypes();
        // Notes are brought forward once rather than kept on top, so each window can be raised to be seen.
        ASSERT_TRUE(SettingsFile(folder.path()).write(AdminPreferences::PopUpWindowNotOnTop, "1"));
        due = core::addHundredths(core::now(), kSecondsToStart * core::kHundredthsPerSecond);
    }

    std::int32_t addNote(const std::function<void(Alarms&)>& shape) {
        return testing_support::addAlarmAt(due, [&](Alarms& a) {
            a.ToDate = due.date;
            a.Note = "Call the garage before noon";
            shape(a);
        });
    }

    // The plain notes' windows: their caption is the minute they opened in, from their alarm's on.
    std::vector<WindowNumber> plainNotes() const {
        std::set<WindowNumber> found;
        const core::DateTime until = core::addHundredths(core::now(), core::kHundredthsPerMinute);
        for (core::DateTime at = due; at <= until; at = core::addHundredths(at, core::kHundredthsPerMinute))
            for (const WindowNumber note : desktop.windowsTitled(PopUpNoteCaption(at)))
                found.insert(note);
        return {found.begin(), found.end()};
    }

    bool waitForPlainNotes(std::size_t count) const {
        return waitFor([&] { return plainNotes().size() == count; });
    }

    fw::ProgramEnvironment environment{{.data = folder.path(), .windowState = folder.path()},
                                       kThreadFileObjects};
    core::DateTime due;
};

TEST_F(PopUpNotesTest, NotesShowTheirLookSnoozeFromOneAndDismissAllClosesThePlainOnes) {
    for (int i = 0; i < 3; ++i)
        addNote([](Alarms& a) {
            a.BackgroundColour = "65535"; // yellow
            a.TextColour = "255";         // red
            a.TextTypeFace = "DejaVu Serif";
            a.TextSize = 16;
            a.TextSyle = 700;
            a.WallpaperSkin = "paper.png";
            a.WallpaperProperty = 1; // tiled
        });
    const std::int32_t rich = addNote([](Alarms& a) { a.FgUseRTFNote = 1; });
    {
        auto& notes = Access<ZozodRTF>();
        notes.record() = ZozodRTF{};
        notes.record().ZozodNo = rich;
        notes.record().MemoStr = R"({\rtf1\ansi{\fonttbl{\f0 DejaVu Sans;}}{\colortbl;\red255\green0\blue0;})"
                                 R"(\f0\fs32\cf1\b Rich red note\b0\cf0\par plain line})";
        ASSERT_EQ(notes.insert(), store::Status::Ok);
    }
    ChildProcess& belltide = startBelltide();

    ASSERT_TRUE(waitForPlainNotes(3)) << "the three plain notes never showed";
    const auto richNote = desktop.waitForWindow(kRichNoteTitle);
    ASSERT_TRUE(richNote) << "the rich-text note never showed";

    const std::vector<WindowNumber> notes = plainNotes();
    ASSERT_TRUE(desktop.activate(notes.front())) << "the first note";
    const QImage look = expectSettled(notes.front(), "note");
    EXPECT_GT(pixelsNear(look, Qt::yellow), 50) << "the note's fill colour";
    EXPECT_GT(pixelsNear(look, Qt::blue), 500) << "the wallpaper, around and behind the text";
    EXPECT_GT(pixelsNear(look, Qt::red), 20) << "the note's text in its colour";
    std::set<std::pair<int, int>> places;
    for (const WindowNumber note : notes)
        places.insert({desktop.geometry(note).x(), desktop.geometry(note).y()});
    EXPECT_EQ(places.size(), notes.size()) << "notes open together are cascaded";
    ASSERT_TRUE(desktop.activate(*richNote)) << kRichNoteTitle;
    const QImage richLook = expectSettled(*richNote, "rich-note");
    EXPECT_GT(pixelsNear(richLook, Qt::red), 20) << "the rich text's own colour";

    ASSERT_TRUE(desktop.activate(notes.front())) << "the first note";
    desktop.keys("alt+s");
    const auto snooze = desktop.waitForWindow(kSnoozeTitle);
    ASSERT_TRUE(snooze) << "Snooze opened no snooze window";
    ASSERT_TRUE(desktop.activate(*snooze)) << kSnoozeTitle;
    expectSettled(*snooze, "snooze");
    EXPECT_TRUE(waitForPlainNotes(2)) << "the snoozed note closed";
    desktop.keys("alt+c");
    EXPECT_TRUE(desktop.waitUntilGone(kSnoozeTitle));

    // Dismiss All from the tray icon's menu: its items from the bottom are Exit, Hide and Show Main Screen,
    // Stop Playing Sound, Snooze All Alarms, Dismiss All.
    const auto tray = desktop.trayArea();
    ASSERT_TRUE(tray);
    const QRect area = desktop.geometry(*tray);
    const auto shown = desktop.windowsOfClass("belltide");
    desktop.clickScreen(area.x() + kTrayAreaHeight / 2, area.y() + kTrayAreaHeight / 2, "3");
    ASSERT_TRUE(desktop.waitForMenu("belltide", shown)) << "a right click on the tray icon opened no menu";
    desktop.keys("Up Up Up Up Up Up Return");
    EXPECT_TRUE(waitForPlainNotes(0)) << "Dismiss All left plain notes open";
    EXPECT_TRUE(desktop.waitForWindow(kRichNoteTitle)) << "the rich-text note is not a plain one";

    belltide.askToEnd();
    EXPECT_TRUE(endsCleanly(belltide));
}

// The last note was closed where a larger screen reached, past this one's right and bottom edges: the first
// note now opens at the screen's top left corner, and the others 40 pixels right of and below the one before.
TEST_F(PopUpNotesTest, NotesKeptPastTheScreensCornerOpenAtTheCornerAndCascadeByFortyPixels) {
    std::ofstream(folder.path() / "dalmowin.ini") << "[DisplayZozod]\r\nXPos=3000\r\nYPos=3000\r\n";
    for (int i = 0; i < 3; ++i)
        addNote([](Alarms&) {});
    ChildProcess& belltide = startBelltide();
    ASSERT_TRUE(waitForPlainNotes(3)) << "the three plain notes never showed";

    std::vector<QRect> places;
    for (const WindowNumber note : plainNotes())
        places.push_back(desktop.geometry(note));
    std::sort(places.begin(), places.end(), [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
    EXPECT_LT(places.front().x(), 40) << "the first note is not at the left edge";
    EXPECT_LT(places.front().y(), kTrayAreaHeight + 40) << "the first note is not at the top";
    for (std::size_t i = 1; i < places.size(); ++i) {
        EXPECT_EQ(places[i].x() - places[i - 1].x(), 40) << "note " << i + 1;
        EXPECT_EQ(places[i].y() - places[i - 1].y(), 40) << "note " << i + 1;
    }
    ASSERT_TRUE(desktop.activate(plainNotes().front())) << "the first note";
    expectSettled(plainNotes().front(), "notes");

    belltide.askToEnd();
    EXPECT_TRUE(endsCleanly(belltide));
}

// Notes kept at a smaller and at a larger size than the first: each shows its three buttons along its bottom,
// and its wallpaper reaches its right edge above them.
TEST_F(PopUpNotesTest, NotesReopenedAtTheirKeptSizeLayOutForIt) {
    for (const std::pair<int, int> size : {std::pair{110, 90}, std::pair{260, 220}})
        addNote([&](Alarms& a) {
            a.LastWindowWidth = size.first;
            a.LastWindowHeight = size.second;
            a.WallpaperSkin = "paper.png";
            a.WallpaperProperty = 1; // tiled
        });
    ChildProcess& belltide = startBelltide();
    ASSERT_TRUE(waitForPlainNotes(2)) << "the two plain notes never showed";

    int shots = 0;
    for (const WindowNumber note : plainNotes()) {
        ASSERT_TRUE(desktop.activate(note)) << "note " << shots + 1;
        const QImage look = expectSettled(note, "note-" + std::to_string(++shots));
        const int w = look.width();
        const int h = look.height();
        // The captions "Snooze", "Dismiss" and "Edit", each in its third of the bottom band.
        for (int third = 0; third < 3; ++third)
            EXPECT_GT(pixelsNear(look.copy(third * w / 3, h * 4 / 5, w / 3, h / 5), Qt::black), 5)
                << w << "x" << h << ": no button caption in third " << third + 1 << " of the bottom";
        EXPECT_GT(pixelsNear(look.copy(w * 3 / 4, h / 5, w / 4, h * 2 / 5), Qt::blue), 20)
            << w << "x" << h << ": the wallpaper stops short of the right edge";
    }

    belltide.askToEnd();
    EXPECT_TRUE(endsCleanly(belltide));
}

// A backup or a viewer reading the alarms file (a read transaction of its own) at an alarm's second: the note
// opens on time, nothing is asked, and the occurrence is logged once the reader is done.
TEST_F(PopUpNotesTest, AnotherProgramReadingTheAlarmsFileAtTheAlarmsSecondAsksNothing) {
    constexpr int kLead = 20; // seconds: the program is in the tray well before its alarm
    due = core::addHundredths(core::now(), kLead * core::kHundredthsPerSecond);
    const std::int32_t no = addNote([](Alarms&) {});
    ChildProcess& belltide = startBelltide();
    ASSERT_TRUE(desktop.waitForWindowOfClass("belltide")) << "the program never reached the tray";

    testing_support::OtherWriter reader(folder.file("ALARMS.tps"), 0, testing_support::Holding::Reading);
    ASSERT_TRUE(reader.holds());
    ASSERT_LT(core::now(), due) << "the program took longer to start than the alarm's lead";
    ASSERT_TRUE(waitForPlainNotes(1)) << "the note never opened while the file was read";
    expectDrawn(plainNotes()[0], "note-while-read");
    EXPECT_TRUE(desktop.windowsTitled("Transaction cancelled").empty());
    EXPECT_TRUE(desktop.windowsTitled("Alarms Not Saved").empty()) << "a reader passes by itself";
    EXPECT_EQ(reader.finish(), 0);

    waitFor([&] { return !testing_support::loggedTexts(no).empty(); });
    EXPECT_EQ(testing_support::loggedTexts(no), (std::vector<std::string>{"Display Note"}));

    belltide.askToEnd();
    EXPECT_TRUE(endsCleanly(belltide));
}

} // namespace
} // namespace desktop_test
