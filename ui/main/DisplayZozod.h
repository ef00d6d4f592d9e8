// The pop-up notes of a fired alarm, each on a thread of its own, started with the alarm number as text:
// `DisplayZozod` shows the plain note in the alarm's colour, font and wallpaper, cascaded over the notes
// already open; `DisplayRTFZozod` shows the rich-text note. Either snoozes itself after the alarm's
// auto-snooze minutes when nobody answers it, and closing either stops the alarm's sound.
#pragma once

#include "data/Alarms.h"
#include "platform/core/DayNumber.h"

#include <string>

// The second text, when not empty, is the due moment of a reminder shown late (what OpenPopUpNoteThread
// hands over).
void DisplayZozod(const std::string& zozodNo, const std::string& lateDue = {});
void DisplayRTFZozod(const std::string& zozodNo, const std::string& lateDue = {});

// Starts the note of an alarm on a thread of its own (what a fired pop-up alarm opens on the desktop); a
// reminder shown late (date not 0) names its due time in the caption.
void OpenPopUpNoteThread(std::int32_t zozodNo, bool richText, core::DateTime lateDue = {});

// The window's caption, today and the clock: "@D17", a blank and "@T7".
std::string PopUpNoteCaption(core::DateTime now);
// What the caption of a reminder shown late adds: " (due ", its due moment as above, and ")"; nothing for a
// note on time (date 0).
std::string LateDueCaption(core::DateTime due);
// When a note opened at `opened` snoozes itself: `AutoSnooze` minutes later; 0 and 0 when never.
core::DateTime AutoSnoozeMoment(const Alarms& alarm, core::DateTime opened);
