// The rich-text note of an alarm (file "ZozodRTF", disk name ALARMRTF).
#pragma once

#include "platform/store/FieldTypes.h"

#include <cstdint>

struct ZozodRTF {
    static const store::RecordLayout<ZozodRTF>& layout();
    static constexpr const char* KEYZozodNo = "ALR:KEYZozodNo";

    std::int32_t ZozodNo = 0;
    store::Memo<8000> MemoStr;
};
