// A list of the records of one file loaded whole: every record the list's filters accept is read once, in
// the order of a key, and held as the values of its columns. A heading click sorts the held rows by that
// column, a Ctrl+click adds a column to the sort, in any columns, without a key behind them; paging,
// searching and sorting then read no file. Forms and reload() read the file again.
//
//   fw::HeldList<Alarms> browse(*this, access<Alarms>(), {fw::browseColumn(...), ...},
//                               fw::heldIdentity(Alarms::KeyZozodNo, &Alarms::ZozodNo));
//   browse.addSortOrder(Alarms::KEYNextZozodDateTime);   // the order the rows are read in
//   browse.addLineBelow(2, "@T7", [](const Alarms& a) { return store::Value(std::int64_t{a.AtTime}); });
//   browse.setFilter("listed", [](const Alarms& a) { return a.NextZozodDate != 0; });
//   browse.setFilter("query", query.filter());           // from askQueryByExample (QueryByExample.h)
//   browse.addMenuItem("Copy", "?COPYRECORD");          // the right-click menu, after the format items
//   addItem(browse);
//
// Filters are C++ predicates over the record; a change of one takes effect at the next reload(). The
// identity (a numbered key and its member) reads a highlighted row's record again for a form. A search
// walks the held rows through searchText() (see HeldRowSearch.h) and shows what it found with highlight().
#pragma once

#include "platform/core/CaseFolding.h"
#include "platform/framework/BrowseList.h"
#include "platform/framework/HeldRowSource.h"

#include <map>

