// The exports and imports run under the program's own files in a data folder of the test's own, with
// fixed desktop date and time formats, and the engine's dialogs answered by the test.
#pragma once

#include "data/Dictionary.h"
#include "data/RecTypes.h"
#include "data/ThreadFileObjects.h"
#include "data/ZozodLog.h"
#include "platform/core/DayNumber.h"
#include "settings/Globals.h"
#include "tests/exchange/RecordingDialogs.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/ScopedDateTimeFormats.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Base fixture for tests that need the program's tables open: ProgramTest gets the list of file
// objects, and the constructor then points the data folder at the test's own and fills the
// recurrence types.
class ExchangeTest : public testing_support::ProgramTest {
protected:
    ExchangeTest() : ProgramTest(kThreadFileObjects) {
        lockGlobals()->DataFolder = folder.path();
        // Log entries name their recurrence among the recurrence types.
        for (std::uint16_t code = 0; code <= 15; ++code) {
            // Codes 0 to 15 give 16 records, all described as "type"; they must be there before a
            // test adds log entries.
            Access<RecTypes>().record() = RecTypes{code, "type"};
            EXPECT_EQ(Access<RecTypes>().insert(), store::Status::Ok);
        }
    }

    struct LogEntry {
        core::DayNumber date;
        int hour, minute;
        std::int32_t zozodNo;
        std::string desc;
        std::string note;
        int action = 0;
    };

    // primeRecord comes first, and the fields are then set on the record it prepared. A failed
    // ASSERT leaves only this helper, not the calling test.
    static void addLogEntry(const LogEntry& entry) {
        auto& log = Access<ZozodLog>();
        ASSERT_EQ(log.primeRecord(), store::Status::Ok);
        log.record().LogDate = entry.date;
        log.record().LogTime = core::makeTime(entry.hour, entry.minute);
        log.record().ZozodNo = entry.zozodNo;
        log.record().LogDesc = entry.desc;
        log.record().Note = entry.note;
        log.record().Action = static_cast<std::uint8_t>(entry.action);
        log.record().ActionDesc = "Pop-up note";
        log.record().RecurrenceDesc = "Daily";
        ASSERT_EQ(log.insert(), store::Status::Ok);
    }

    // Binary mode keeps CR LF as stored, so byte comparisons hold. A file that cannot be opened
    // gives an empty string.
    static std::string fileText(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Splits at LF and drops one CR before it. A final line end adds no empty line: "a\r\nb\r\n"
    // gives two lines.
    static std::vector<std::string> fileLines(const std::filesystem::path& file) {
        std::vector<std::string> lines;
        std::istringstream in(fileText(file));
        for (std::string line; std::getline(in, line);) {
            if (line.ends_with('\r'))
                line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }

    // Replaces earlier content; the temporary stream closes the file at the end of the statement,
    // so it can be read straight away.
    static void writeFile(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }

    ScopedDateTimeFormats formats{{.shortDate = "%d/%m/%Y", .shortTime = "%H:%M"}};
    RecordingDialogs dialogs;
};
