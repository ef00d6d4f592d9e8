#include "ui/main/RewriteRecTypes.h"

#include "data/Dictionary.h"
#include "data/RecTypes.h"
#include "engine/RecurrenceTypes.h"

void RewriteRecTypes() {
    auto& recTypes = Access<RecTypes>();
    for (std::uint16_t code = 0; code < kRecurrenceTypeTexts.size(); ++code) {
        recTypes.record() = RecTypes{};
        recTypes.record().RECTYPECODE = code;
        const bool found = recTypes.fetch(RecTypes::KeyRecType) == store::Status::Ok;
        if (!found) {
            recTypes.record() = RecTypes{};
            recTypes.record().RECTYPECODE = code;
        }
        recTypes.record().RECDESC = std::string(kRecurrenceTypeTexts[code]);
        // A failure is shown by the file manager; the next start tries again.
        (void)(found ? recTypes.change() : recTypes.insert());
    }
}
