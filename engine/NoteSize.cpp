#include "engine/NoteSize.h"

#include "data/Alarms.h"
#include "data/Dictionary.h"
#include "engine/ReadZozod.h"
#include "engine/TakenOccurrences.h"

bool KeepNoteSize(std::int32_t zozodNo, std::int32_t width, std::int32_t height) {
    const auto sized = [&](Alarms& alarm) {
        alarm.LastWindowHeight = height;
        alarm.LastWindowWidth = width;
    };
    // The note usually closes right after its alarm fired, while its move may still wait for the file.
    if (ChangeHeldMove(zozodNo, sized))
        return true;
    if (!ReadZozod(zozodNo))
        return false;
    Alarms& alarm = Access<Alarms>().record();
    if (alarm.LastWindowHeight == height && alarm.LastWindowWidth == width)
        return true;
    sized(alarm);
    return Access<Alarms>().change() == store::Status::Ok;
}
