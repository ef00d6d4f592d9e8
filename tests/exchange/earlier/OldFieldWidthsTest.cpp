// The imports of earlier versions copy each text into the current field of the same name, unchecked: that
// is sound only while every current field holds at least as many characters as the earlier one did.
#include "data/Alarms.h"
#include "data/Backup.h"
#include "data/FTPProfiles.h"
#include "data/PreviousVersionAlarms.h"
#include "data/PreviousVersionLogs.h"
#include "data/PreviousVersionSideFiles.h"
#include "data/ZozodLog.h"
#include "data/ZozodRTF.h"
#include "platform/store/RecordLayout.h"

#include <gtest/gtest.h>

namespace {

int characters(const store::FieldInfo& field) {
    return field.kind == store::FieldKind::CString ? field.width - 1 : field.width;
}

void expectWideEnough(const store::Layout& old, const store::Layout& current) {
    for (const store::FieldInfo& field : old.fields()) {
        if (!field.isText())
            continue;
        const int found = current.findField(current.prefix() + ":" + std::string(field.shortName()));
        if (found < 0)
            continue;
        EXPECT_GE(characters(current.fields()[static_cast<std::size_t>(found)]), characters(field))
            << current.label() << " " << field.name;
    }
}

TEST(OldFieldWidths, EveryCurrentTextFieldHoldsWhatItsEarlierFieldHeld) {
    expectWideEnough(v2Alarms::layout(), Alarms::layout());
    expectWideEnough(v3Alarms::layout(), Alarms::layout());
    expectWideEnough(v4Alarms::layout(), Alarms::layout());
    expectWideEnough(v2ZozodLog::layout(), ZozodLog::layout());
    expectWideEnough(V3ZozodLog::layout(), ZozodLog::layout());
    expectWideEnough(V4ZozodLog::layout(), ZozodLog::layout());
    expectWideEnough(v3ZozodRTF::layout(), ZozodRTF::layout());
    expectWideEnough(v4ZozodRTF::layout(), ZozodRTF::layout());
    expectWideEnough(v4Backup::layout(), Backup::layout());
    expectWideEnough(v4FTPProfiles::layout(), FTPProfiles::layout());
}

} // namespace
