/*
 * Clears the buffer before the keyed fetch and again when it fails, so no earlier alarm's fields
 * linger.
 */
#include "engine/ReadZozod.h"

#include "data/Alarms.h"
#include "data/Dictionary.h"

bool ReadZozod(std::int32_t zozodNo) {
    auto& alarms = Access<Alarms>();
    alarms.record() = Alarms{};
    alarms.record().ZozodNo = zozodNo;
    if (alarms.fetch(Alarms::KeyZozodNo) == store::Status::Ok)
        return true;
    alarms.record() = Alarms{};
    return false;
}
