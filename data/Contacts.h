// One contact (file "Contacts", disk name CONTACTS); a company and name pair exists at most once.
#pragma once

#include "platform/store/FieldTypes.h"

#include <cstdint>

struct Contacts {
    static const store::RecordLayout<Contacts>& layout();
    static constexpr const char* KEYCompName = "CON:KEYCompName";
    static constexpr const char* KEYName = "CON:KEYName";
    static constexpr const char* KEYEmail = "CON:KEYEmail";

    store::String<50> Company;
    store::String<60> Name;
    store::CString<100> EmailAddress;
    store::String<20> Phone;
    store::String<20> Fax;
    store::String<20> Mobile;
    store::String<20> WorkPhone;
    store::String<60> AddressLine1;
    store::String<60> AddressLine2;
    store::String<60> City;
    store::String<60> State;
    store::String<20> ZipCode;
    store::String<60> Country;
    std::uint16_t BirthMonth = 0; // 0 to 12
    std::uint16_t BirthDay = 0;   // 0 to 31
};
