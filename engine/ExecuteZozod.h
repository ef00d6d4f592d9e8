// Performs one alarm on Main's thread, fired by the due check or tested from the alarm list: its sound, its
// pop-up note, its log entry and its action; then the purge of old done alarms and a fresh read of the next
// alarm. A test does exactly what a firing does; only the log texts differ (each begins with "Test "). A
// firing's entry was taken with the occurrence by the due check, and is written with the alarm's move once
// the action has started (engine/FiringMark.h): an action that cannot start only changes its text ("Could
// not run: ...").
//
//   const ExecuteZozodResult done = ExecuteZozod(request, services);
//   if (done.sound)
//       soundPlayer().PlaySound(*done.sound);   // the sound starts once the executor has finished
#pragma once

#include "engine/CheckAlarms.h"
#include "engine/SoundPlayer.h"
#include "engine/UserMessage.h"
#include "platform/os/PowerControl.h"
#include "platform/os/ProcessStarter.h"
#include "platform/os/ShellOpener.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

// The name under which the utility program lies beside belltide.
inline constexpr std::string_view kUtilityProgramName = "dalmoutils";

struct ExecutorServices {
    os::ProcessStarter& processes;
    os::ShellOpener& shell;
    os::PowerControl& power;
    std::filesystem::path utilityProgram; // os::besideProgram(kUtilityProgramName); never found on PATH
    ShowUserMessage showMessage;          // must not hold up Main's timer
    // Opens the pop-up note of the alarm on a thread of its own (the rich-text note when asked, and the due
    // time of a reminder shown late); when there is none, the note is written to the program log.
    std::function<void(std::int32_t zozodNo, bool richText, core::DateTime lateDue)> openPopUpNote;
};

struct ExecuteZozodResult {
    bool performed = false;            // false when the alarm no longer exists
    std::optional<SoundRequest> sound; // to be played after the executor returns
};

// Uses the calling thread's file objects. An alarm deleted since the request was posted is not performed:
// one program-log line, no note, no action (its firing entry, written when it was taken, stays).
ExecuteZozodResult ExecuteZozod(const FireZozodRequest& request, const ExecutorServices& services);
