// The to-do list's two quick filters: the status (by percentage complete) and the category.
#pragma once

#include "data/ToDoItems.h"

#include <string>
#include <string_view>
#include <vector>

// The status filter's entries; each entry's value is its text. The category filter's first entry.
inline constexpr const char* kStatusFilters[] = {"All", "Outstanding", "New Jobs", "In Progress",
                                                 "Completed"};
inline constexpr const char* kAllCategories = ".All";

// True when the item shows under the status and category chosen ("All", empty or an unknown status, and an
// empty or ".All" category, let every item through).
bool ToDoQuickFilterPasses(const ToDoItems& item, std::string_view filterComplete,
                           std::string_view filterCat);
