// An include or exclude source line of a backup alarm (file "Backup", disk name BACKUP).
#pragma once

#include "platform/store/FieldTypes.h"

#include <cstdint>

struct Backup {
    static const store::RecordLayout<Backup>& layout();
    static constexpr const char* KEYZozodNoSource = "BAC:KEYZozodNoSource";
    static constexpr const char* KEYZozodNoSourceType = "BAC:KEYZozodNoSourceType";

    std::int32_t ZozodNo = 0;
    store::String<255> BackupSource;
    store::Decimal<3, 0> FgType = 0; // 0 = include, 1 = exclude
};
