// An FTP server that FTP alarms name by its code (file "FTPProfiles", disk name FTPPROFI).
#pragma once

#include "platform/store/FieldTypes.h"

#include <cstdint>

struct FTPProfiles {
    static const store::RecordLayout<FTPProfiles>& layout();
    static constexpr const char* KEYProfileCode = "PRO:KEYProfileCode";
    static constexpr const char* KEYDescProfileCode = "PRO:KEYDescProfileCode";

    std::uint16_t ProfileCode = 0; // never 0
    store::String<20> Desc;
    store::String<50> Hostname;
    std::uint16_t Port = 0;
    store::String<50> Username;
    store::Secret<50> Password; // 50 characters as typed; the stored encrypted form is longer and never cut
    store::String<100> DefaultFolder;
    std::uint8_t fgPassive = 0;
};
