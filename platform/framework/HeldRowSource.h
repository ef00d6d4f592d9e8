// Rows of a list loaded whole, read from memory in the held order. A row that has gone since it was shown
// (the list was read again without it) is found again by the index it had, which is where the rows after
// it now stand.
#pragma once

#include "platform/framework/HeldRows.h"
#include "platform/framework/RowSource.h"

#include <algorithm>
#include <functional>

namespace fw {

// What a held list's BrowseRow carries as its record: enough to read the record again, and to find the
// rows after it once it has gone.
struct HeldPlace {
    std::int64_t identity = 0;
    std::size_t index = 0;
};

class HeldRowSource final : public RowSource {
public:
    using Format = std::function<std::vector<rt::Cell>(HeldRow)>;

    HeldRowSource(const HeldRows& rows, Format format) : rows_(rows), format_(std::move(format)) {}

    void toStart() override { cursor_ = -1; }
    void toEnd() override { cursor_ = static_cast<long>(rows_.size()); }
    std::optional<BrowseRow> seek(const BrowseRow& anchor) override;
    std::optional<BrowseRow> next() override;
    std::optional<BrowseRow> previous() override;
    std::size_t count() override { return rows_.size(); }
    std::size_t indexOf(const BrowseRow& anchor) override;
    void toIndex(std::size_t index) override {
        cursor_ = static_cast<long>(std::min(index, rows_.size())) - 1;
    }

    BrowseRow rowAt(std::size_t index) const;

private:
    const HeldRows& rows_;
    Format format_;
    long cursor_ = -1; // the index last read
};

} // namespace fw
