// A company group name offered by the contact form (file "ContactGrp", disk name CONTACTG).
#pragma once

#include "platform/store/FieldTypes.h"

struct ContactGrp {
    static const store::RecordLayout<ContactGrp>& layout();
    static constexpr const char* KEYCompany = "CON1:KEYCompany";

    store::String<50> COMPANYGROUP;
};
