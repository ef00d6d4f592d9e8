// The due check, run on every tick of the main window's timer and of the log entry view's timer.
//
// The life of one occurrence: waiting (not done, in key order) -> due (its time has passed) -> taken: marked
// done, skipped (late, or its file condition does not hold; a late skip is logged) or fired (logged), moved
// on (not done again, or done for good), and written with its log entry in one commit (for one that fires,
// just after its action has started: engine/FiringMark.h) -> the next alarm is read. At most one alarm is
// handled per tick, so alarms due together fire on consecutive ticks, earliest first.
#pragma once

#include "engine/UserMessage.h"
#include "platform/core/DayNumber.h"

#include <cstdint>
#include <functional>

// What Main is asked to perform: the alarm by number, and whether it is a test from the alarm list.
struct FireZozodRequest {
    std::int32_t zozodNo = 0;
    bool testing = false;
    // A reminder shown late (engine/LateReminders.h): when it was due. Date 0 when it is on time.
    core::DateTime lateDue{};
    friend bool operator==(const FireZozodRequest&, const FireZozodRequest&) = default;
};

// Hands a request to Main's thread (FireZozodEvent with the request as its payload); never waits for it.
using PostFireZozod = std::function<void(const FireZozodRequest&)>;

// Checks, under one engine lock, whether the next alarm is due and handles it. The record is read afresh
// and must itself be due, so two threads never handle one occurrence twice, and a stale global never fires
// an alarm early. Nothing in it waits for another program or for the user: occurrences the files cannot
// take now are held in memory (engine/TakenOccurrences.h), which `showMessage` tells the user once.
void CheckAlarms(const PostFireZozod& postToMain, const ShowUserMessage& showMessage = {});

// Writes what the due check took for an action that has now started (the alarm's move and its log entry,
// engine/FiringMark.h), then purges old log entries. What the files cannot take now stays held in memory,
// told to the user as any held occurrence is, and is written by a later tick.
void WriteTakenAfterAction(const ShowUserMessage& showMessage);
