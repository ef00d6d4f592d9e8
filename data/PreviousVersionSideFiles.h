// The rich-text notes, backup lines and FTP profiles of the earlier versions 3.0 and 4.0, read only by the
// imports.
#pragma once

#include "platform/store/FieldTypes.h"

#include <cstdint>

// One rich-text note of a version 3.0 alarm. ZozodNo is the number of the alarm it belongs to and
// not a number of its own.
struct v3ZozodRTF {
    static const store::RecordLayout<v3ZozodRTF>& layout();
    static constexpr const char* KEYZozodNo = "v3ALR:KEYZozodNo";

    std::int32_t ZozodNo = 0;
    store::Memo<2000> MemoStr;
};

// Like v3ZozodRTF, but with room for 8000 characters. A version 3.0 note fits in here, while a
// text from here can be four times too long for the other.
struct v4ZozodRTF {
    static const store::RecordLayout<v4ZozodRTF>& layout();
    static constexpr const char* KEYZozodNo = "v4ALR:KEYZozodNo";

    std::int32_t ZozodNo = 0;
    store::Memo<8000> MemoStr;
};

// One source of a version 4.0 alarm's backup; several rows may share a ZozodNo and are told apart
// by FgType and BackupSource.
struct v4Backup {
    static const store::RecordLayout<v4Backup>& layout();
    static constexpr const char* KEYZozodNoSource = "v4BAC:KEYZozodNoSource";

    std::int32_t ZozodNo = 0;
    store::String<255> BackupSource;
    store::Decimal<3, 0> FgType = 0;
};

struct v4FTPProfiles {
    static const store::RecordLayout<v4FTPProfiles>& layout();
    static constexpr const char* KEYProfileCode = "v4PRO:KEYProfileCode";
    static constexpr const char* KEYDescProfileCode = "v4PRO:KEYDescProfileCode";

    std::uint16_t ProfileCode = 0;
    store::String<20> Desc;
    store::String<50> Hostname;
    std::uint16_t Port = 0;
    store::String<50> Username;
    store::Secret<50> Password; // as the earlier version stored it
    store::String<100> DefaultFolder;
};
