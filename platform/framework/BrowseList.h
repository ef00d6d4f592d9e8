// A list of the records of one file, page by page, in the order of a key: the class every list window
// of the system carries.
//
//   fw::BrowseList<ToDoCats> browse(*this, Access<ToDoCats>(),
//       {fw::browseColumn("TOD:DESCRIPTION", &ToDoCats::DESCRIPTION, "@s20", {.heading = "Description"})});
//   browse.addSortOrder(ToDoCats::KeyDesc);          // one per tab
//   browse.setForm(UpdateToDoCats);
//   addItem(browse);                                  // in the window manager's constructor
//
// Cells show the column's field through its picture; texts lose their trailing blanks, numbers, dates
// and times their padding, as the list aligns them itself. A heading click sorts by a key whose leading
// components are the clicked columns (in either direction); the locator works on the first component of
// the order's key. Filters and ranges (see KeyOrderSource) narrow the rows; a change of either takes effect
// at the next refresh.
#pragma once

#include "platform/framework/BrowseListBase.h"
#include "platform/framework/KeyOrderSource.h"
#include "platform/framework/QueryConditions.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace fw {

template <class Rec> struct BrowseColumn {
    std::string field; // "TOD:DESCRIPTION"
    std::string picture;
    rt::Column column;
    std::function<store::Value(const Rec&)> value;
};

template <class Rec, class T>
BrowseColumn<Rec> browseColumn(std::string field, T Rec::*member, std::string picture, rt::Column column) {
    return {std::move(field), std::move(picture), std::move(column),
            [member](const Rec& record) { return store::detail::FieldTraits<T>::get(record.*member); }};
}

// The text a cell shows for a value through a picture.
std::string cellText(const core::Picture& picture, const store::Value& value);

// The columns as the list control declares them.
template <class Rec> std::vector<rt::Column> listColumns(const std::vector<BrowseColumn<Rec>>& columns) {
    std::vector<rt::Column> shown;
    for (const auto& column : columns)
        shown.push_back(column.column);
    return shown;
}

template <class Rec> class BrowseList final : public BrowseListBase {
public:
    using CellColours = std::function<void(const Rec&, std::vector<rt::Cell>&)>;

    BrowseList(WindowManager& owner, store::FileManager<Rec>& files, std::vector<BrowseColumn<Rec>> columns,
               BrowseControls controls = {})
        : BrowseListBase(owner, std::move(controls)), files_(files), columns_(std::move(columns)),
          source_(files, [this](const Rec& record) { return cells(record); }) {
        for (const auto& column : columns_)
            pictures_.emplace_back(column.picture);
    }

    void setFilter(const std::string& name, typename KeyOrderSource<Rec>::Filter accepts) {
        source_.setFilter(name, std::move(accepts));
    }
    // A filter over the record's column values (store::Layout::toValues), as a condition-list filter builds
    // it; an empty test removes the filter of that name.
    void setColumnFilter(const std::string& name, RecordTest test) {
        if (!test) {
            source_.setFilter(name, {});
            return;
        }
        source_.setFilter(name, [test = std::move(test), values = std::vector<store::Value>()](const Rec& record) mutable {
            Rec::layout().toValues(record, values);
            return test(values);
        });
    }
    void setRange(int leading, const Rec& values) { source_.setRange(leading, values); }
    // Colours of a row's cells, before the green bar gives every second row its background.
    void setCellColours(CellColours colours) { cellColours_ = std::move(colours); }

private:
    std::vector<rt::Column> columns() const override { return listColumns(columns_); }
    RowSource& source() override { return source_; }
    void useOrder(const KeyOrder& order) override { source_.setOrder(order.key, order.reversed); }

    std::optional<KeyOrder> orderForSort(const ColumnSort& sort) const override {
        const store::Layout& layout = Rec::layout();
        for (const store::KeyInfo& key : layout.keys()) {
            if (sort.empty() || key.components.size() < sort.size())
                continue;
            std::optional<bool> reversed;
            bool matches = true;
            for (std::size_t i = 0; i < sort.size() && matches; ++i) {
                const int column = std::abs(sort[i]);
                if (column > static_cast<int>(columns_.size())) {
                    matches = false;
                    break;
                }
                const bool flip = (sort[i] < 0) != key.components[i].descending;
                matches = layout.findField(columns_[column - 1].field) == key.components[i].field &&
                          (!reversed || *reversed == flip);
                reversed = flip;
            }
            if (matches)
                return KeyOrder{key.name, *reversed};
        }
        return std::nullopt;
    }

    ColumnSort sortOfOrder(const KeyOrder& order) const override {
        const store::Layout& layout = Rec::layout();
        const int key = layout.findKey(order.key);
        if (key < 0)
            return {};
        const store::KeyComponent& first = layout.keys()[key].components.front();
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            if (layout.findField(columns_[i].field) == first.field) {
                const int column = static_cast<int>(i) + 1;
                return {first.descending != order.reversed ? -column : column};
            }
        }
        return {};
    }

    std::optional<BrowseRow> locate(std::string_view text) override {
        const int key = source_.key();
        if (key < 0)
            return std::nullopt;
        const store::Layout& layout = Rec::layout();
        const int fieldIndex = layout.keys()[key].components.front().field;
        const store::FieldInfo& field = layout.fields()[fieldIndex];
        core::Picture picture;
        for (std::size_t i = 0; i < columns_.size(); ++i)
            if (layout.findField(columns_[i].field) == fieldIndex)
                picture = pictures_[i];
        const auto value = locatorValue(field, text, picture);
        return value ? source_.locate(*value) : std::nullopt;
    }

    std::optional<BrowseRow> bufferRow() override {
        if (files_.position() == 0)
            return std::nullopt;
        return source_.rowOf(files_.record(), files_.position());
    }

    std::vector<rt::Cell> cells(const Rec& record) const {
        std::vector<rt::Cell> cells;
        cells.reserve(columns_.size());
        for (std::size_t i = 0; i < columns_.size(); ++i)
            cells.push_back({cellText(pictures_[i], columns_[i].value(record)), {}});
        if (cellColours_)
            cellColours_(record, cells);
        return cells;
    }

    store::FileManager<Rec>& files_;
    std::vector<BrowseColumn<Rec>> columns_;
    std::vector<core::Picture> pictures_;
    CellColours cellColours_;
    KeyOrderSource<Rec> source_;
};

} // namespace fw
