/*
 * Leaves the rows where they lie in their parts and expresses each order as a vector of indexes.
 * assign joins the parts into read_, which follows the order given, and byPosition_, which follows
 * file positions; applySort then derives order_ and its inverse rank_. A lookup by position goes
 * through byPosition_ to a read index and from there through rank_ to the current index. A new
 * sort therefore rewrites only order_ and rank_, while assign rebuilds them all.
 */
#include "platform/framework/HeldRows.h"

#include "platform/core/CaseFolding.h"
#include "platform/store/FieldTypes.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numeric>

namespace fw {
namespace {

constexpr std::uint32_t kNotRead = std::numeric_limits<std::uint32_t>::max();

int sign(auto difference) {
    return difference < 0 ? -1 : difference > 0 ? 1 : 0;
}

double asNumber(const HeldValue& value) {
    return std::holds_alternative<double>(value) ? std::get<double>(value)
                                                 : static_cast<double>(std::get<std::int64_t>(value));
}

// Two numbers of different kinds meet as doubles, so the integer 2 and the real 2.0 tie.
int compareHeldValues(const HeldValue& a, const HeldValue& b) {
    if (const auto* left = std::get_if<std::string_view>(&a)) {
        if (const auto* right = std::get_if<std::string_view>(&b))
            return compareListTexts(*left, *right);
        return 1; // texts after numbers
    }
    if (std::holds_alternative<std::string_view>(b))
        return -1;
    return sign(asNumber(a) - asNumber(b));
}

// Where a position is among positions in ascending order: by a table when they lie close together, as a
// file's mostly do, else by a binary search.
class PositionIndex {
public:
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

    explicit PositionIndex(const std::vector<std::int64_t>& sorted) : sorted_(sorted) {
        if (sorted.empty())
            return;
        first_ = sorted.front();
        // Subtracted as unsigned numbers, since the distance between a very low and a very high
        // position may not fit a signed one.
        const std::uint64_t span =
            static_cast<std::uint64_t>(sorted.back()) - static_cast<std::uint64_t>(first_);
        // Keeps the table at no more than two slots a row. Positions 10, 11, 13 span 3, below 6,
        // and get 4 slots, the one for 12 staying kNotRead. Positions 10 and 20 span 10, not below
        // 4, so the table stays empty and find searches instead.
        if (span >= 2 * sorted.size())
            return;
        table_.assign(static_cast<std::size_t>(span) + 1, kNotRead);
        for (std::size_t i = 0; i < sorted.size(); ++i)
            table_[offset(sorted[i])] = static_cast<std::uint32_t>(i);
    }

    std::size_t find(std::int64_t position) const {
        if (!table_.empty()) {
            if (position < first_ || offset(position) >= table_.size() ||
                table_[offset(position)] == kNotRead)
                return kNone;
            return table_[offset(position)];
        }
        const auto found = std::lower_bound(sorted_.begin(), sorted_.end(), position);
        return found == sorted_.end() || *found != position
                   ? kNone
                   : static_cast<std::size_t>(found - sorted_.begin());
    }

private:
    std::size_t offset(std::int64_t position) const {
        return static_cast<std::size_t>(static_cast<std::uint64_t>(position) -
                                        static_cast<std::uint64_t>(first_));
    }

