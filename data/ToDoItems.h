// One to-do item (file "ToDoItems", disk name TODOITEM). Its DATE and TIME fields are day numbers and time
// values in memory and calendar dates and times of day on disk.
#pragma once

#include "platform/store/FieldTypes.h"

#include <cstdint>

struct ToDoItems {
    static const store::RecordLayout<ToDoItems>& layout();
    static constexpr const char* KeyDateTimeDuePriority = "TOM:KeyDateTimeDuePriority";
    static constexpr const char* KeyCatDateTimeDuePriority = "TOM:KeyCatDateTimeDuePriority";

    std::int32_t DateAdded = 0; // DATE
    std::int32_t TimeAdded = 0; // TIME
    store::String<20> Category; // a ToDoCats DESCRIPTION
    std::int32_t DateDue = 0;   // DATE
    std::int32_t TimeDue = 0;   // TIME
    store::String<1> Priority;  // "H", "N" or "L"
    std::uint16_t PercentageComplete = 0;
    store::CString<255> RelatedFile;
    store::Memo<10000> Note;
};
