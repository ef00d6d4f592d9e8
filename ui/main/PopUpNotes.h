// The plain pop-up notes open at one time, shared by every note's thread and by Main: their threads (Main
// closes them all with "Dismiss all pop ups"), how many there are, and where the last one was placed. A note
// is placed and counted in one step under one lock, so two notes that open together never take one place.
//
// Places are pixels of the screen: the first note stays where it was last closed; each further one, while
// others are open, comes 40 pixels right of and below the last one. A note that would leave the screen to
// the left or the right goes to the left edge, one that would leave it at the top or the bottom to the top.
#pragma once

#include "platform/runtime/DialogUnits.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/View.h"

#include <optional>
#include <vector>

struct PopUpPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PopUpPoint&, const PopUpPoint&) = default;
};

// Where a note of that place and size goes; `last` is the last note's place while notes are open.
// A screen of 0 by 0 (none known) keeps every place.
PopUpPoint CascadePopUpNote(const rt::PixelRect& restored, std::optional<PopUpPoint> last,
                            rt::ScreenSize screen);

// Places the note of this thread and counts it open; returns its place.
PopUpPoint OpenPopUpNote(const rt::PixelRect& restored, rt::ScreenSize screen, rt::ThreadNumber thread);
// Counts the note of this thread closed (never below none open).
void ClosePopUpNote(rt::ThreadNumber thread);
// The threads of the open plain notes, oldest first.
std::vector<rt::ThreadNumber> OpenPopUpNoteThreads();
