// The web page of an alarm whose action opens one (file "ZozodWeb", disk name ALARMWEB); at most one per
// alarm.
#pragma once

#include "platform/store/FieldTypes.h"

#include <cstdint>

struct ZozodWeb {
    static const store::RecordLayout<ZozodWeb>& layout();
    static constexpr const char* KEYZozodNo = "ALW:KEYZozodNo";

    std::int32_t ALARMNO = 0;
    store::CString<1000> WEBPAGEADDRESS;
};
