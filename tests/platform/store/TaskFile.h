// A small file for the store's tests: numbered tasks with a title, a due date and a priority of 1 to 5, in
// the order of their titles (case-blind) or the latest due first.
#pragma once

#include "platform/store/FileManager.h"

struct Task {
    std::int32_t Number = 0;
    store::String<30> Title;
    std::int32_t Due = 0; // a day number, 0 for none
    std::int32_t Priority = 0;
};

inline const store::RecordLayout<Task>& taskLayout() {
    static const auto layout = [] {
        store::RecordLayout<Task> l("Tasks", "TSK", "TASKS", 1);
        l.field("TSK:Number", &Task::Number)
            .field("TSK:Title", &Task::Title)
            .field("TSK:Due", &Task::Due, store::FieldKind::Date)
            .field("TSK:Priority", &Task::Priority);
        l.addKey("TSK:KeyNumber", {"TSK:Number"}, true, false);
        l.addKey("TSK:KeyTitle", {"TSK:Title"}, false, true);
        l.addKey("TSK:KeyDue", {"-TSK:Due", "TSK:Number"}, true, false);
        l.check(store::rangeCheck("TSK:Priority", &Task::Priority, 1, 5, "1 .. 5"));
        return l;
    }();
    return layout;
}

// Where a field's value is among a record's values by column.
inline std::size_t taskColumn(const char* field) {
    return static_cast<std::size_t>(taskLayout().fields()[taskLayout().findField(field)].firstColumn);
}
