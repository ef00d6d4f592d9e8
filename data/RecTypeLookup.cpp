#include "data/RecTypeLookup.h"

#include "data/Dictionary.h"
#include "data/RecTypes.h"

#include <limits>

bool recTypeExists(long code) {
    if (code < 0 || code > std::numeric_limits<std::uint16_t>::max())
        return false;
    auto& recTypes = Access<RecTypes>();
    const RecTypes saved = recTypes.record();
    recTypes.record().RECTYPECODE = static_cast<std::uint16_t>(code);
    const bool found = recTypes.fetch(RecTypes::KeyRecType) == store::Status::Ok;
    recTypes.record() = saved;
    return found;
}