    // Only referred to, so the vector must outlive the index and stay unchanged.
    const std::vector<std::int64_t>& sorted_;
    std::int64_t first_ = 0;
    std::vector<std::uint32_t> table_; // by position from the first: its index, or kNotRead
};

} // namespace

int compareListTexts(std::string_view a, std::string_view b) {
    const std::string_view left = store::withoutTrailingBlanks(a);
    const std::string_view right = store::withoutTrailingBlanks(b);
    if (core::isAscii(left) && core::isAscii(right)) {
        // The common case without the cost of folding whole texts.
        const std::size_t common = std::min(left.size(), right.size());
        for (std::size_t i = 0; i < common; ++i) {
            const auto l = static_cast<unsigned char>(core::asciiUpper(left[i]));
            const auto r = static_cast<unsigned char>(core::asciiUpper(right[i]));
            if (l != r)
                return l < r ? -1 : 1;
        }
        // Alike up to the end of the shorter text, the shorter one comes first: "Ann" before
        // "Anna".
        return sign(static_cast<long>(left.size()) - static_cast<long>(right.size()));
    }
    // One text outside ASCII is enough to send both through the full folding.
    return sign(core::upperCase(left).compare(core::upperCase(right)));
}

HeldRows::HeldRows(std::vector<int> belowOf) : belowOf_(std::move(belowOf)) {}

void HeldRows::assign(std::vector<HeldRowsPart> parts, const std::vector<std::int64_t>& order) {
    parts_ = std::move(parts);
    const std::vector<Place> held = placesByPosition();
    std::vector<std::int64_t> positions(held.size());
    std::transform(held.begin(), held.end(), positions.begin(),
                   [this](Place place) { return positionOf(place); });
    const PositionIndex index(positions);
    std::vector<std::uint32_t> readAs(held.size(), kNotRead); // per place held: its index in read_
    read_.clear();
    read_.reserve(held.size());
    for (const std::int64_t position : order) {
        const std::size_t found = index.find(position);
        // A position given twice keeps the index of its first occurrence, so no row is held twice.
        if (found == PositionIndex::kNone || readAs[found] != kNotRead)
            continue;
        readAs[found] = static_cast<std::uint32_t>(read_.size());
        read_.push_back(held[found]);
    }
    // readAs runs by position, so its set entries, copied in turn, are the read indexes by
    // position. Positions 5, 8, 9 with the order 9, 5 give readAs {1, kNotRead, 0} and byPosition_
    // {1, 0}.
    byPosition_.clear();
    byPosition_.reserve(read_.size());
    for (const std::uint32_t readIndex : readAs)
        if (readIndex != kNotRead)
            byPosition_.push_back(readIndex);
    applySort();
}

std::vector<HeldRows::Place> HeldRows::placesByPosition() const {
    std::vector<Place> held;
    // Where each part's rows begin in held, and last the end of all: parts of 3 and 2 rows give 0,
    // 3, 5.
    std::vector<std::size_t> runs{0};
    for (std::uint32_t part = 0; part < parts_.size(); ++part) {
        for (std::uint32_t row = 0; row < parts_[part].size(); ++row)
            held.push_back({part, row});
        runs.push_back(held.size());
    }
    // A part read in parts is in position order already; one read on its own is in the read's order.
    const auto byPosition = [this](Place a, Place b) { return positionOf(a) < positionOf(b); };
    for (std::size_t part = 0; part < parts_.size(); ++part)
        if (!std::is_sorted(held.begin() + runs[part], held.begin() + runs[part + 1], byPosition))
            std::sort(held.begin() + runs[part], held.begin() + runs[part + 1], byPosition);
    // Merges neighbouring runs, doubling their width each time. Of three parts, the first pass
    // joins 0 and 1, and the second joins that pair with 2. A run without a partner waits for a
    // later pass, and the min keeps the end of a short last pair inside runs.
    for (std::size_t width = 1; width < parts_.size(); width *= 2)
        for (std::size_t first = 0; first + width < parts_.size(); first += 2 * width)
            std::inplace_merge(held.begin() + runs[first], held.begin() + runs[first + width],
                               held.begin() + runs[std::min(first + 2 * width, parts_.size())], byPosition);
    return held;
}

void HeldRows::sortBy(ColumnSort sort) {
    sort_ = std::move(sort);
    applySort();
}

void HeldRows::applySort() {
    order_.resize(read_.size());
    std::iota(order_.begin(), order_.end(), std::uint32_t{0});
    ColumnSort usable;
    // sort_ keeps the whole request, so a column too high for these rows counts again once wider
    // ones are assigned. The check for no rows has to come before readRow(0).
    for (const int column : sort_)
        if (column != 0 && !read_.empty() && static_cast<std::size_t>(std::abs(column)) <= readRow(0).size())
            usable.push_back(column);
    if (!usable.empty()) {
        // order_ starts out in read order and the sort is stable, so ties stay in that order;
        // descending turns the comparison round, not the result, and so keeps it too.
        std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
            for (const int column : usable) {
                const int compared = compareColumn(readRow(a), readRow(b), std::abs(column));
                if (compared != 0)
                    return column > 0 ? compared < 0 : compared > 0;
            }
            return false;
        });
    }
    // The inverse of order_: {2, 0, 1} gives {1, 2, 0}, as read row 0 now stands at index 1.
    rank_.resize(read_.size());
    for (std::size_t i = 0; i < order_.size(); ++i)
        rank_[order_[i]] = static_cast<std::uint32_t>(i);
}

std::optional<std::size_t> HeldRows::indexOf(std::int64_t position) const {
    // Works because byPosition_ ascends by position: it finds the first row not before the one
    // sought, which may still be another row.
    const auto found = std::partition_point(byPosition_.begin(), byPosition_.end(), [&](std::uint32_t read) {
        return positionOf(read_[read]) < position;
    });
    if (found == byPosition_.end() || positionOf(read_[*found]) != position)
        return std::nullopt;
    return rank_[*found];
}

int HeldRows::compareColumn(HeldRow a, HeldRow b, int column) const {
    const std::size_t index = static_cast<std::size_t>(column - 1);
    if (index >= a.size() || index >= b.size())
        return 0;
    const int compared = compareHeldValues(a.value(index), b.value(index));
    // The value below is only a tie-breaker. belowOf_ counts values from 0, so a 3 in its first
    // entry settles ties in column 1 by the fourth value.
    if (compared != 0 || index >= belowOf_.size() || belowOf_[index] < 0)
        return compared;
    const std::size_t below = static_cast<std::size_t>(belowOf_[index]);
    return below < a.size() && below < b.size() ? compareHeldValues(a.value(below), b.value(below)) : 0;
}

} // namespace fw
