// A company group name offered by the contact form (file "ContactGrp", disk name CONTACTG).
#pragma once

#include "platform/store/FieldTypes.h"

struct ContactGrp {
    static const store::RecordLayout<ContactGrp>& layout();

    store::String<50> COMPANYGROUP;
};
