// Records as stored now, read through the calling thread's file objects.
#pragma once

#include "data/Dictionary.h"

#include <string_view>
#include <vector>

namespace testing_support {

// Every record of the file, in the key's order; none when the order cannot be set.
template <class Rec> std::vector<Rec> allStoredRecords(std::string_view key) {
    std::vector<Rec> stored;
    auto& file = Access<Rec>();
    if (file.setOrder(key) != store::Status::Ok)
        return stored;
    while (file.next() == store::Status::Ok)
        stored.push_back(file.record());
    return stored;
}

} // namespace testing_support