namespace fw {

template <class Rec> struct HeldIdentity {
    std::string key;
    std::function<std::int64_t(const Rec&)> get;
    std::function<void(Rec&, std::int64_t)> set;
};

template <class Rec, class T> HeldIdentity<Rec> heldIdentity(std::string key, T Rec::*member) {
    return {std::move(key), [member](const Rec& record) { return static_cast<std::int64_t>(record.*member); },
            [member](Rec& record, std::int64_t value) { record.*member = static_cast<T>(value); }};
}

template <class Rec> class HeldList final : public BrowseListBase {
public:
    using Filter = std::function<bool(const Rec&)>;
    using Value = std::function<store::Value(const Rec&)>;

    HeldList(WindowManager& owner, store::FileManager<Rec>& files, std::vector<BrowseColumn<Rec>> columns,
             HeldIdentity<Rec> identity, BrowseControls controls = {})
        : BrowseListBase(owner, std::move(controls)), files_(files), columns_(std::move(columns)),
          identity_(std::move(identity)), rows_(std::vector<int>(columns_.size(), -1)),
          source_(rows_, [this](const HeldRow& row) { return cells(row); }) {
        for (const auto& column : columns_)
            pictures_.emplace_back(column.picture);
    }

    // A second line under a column's value (a time under a date); before the window opens.
    void addLineBelow(int column, std::string picture, Value value) {
        below_.push_back({column - 1, core::Picture(picture), std::move(value)});
        std::vector<int> belowOf(columns_.size(), -1);
        for (std::size_t i = 0; i < below_.size(); ++i)
            belowOf[below_[i].column] = static_cast<int>(columns_.size() + i);
        rows_ = HeldRows(std::move(belowOf));
    }
    // A filter by name (the list's own, a query's); an empty one removes it. Applied at the next reload.
    void setFilter(const std::string& name, Filter accepts) {
        if (accepts)
            filters_[name] = std::move(accepts);
        else
            filters_.erase(name);
    }

    // Reads the file again with the filters, keeps the sort and shows the page around the highlighted row.
    void reload() {
        read();
        refresh();
    }
    const HeldRows& rows() const { return rows_; }
    std::optional<std::size_t> highlightedIndex() const {
        const BrowseRow* selected = page().selected();
        return selected ? rows_.indexOf(selected->position) : std::nullopt;
    }
    std::optional<std::int64_t> highlightedIdentity() const {
        const auto index = highlightedIndex();
        return index ? std::optional(rows_.at(*index).identity) : std::nullopt;
    }
    // Shows the held row, highlighted, on the line the highlight was on.
    void highlight(std::size_t index) {
        if (index < rows_.size())
            showAround(source_.rowAt(index), std::max(page().selection(), 1));
    }
    // What a search looks at in a column (from 1): a text whole, other values as the column shows them.
    std::string searchText(std::size_t index, int column) const {
        const store::Value& value = rows_.at(index).values.at(static_cast<std::size_t>(column - 1));
        if (const auto* text = std::get_if<std::string>(&value))
            return *text;
        return cellText(pictures_[column - 1], value);
    }

private:
    struct LineBelow {
        int column = 0; // from 0
        core::Picture picture;
        Value value;
    };

    std::vector<rt::Column> columns() const override { return listColumns(columns_); }
    RowSource& source() override { return source_; }
    bool useSort(const ColumnSort& sort) override {
        for (const int column : sort)
            if (column == 0 || static_cast<std::size_t>(std::abs(column)) > columns_.size())
                return false;
        rows_.sortBy(sort);
        return true;
    }
    void useOrder(const KeyOrder& order) override {
        order_ = order;
        rows_.sortBy({});
        read();
    }
    std::optional<KeyOrder> orderForSort(const ColumnSort&) const override { return std::nullopt; }
    ColumnSort sortOfOrder(const KeyOrder&) const override { return {}; }

    // The first row, in the held order, whose first sorted column begins with the text.
    std::optional<BrowseRow> locate(std::string_view text) override {
        const int column = rows_.sort().empty() ? 1 : std::abs(rows_.sort().front());
        const std::string wanted = core::upperCase(text);
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (core::upperCase(searchText(i, column)).starts_with(wanted))
                return source_.rowAt(i);
        return std::nullopt;
    }
    std::optional<BrowseRow> bufferRow() override {
        const auto index = files_.position() == 0 ? std::nullopt : rows_.indexOf(files_.position());
        return index ? std::optional(source_.rowAt(*index)) : std::nullopt;
    }
    bool loadRecord(const BrowseRow& row) override {
        const auto* place = std::any_cast<HeldPlace>(&row.record);
        if (!place)
            return false;
        identity_.set(files_.record(), place->row.identity);
        return files_.fetch(identity_.key) == store::Status::Ok && files_.position() == row.position;
    }
    void reloadRows() override { read(); }

    void read() {
        std::vector<HeldRow> read;
        if (order_.key.empty())
            return rows_.assign({});
        const bool backwards = order_.reversed;
        if (files_.setOrder(order_.key) != store::Status::Ok)
            return rows_.assign({});
        store::Status status;
        while ((status = backwards ? files_.previous() : files_.next()) == store::Status::Ok) {
            const Rec& record = files_.record();
            if (!accepted(record))
                continue;
            HeldRow& row = read.emplace_back();
            row.position = files_.position();
            row.identity = identity_.get(record);
            row.values.reserve(columns_.size() + below_.size());
            for (const auto& column : columns_)
                row.values.push_back(column.value(record));
            for (const auto& line : below_)
                row.values.push_back(line.value(record));
        }
        if (status != store::Status::NotFound)
            core::writeLog(files_.fileName() + ": a list stopped reading early");
        rows_.assign(std::move(read));
    }

    bool accepted(const Rec& record) const {
        for (const auto& [name, accepts] : filters_)
            if (!accepts(record))
                return false;
        return true;
    }

    std::vector<rt::Cell> cells(const HeldRow& row) const {
        std::vector<rt::Cell> cells;
        cells.reserve(columns_.size());
        for (std::size_t i = 0; i < columns_.size(); ++i)
            cells.push_back({cellText(pictures_[i], row.values[i]), {}});
        for (std::size_t i = 0; i < below_.size(); ++i)
            cells[below_[i].column].text += "\n" + cellText(below_[i].picture, row.values[columns_.size() + i]);
        return cells;
    }

    store::FileManager<Rec>& files_;
    std::vector<BrowseColumn<Rec>> columns_;
    std::vector<core::Picture> pictures_;
    std::vector<LineBelow> below_;
    HeldIdentity<Rec> identity_;
    std::map<std::string, Filter> filters_;
    KeyOrder order_;
    HeldRows rows_;
    HeldRowSource source_;
};

} // namespace fw
