#include "ui/main/RewriteRecTypes.h"

#include "data/Dictionary.h"
#include "data/RecTypes.h"
#include "engine/RecurrenceTypes.h"

void RewriteRecTypes() {
    auto& recTypes = Access<RecTypes>();
    // One commit for all sixteen rows, and none when they already read as they should: every start pays it.
    store::Transaction transaction = recTypes.transaction();
    for (std::uint16_t code = 0; code < kRecurrenceTypeTexts.size(); ++code) {
        const std::string text(kRecurrenceTypeTexts[code]);
        recTypes.record() = RecTypes{};
        recTypes.record().RECTYPECODE = code;
        const bool found = recTypes.fetch(RecTypes::KeyRecType) == store::Status::Ok;
        if (found && recTypes.record().RECDESC.str() == text)
            continue;
        if (!found) {
            recTypes.record() = RecTypes{};
            recTypes.record().RECTYPECODE = code;
        }
        recTypes.record().RECDESC = text;
        // A failure is shown by the file manager; the next start tries again.
        (void)(found ? recTypes.change() : recTypes.insert());
    }
    (void)transaction.commit();
}
