/*
 * Tests one item against the status filter first, then the category, with trailing blanks cut from
 * filters and stored category alike, so padding never decides a match.
 */
#include "ui/lists/ToDoQuickFilters.h"

namespace {

constexpr std::uint16_t kDone = 100;

std::string_view withoutTrailingBlanks(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

bool statusPasses(std::uint16_t percentage, std::string_view status) {
    if (status == "Outstanding")
        return percentage != kDone;
    if (status == "New Jobs")
        return percentage == 0;
    // 0 counts as both Outstanding and New Jobs, 50 as Outstanding and In Progress, 100 as
    // Completed only.
    if (status == "In Progress")
        return percentage >= 1 && percentage < kDone;
    if (status == "Completed")
        return percentage == kDone;
    return true;
}

} // namespace

bool ToDoQuickFilterPasses(const ToDoItems& item, std::string_view filterComplete,
                           std::string_view filterCat) {
    if (!statusPasses(item.PercentageComplete, withoutTrailingBlanks(filterComplete)))
        return false;
    const std::string_view category = withoutTrailingBlanks(filterCat);
    // The comparison is case-sensitive, and leading blanks count.
    return category.empty() || category == kAllCategories ||
           withoutTrailingBlanks(item.Category.str()) == category;
}
