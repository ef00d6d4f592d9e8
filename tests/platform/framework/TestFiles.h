// The framework tests' own data files, so that the framework is tried without the program's records: a log
// of entries (two key orders, newest first), tasks (value checks and priming) and numbered notes (numbered
// highest plus one when primed). Each thread has its own file objects, made and freed by `kTestFiles`.
#pragma once

#include "platform/store/FieldTypes.h"
#include "platform/store/ThreadFileSet.h"
#include "platform/store/ThreadFiles.h"

#include <cstdint>

struct Entry {
    static const store::RecordLayout<Entry>& layout();
    static constexpr const char* KeyNewestFirst = "ENT:KeyNewestFirst";
    static constexpr const char* KeyNumberNewestFirst = "ENT:KeyNumberNewestFirst";

    std::int32_t Number = 0;
    std::int32_t Day = 0;  // DATE
    std::int32_t Time = 0; // TIME
    store::String<50> Desc;
};

struct Task {
    static const store::RecordLayout<Task>& layout();
    static constexpr const char* KeyDue = "TSK:KeyDue";

    std::int32_t DateDue = 0; // DATE
    store::String<1> Priority; // "H", "N" or "L"
    std::uint16_t PercentageComplete = 0;
};

struct NumberedNote {
    static const store::RecordLayout<NumberedNote>& layout();
    static constexpr const char* KeyNumber = "NUM:KeyNumber";

    std::int32_t Number = 0;
    store::String<100> Note;
};

using TestFiles = store::ThreadFileSet<Entry, Task, NumberedNote>;
inline constexpr store::ThreadFiles kTestFiles{&TestFiles::make, &TestFiles::free};
