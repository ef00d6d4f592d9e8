// A data folder whose alarm log holds a million entries, for the benchmarks of the log list: made once per
// process, with the program's environment over it kept to the end of the run (the thread's file objects go
// before any static would). Entries are newest first by 200 a day; every two share a date and time.
#pragma once

#include "data/RecTypes.h"
#include "data/ThreadFileObjects.h"
#include "data/ZozodLog.h"
#include "platform/framework/ProgramEnvironment.h"
#include "tests/support/TempDataFolder.h"

#include <cstdlib>
#include <filesystem>

namespace testing_support {

inline constexpr int kMillionLogEntries = 1000000;

inline const std::filesystem::path& millionEntryLogFolder() {
    static const std::filesystem::path folder = [] {
        const auto* made = new TempDataFolder;
        new fw::ProgramEnvironment({.data = made->path(), .windowState = made->path()}, kThreadFileObjects);
        for (std::uint16_t code = 0; code <= 15; ++code) { // the log's recurrence type is looked up there
            Access<RecTypes>().record() = RecTypes{code, "type"};
            (void)Access<RecTypes>().insert();
        }
        auto& log = Access<ZozodLog>();
        auto transaction = log.transaction();
        for (int i = 0; i < kMillionLogEntries; ++i) {
            (void)log.primeRecord();
            log.record().ZozodNo = i % 500;
            log.record().LogDate = 40000 + i / 200;
            log.record().LogTime = 1 + (i % 100) * 6000;
            log.record().LogDesc = "Zozod fired";
            log.record().ActionDesc = "Pop Up Message";
            log.record().Note = "Water the plants on the balcony";
            if (log.insert() != store::Status::Ok)
                std::abort();
        }
        if (transaction.commit() != store::Status::Ok)
            std::abort();
        return made->path();
    }();
    return folder;
}

} // namespace testing_support
