// A to-do category (file "ToDoCats", disk name TODOCATS); names are unique regardless of letter case.
#pragma once

#include "platform/store/FieldTypes.h"

struct ToDoCats {
    static const store::RecordLayout<ToDoCats>& layout();
    static constexpr const char* KeyDesc = "TOD:KeyDesc";

    store::String<20> DESCRIPTION;
};
