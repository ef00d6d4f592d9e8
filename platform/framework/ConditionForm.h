// The small form in which the user writes one condition of a condition-list filter: the column, the
// operator, the value and the word that joins it to the next condition. Runs on the caller's thread.
#pragma once

#include "platform/framework/QueryConditions.h"

#include <vector>

namespace fw {

enum class ConditionEdit { Cancelled, Saved, Removed };

// `condition` is shown and, when the user saves, changed in place. `removable`: the condition is one of
// the list's, so the form offers to remove it.
ConditionEdit editCondition(const std::vector<FilterColumn>& columns, QueryCondition& condition,
                            bool removable);

} // namespace fw
