/*
 * Describes the alarm list to the browse and query code: its columns, their headings and display
 * pictures, and the fields a query may use. The column names are taken from the columns
 * themselves, so the two cannot drift apart. The query side consists of two separate lists, one of
 * names with pictures and one of functions that read the values, and these must be kept in the
 * same order by hand.
 */
#include "ui/alarms/AlarmListColumns.h"

#include "engine/DescriptionTexts.h"

#include <utility>

namespace {

// Every column but the next date has a right border and can be resized.
rt::Column column(std::string heading, int width, rt::Align align, int indent, rt::Align headingAlign,
                  int headingIndent = 0) {
    return {.heading = std::move(heading),
            .width = width,
            .align = align,
            .indent = indent,
            .headingAlign = headingAlign,
            .headingIndent = headingIndent};
}

// Makes a function that reads one field from whatever alarm it is given. It holds the pointer to
// the member and not an alarm, so it can be used for every row; the field's type is deduced, which
// picks the matching FieldTraits conversion.
template <class T> std::function<store::Value(const Alarms&)> valueOf(T Alarms::*member) {
    return [member](const Alarms& alarm) { return store::detail::FieldTraits<T>::get(alarm.*member); };
}

} // namespace

// The order here is the order of the columns and also of alarmListColumnNames, so moving an entry
// changes both. The vector is built anew on each call, so a caller may change its copy.
std::vector<fw::BrowseColumn<Alarms>> alarmListColumns() {
    using rt::Align;
    rt::Column next = column("Next Zozod", 48, Align::Right, 3, Align::Left);
    // Set after column() has built the entry, because the helper has no arguments for resizing and
    // border.
    next.resizable = false;
    next.rightBorder = false;
    // Its declared width is of a narrower font than the desktop's: "Open Web Page" would be cut.
    rt::Column action = column("Action", 53, Align::Left, 3, Align::Centre);
    // Hands over the action descriptions that can appear, since the declared width of 53 is too
    // small for the longer ones.
    action.fixedTexts = EveryActionDescription();
    return {
        fw::browseColumn("ALM:ActionDesc", &Alarms::ActionDesc, "@s50", std::move(action)),
        fw::browseColumn("ALM:NextZozodDate", &Alarms::NextZozodDate, "@D17B", next),
        fw::browseColumn("ALM:FromDate", &Alarms::FromDate, "@D17B",
                         column("Valid From", 52, Align::Right, 4, Align::Centre, 2)),
        fw::browseColumn("ALM:ToDate", &Alarms::ToDate, "@D17B",
                         column("Valid To", 48, Align::Right, 3, Align::Centre, 2)),
        fw::browseColumn("ALM:RecurrenceDesc", &Alarms::RecurrenceDesc, "@s60",
                         column("Recurrence", 80, Align::Left, 2, Align::Centre)),
        fw::browseColumn("ALM:Note", &Alarms::Note, "@s255", column("Note", 100, Align::Left, 2, Align::Left)),
        fw::browseColumn("ALM:Parameters", &Alarms::Parameters, "@s255",
                         column("Program", 100, Align::Left, 2, Align::Left)),
        fw::browseColumn("ALM:CommandLine", &Alarms::CommandLine, "@s255",
                         column("Command Line", 100, Align::Left, 2, Align::Left)),
        fw::browseColumn("ALM:WorkDirectory", &Alarms::WorkDirectory, "@s255",
                         column("Work Directory", 100, Align::Left, 2, Align::Left)),
        fw::browseColumn("ALM:SoundFile", &Alarms::SoundFile, "@s199",
                         column("Sound File", 100, Align::Left, 2, Align::Left)),
    };
}

// The time is described apart from the other columns and without a heading or width, so it does
// not appear in alarmListColumnNames.
fw::BrowseColumn<Alarms> alarmListTimeBelow() {
    return fw::browseColumn("ALM:AtTime", &Alarms::AtTime, "@T7", {});
}

// Returns the visible headings and not the field names: the Parameters field is listed as Program,
// and NextZozodDate as Next Zozod.
std::vector<std::string> alarmListColumnNames() {
    std::vector<std::string> names;
    for (const auto& column : alarmListColumns())
        names.push_back(column.column.heading);
    return names;
}

// Entry n here belongs to entry n of alarmQueryValues, which carries no names to match by. A field
// added, removed or moved in one list needs the same change in the other, or queries would compare
// against the wrong field without any compile error.
std::vector<fw::QueryField> alarmQueryFields() {
    return {{"Action", "@n3"},
            {"ZozodNo", "@n14"},
            {"FromDate", "@D17"},
            {"ToDate", "@D17"},
            {"FromTime", "@t3"},
            {"ToTime", "@t3"},
            {"NextZozodDate", "@D17"},
            {"AtTime", "@t3"},
            {"RecurType", "@n2"},
            {"RecurValue", "@n-7"},
            {"Note", "@s100"},
            {"Parameters", "@s255"},
            {"WorkDirectory", "@s255"},
            {"RecurseSubDirectories", "@n3"},
            {"FgDone", "@n3"},
            {"SoundFile", "@s199"},
            {"FgPlaySound", "@n3"},
            {"SkipMissedAlarms", "@n3"},
            {"FgConditional", "@n3"},
            {"WatchFile", "@s100"},
            {"WatchFileCondition", "@s30"},
            {"WatchFileEnteredSize", "@n20"},
            {"FgRunMinimised", "@n3"},
            {"CommandLine", "@s255"},
            {"AutoSnooze", "@n-14"},
            {"AutoSnoozePeriod", "@n-14"},
            {"RepeatSound", "@n3"},
            {"BackupType", "@s20"}};
}

// Holds 28 readers for the 28 fields of alarmQueryFields: the ninth, RecurType, reads the value
// for the ninth name there. The functions have one common type although the fields differ, because
// valueOf turns each into a store::Value.
std::vector<std::function<store::Value(const Alarms&)>> alarmQueryValues() {
    return {valueOf(&Alarms::Action),
            valueOf(&Alarms::ZozodNo),
            valueOf(&Alarms::FromDate),
            valueOf(&Alarms::ToDate),
            valueOf(&Alarms::FromTime),
            valueOf(&Alarms::ToTime),
            valueOf(&Alarms::NextZozodDate),
            valueOf(&Alarms::AtTime),
            valueOf(&Alarms::RecurType),
            valueOf(&Alarms::RecurValue),
            valueOf(&Alarms::Note),
            valueOf(&Alarms::Parameters),
            valueOf(&Alarms::WorkDirectory),
            valueOf(&Alarms::RecurseSubDirectories),
            valueOf(&Alarms::FgDone),
            valueOf(&Alarms::SoundFile),
            valueOf(&Alarms::FgPlaySound),
            valueOf(&Alarms::SkipMissedAlarms),
            valueOf(&Alarms::FgConditional),
            valueOf(&Alarms::WatchFile),
            valueOf(&Alarms::WatchFileCondition),
            valueOf(&Alarms::WatchFileEnteredSize),
            valueOf(&Alarms::FgRunMinimised),
            valueOf(&Alarms::CommandLine),
            valueOf(&Alarms::AutoSnooze),
            valueOf(&Alarms::AutoSnoozePeriod),
            valueOf(&Alarms::RepeatSound),
            valueOf(&Alarms::BackupType)};
}
