// Takes a read of field values made in parts into held rows: each part on its own thread, into rows of its
// own, with a record of its own for the filters, which therefore must keep no state they change. What
// finish() gives is combined with the read's order by HeldRows::assign.
#pragma once

#include "platform/framework/HeldRowsPart.h"
#include "platform/store/FieldValueParts.h"
#include "platform/store/RecordLayout.h"

#include <functional>
#include <span>
#include <vector>

namespace fw {

// Where a held row's values are among the values a read gives, and which fields a record for the filters
// takes.
struct HeldPlacement {
    std::vector<std::size_t> stored; // the identity's, then each held value's
    std::vector<int> recordFields;
};

// Gives back to the system what the threads of a read in parts freed as they ended (their connections and
// the values each record was read into): the allocator keeps it for threads that are gone, and a program
// idling with a large list open would hold it for nothing.
void returnMemoryOfEndedReads();

template <class Rec> class HeldRowsReader final : public store::FieldValueParts {
public:
    // `accepts` empty: every record is held. `expectedRows`: about how many the whole read holds.
    HeldRowsReader(const store::RecordLayout<Rec>& layout, const HeldPlacement& placement,
                   std::function<bool(const Rec&)> accepts, std::size_t expectedRows)
        : layout_(layout), placement_(placement), accepts_(std::move(accepts)), expectedRows_(expectedRows) {}

    void start(int parts) override {
        parts_.clear();
        parts_.reserve(static_cast<std::size_t>(parts));
        for (int part = 0; part < parts; ++part)
            parts_.emplace_back(placement_.stored.size() - 1,
                                expectedRows_ / static_cast<std::size_t>(parts));
    }

    void take(int part, std::int64_t position, const std::vector<store::Value>& values) override {
        Part& into = parts_[static_cast<std::size_t>(part)];
        if (accepts_) {
            layout_.fromValues(values, placement_.recordFields, into.record);
            if (!accepts_(into.record))
                return;
        }
        into.rows.add(position, store::asInteger(values[placement_.stored.front()]), values,
                      std::span(placement_.stored).subspan(1));
    }

    std::vector<HeldRowsPart> finish() && {
        std::vector<HeldRowsPart> rows;
        rows.reserve(parts_.size());
        for (Part& part : parts_)
            rows.push_back(std::move(part.rows).finish());
        return rows;
    }

private:
    // Apart from its neighbours' by a cache line, as parts fill theirs at the same time.
    struct alignas(64) Part {
        Part(std::size_t width, std::size_t expectedRows) : rows(width, expectedRows) {}
        HeldRowsBuilder rows;
        Rec record{};
    };

    const store::RecordLayout<Rec>& layout_;
    const HeldPlacement& placement_;
    std::function<bool(const Rec&)> accepts_;
    std::size_t expectedRows_;
    std::vector<Part> parts_;
};

} // namespace fw
