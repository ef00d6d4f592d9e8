#include "platform/framework/HeldRows.h"

#include "platform/core/CaseFolding.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace fw {
namespace {

std::string_view withoutTrailingBlanks(const std::string& text) {
    std::string_view view = text;
    while (!view.empty() && view.back() == ' ')
        view.remove_suffix(1);
    return view;
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

int sign(auto difference) {
    return difference < 0 ? -1 : difference > 0 ? 1 : 0;
}

} // namespace

int compareListTexts(const std::string& a, const std::string& b) {
    const std::string_view left = withoutTrailingBlanks(a);
    const std::string_view right = withoutTrailingBlanks(b);
    if (isAscii(left) && isAscii(right)) {
        // The common case without the cost of folding whole texts.
        const std::size_t common = std::min(left.size(), right.size());
        for (std::size_t i = 0; i < common; ++i) {
            const int l = std::toupper(static_cast<unsigned char>(left[i]));
            const int r = std::toupper(static_cast<unsigned char>(right[i]));
            if (l != r)
                return l < r ? -1 : 1;
        }
        return sign(static_cast<long>(left.size()) - static_cast<long>(right.size()));
    }
    return sign(core::upperCase(left).compare(core::upperCase(right)));
}

HeldRows::HeldRows(std::vector<int> belowOf) : belowOf_(std::move(belowOf)) {}

void HeldRows::assign(std::vector<HeldRow> rows) {
    rows_ = std::move(rows);
    byPosition_.clear();
    byPosition_.reserve(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i)
        byPosition_.emplace(rows_[i].position, i);
    applySort();
}

void HeldRows::sortBy(ColumnSort sort) {
    sort_ = std::move(sort);
    applySort();
}

void HeldRows::applySort() {
    order_.resize(rows_.size());
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    ColumnSort usable;
    for (const int column : sort_)
        if (column != 0 && !rows_.empty() && static_cast<std::size_t>(std::abs(column)) <= rows_.front().values.size())
            usable.push_back(column);
    if (!usable.empty()) {
        std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
            for (const int column : usable) {
                const int compared = compareColumn(rows_[a], rows_[b], std::abs(column));
                if (compared != 0)
                    return column > 0 ? compared < 0 : compared > 0;
            }
            return false;
        });
    }
    rank_.resize(rows_.size());
    for (std::size_t i = 0; i < order_.size(); ++i)
        rank_[order_[i]] = i;
}

std::optional<std::size_t> HeldRows::indexOf(std::int64_t position) const {
    const auto found = byPosition_.find(position);
    if (found == byPosition_.end())
        return std::nullopt;
    return rank_[found->second];
}

int HeldRows::compareColumn(const HeldRow& a, const HeldRow& b, int column) const {
    const std::size_t index = static_cast<std::size_t>(column - 1);
    if (index >= a.values.size() || index >= b.values.size())
        return 0;
    const int compared = compareValues(a.values[index], b.values[index]);
    if (compared != 0 || index >= belowOf_.size() || belowOf_[index] < 0)
        return compared;
    const std::size_t below = static_cast<std::size_t>(belowOf_[index]);
    return below < a.values.size() && below < b.values.size() ? compareValues(a.values[below], b.values[below])
                                                               : 0;
}

int HeldRows::compareValues(const store::Value& a, const store::Value& b) const {
    if (const auto* left = std::get_if<std::string>(&a)) {
        if (const auto* right = std::get_if<std::string>(&b))
            return compareListTexts(*left, *right);
        return 1; // texts after numbers
    }
    if (std::holds_alternative<std::string>(b))
        return -1;
    const double left = std::holds_alternative<double>(a) ? std::get<double>(a) : double(std::get<std::int64_t>(a));
    const double right = std::holds_alternative<double>(b) ? std::get<double>(b) : double(std::get<std::int64_t>(b));
    return sign(left - right);
}

} // namespace fw
