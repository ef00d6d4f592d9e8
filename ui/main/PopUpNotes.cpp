/*
 * Tracks open notes in one mutex-guarded record: opening a note derives its place from the last
 * one and adds its thread, closing takes the thread out, and the placing itself is a pure function
 * without a lock.
 */
#include "ui/main/PopUpNotes.h"

#include <algorithm>
#include <mutex>

namespace {

constexpr int kCascadeStep = 40;

struct OpenNotes {
    std::mutex mutex;
    std::vector<rt::ThreadNumber> threads; // one entry per open note; its size is the count
    // Has meaning only while threads is not empty; closing a note leaves it as it was.
    PopUpPoint last;
};

OpenNotes& openNotes() {
    static OpenNotes notes;
    return notes;
}

} // namespace

PopUpPoint CascadePopUpNote(const rt::PixelRect& restored, std::optional<PopUpPoint> last,
                            rt::ScreenSize screen) {
    PopUpPoint place = last ? PopUpPoint{last->x + kCascadeStep, last->y + kCascadeStep}
                            : PopUpPoint{restored.x, restored.y};
    if (screen.width <= 0 || screen.height <= 0)
        return place;
    // On a screen 1024 wide, a note 300 wide that follows one at x 700 would end at 740 + 300 =
    // 1040, so x becomes 0; y is tested separately and can keep its step.
    if (place.x < 0 || place.x + restored.width > screen.width)
        place.x = 0;
    if (place.y < 0 || place.y + restored.height > screen.height)
        place.y = 0;
    return place;
}

PopUpPoint OpenPopUpNote(const rt::PixelRect& restored, rt::ScreenSize screen, rt::ThreadNumber thread) {
    OpenNotes& notes = openNotes();
    std::lock_guard lock(notes.mutex);
    const auto last = notes.threads.empty() ? std::nullopt : std::optional<PopUpPoint>(notes.last);
    notes.last = CascadePopUpNote(restored, last, screen);
    notes.threads.push_back(thread);
    return notes.last;
}

void ClosePopUpNote(rt::ThreadNumber thread) {
    OpenNotes& notes = openNotes();
    std::lock_guard lock(notes.mutex);
    // Takes out one entry at most, so a thread listed twice stays listed once.
    if (const auto found = std::find(notes.threads.begin(), notes.threads.end(), thread);
        found != notes.threads.end())
        notes.threads.erase(found);
}

std::vector<rt::ThreadNumber> OpenPopUpNoteThreads() {
    OpenNotes& notes = openNotes();
    std::lock_guard lock(notes.mutex);
    return notes.threads;
}
