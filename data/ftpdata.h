// FTP source lines of an alarm (file "ftpdata", disk name FTPDATA); only its export reads it.
#pragma once

#include "platform/store/FieldTypes.h"

#include <cstdint>

struct ftpdata {
    static const store::RecordLayout<ftpdata>& layout();
    static constexpr const char* KEYZozodSourceType = "FTP:KEYZozodSourceType";

    std::int32_t ZozodNo = 0;
    store::String<255> FtpSource;
    store::Decimal<3, 0> FgType = 0; // 0 = include, 1 = exclude
};
