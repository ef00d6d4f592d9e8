/*
 * Builds the record layouts of the three test files. Each layout sits in a function-local static
 * filled by a lambda, so it is built once, on the first call, and shared by reference from then
 * on. Fields are tied to struct members under prefixed labels, and the keys and checks name their
 * fields by those same labels.
 */
#include "tests/platform/framework/TestFiles.h"

#include "platform/store/RecordLayout.h"


using store::FieldKind;

const store::RecordLayout<Entry>& Entry::layout() {
    static const auto layout = [] {
        store::RecordLayout<Entry> l("Entry", "ENT", "ENTRIES", 0);
        l.field("ENT:Number", &Entry::Number)
            .field("ENT:Day", &Entry::Day, FieldKind::Date)
            .field("ENT:Time", &Entry::Time, FieldKind::Time)
            .field("ENT:Desc", &Entry::Desc);
        // A minus in front of a label sorts that part descending: the latest day comes first and,
        // within one day, the latest time.
        l.addKey(KeyNewestFirst, {"-ENT:Day", "-ENT:Time"}, false, true);
        l.addKey(KeyNumberNewestFirst, {"ENT:Number", "-ENT:Day", "-ENT:Time"}, false, true);
        return l;
    }();
    return layout;
}

const store::RecordLayout<Task>& Task::layout() {
    static const auto layout = [] {
        store::RecordLayout<Task> l("Task", "TSK", "TASKS", 0);
        l.field("TSK:DateDue", &Task::DateDue, FieldKind::Date)
            .field("TSK:Priority", &Task::Priority)
            .field("TSK:PercentageComplete", &Task::PercentageComplete);
        l.addKey(KeyDue, {"TSK:DateDue", "TSK:Priority"}, false, true);
        // The test is on the one-letter value, not on the words in the list text, so a Priority
        // that was never set fails.
        l.check({"TSK:Priority", store::CheckKind::List, "'High','Normal','Low'",
                 [](const Task& task) { return task.Priority == "H" || task.Priority == "N" || task.Priority == "L"; }});
        l.check(store::rangeCheck("TSK:PercentageComplete", &Task::PercentageComplete, 0, 100, "0 .. 100"));
        // This primes the due date only; Priority still has to be given one of its three letters.
        l.priming([](Task& task) { task.DateDue = 45000; });
        return l;
    }();
    return layout;
}

const store::RecordLayout<NumberedNote>& NumberedNote::layout() {
    static const auto layout = [] {
        store::RecordLayout<NumberedNote> l("NumberedNote", "NUM", "NUMBERED", 0);
        l.field("NUM:Number", &NumberedNote::Number).field("NUM:Note", &NumberedNote::Note);
        l.addKey(KeyNumber, {"NUM:Number"}, true, true, 1);
        return l;
    }();
    return layout;
}
