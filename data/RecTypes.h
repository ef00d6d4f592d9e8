// The recurrence types (file "RecTypes", disk name RECTYPES), rewritten at every start.
#pragma once

#include "platform/store/FieldTypes.h"

#include <cstdint>

struct RecTypes {
    static const store::RecordLayout<RecTypes>& layout();
    static constexpr const char* KeyRecType = "REC:KeyRecType";

    std::uint16_t RECTYPECODE = 0; // 0 to 15
    store::String<50> RECDESC;
};
