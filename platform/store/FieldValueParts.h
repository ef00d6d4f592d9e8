// What receives a read of field values made in parts: several connections read ranges of positions at the
// same time, each on a thread of its own, so a receiver takes records from several threads at once.
#pragma once

#include "platform/store/Row.h"

#include <cstdint>
#include <vector>

namespace store {

class FieldValueParts {
public:
    virtual ~FieldValueParts() = default;
    // Before the parts are read, and again each time they are read again: what was taken before is to be
    // forgotten. Parts are numbered from 0 to `parts` - 1.
    virtual void start(int parts) = 0;
    // One record of a part, on that part's thread: parts call at the same time, each in position order
    // (a read of one part takes its records in the read's order, on the calling thread). `values` are by
    // column, as FileManagerBase::readFieldValues gives them.
    virtual void take(int part, std::int64_t position, const std::vector<Value>& values) = 0;
};

} // namespace store
