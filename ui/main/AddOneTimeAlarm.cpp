/*
 * Stores the alarm first and its note second, because the note is tied to the alarm by number, and
 * announces the change only once both are in.
 */
#include "ui/main/AddOneTimeAlarm.h"

#include "data/Dictionary.h"
#include "data/ZozodRTF.h"
#include "platform/runtime/Event.h"
#include "settings/AlarmsChanged.h"
#include "settings/Globals.h"
#include "settings/UserEvents.h"

bool AddOneTimeAlarm(const Alarms& alarm, const std::optional<std::string>& richText) {
    auto& alarms = Access<Alarms>();
    alarms.record() = alarm;
    if (alarms.insert() != store::Status::Ok)
        return false;
    if (richText) {
        auto& notes = Access<ZozodRTF>();
        notes.record() = ZozodRTF{};
        // The number is taken from the record after the insert, not from the caller's alarm.
        notes.record().ZozodNo = alarms.record().ZozodNo;
        notes.record().MemoStr = *richText;
        // An alarm whose note cannot be stored is deleted again.
        if (notes.insert() != store::Status::Ok) {
            (void)alarms.deleteRecord();
            return false;
        }
    }
    TellAlarmsChanged();
    rt::post(UserEvent::AlarmsChangedEvent, 0, lockGlobals()->MainThread);
    return true;
}

std::string RichTextOf(std::int32_t zozodNo) {
    auto& notes = Access<ZozodRTF>();
    // Overwrites this thread's note record.
    notes.record() = ZozodRTF{};
    notes.record().ZozodNo = zozodNo;
    if (notes.fetch(ZozodRTF::KEYZozodNo) != store::Status::Ok)
        return {};
    return notes.record().MemoStr.str();
}
