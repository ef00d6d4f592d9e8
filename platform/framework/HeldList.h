// A list of the records of one file loaded whole: every record the list's filters accept is read once, in
// the order of a key, and held as the values of its columns: each column's field as the file holds it. Only
// the fields the columns show and the filters look at are read, not whole records. A heading click sorts the
// held rows by that column, a Ctrl+click adds a column to the sort, in any columns, without a key behind
// them; paging, searching and sorting then read no file. Forms read the whole record again; reload() reads
// the list again.
//
//   fw::HeldList<Alarms> browse(*this, access<Alarms>(), {fw::browseColumn(...), ...},
//                               fw::heldIdentity(Alarms::KeyZozodNo, &Alarms::ZozodNo));
//   browse.addSortOrder(Alarms::KEYNextZozodDateTime);   // the order the rows are read in
//   browse.addLineBelow(2, fw::browseColumn("ALM:AtTime", &Alarms::AtTime, "@T7", {}));
//   browse.setFilter("listed", {{"ALM:NextZozodDate", store::Comparison::NotEqual, std::int64_t{0}}});
//   browse.setFilter("query", {"ALM:Note"}, query.filter()); // the fields it reads; see QueryByExample.h
//   browse.addMenuItem("Copy", "?COPYRECORD");          // the right-click menu, after the format items
//   addItem(browse);
//
// A large file is read by several connections at once (FileManagerBase::readFieldValuesInParts). A filter
// is either conditions the file applies as it reads (values bound, see store/FieldRead.h) or a C++
// predicate over the record, which sees only the columns' fields and the fields it names; predicates run on
// the reading threads, several at once, so they change nothing. A change of one takes effect at the next
// reload(). The identity (a numbered key and its member) reads a highlighted row's whole record again for a
// form. A search walks the held rows through searchText() (see HeldRowSearch.h) and shows what it found
// with highlight().
#pragma once

#include "platform/core/CaseFolding.h"
#include "platform/framework/BrowseList.h"
#include "platform/framework/HeldRowSource.h"
#include "platform/framework/HeldRowsReader.h"
#include "platform/store/FieldRead.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace fw {

template <class Rec> struct HeldIdentity {
    std::string key; // a key of one numbered component
    std::function<void(Rec&, std::int64_t)> set;
};

template <class Rec, class T> HeldIdentity<Rec> heldIdentity(std::string key, T Rec::*member) {
    return {std::move(key),
            [member](Rec& record, std::int64_t value) { record.*member = static_cast<T>(value); }};
}

template <class Rec> class HeldList final : public BrowseListBase {
public:
    using Filter = std::function<bool(const Rec&)>;

    HeldList(WindowManager& owner, store::FileManager<Rec>& files, std::vector<BrowseColumn<Rec>> columns,
             HeldIdentity<Rec> identity, BrowseControls controls = {})
        : BrowseListBase(owner, std::move(controls)), files_(files), columns_(std::move(columns)),
          identity_(std::move(identity)), rows_(std::vector<int>(columns_.size(), -1)),
          source_(rows_, [this](HeldRow row) { return cells(row); }) {
        for (const auto& column : columns_)
            pictures_.emplace_back(column.picture);
    }

    // A second line under a column's value (a time under a date); before the window opens.
    void addLineBelow(int column, BrowseColumn<Rec> line) {
        below_.push_back({column - 1, core::Picture(line.picture), std::move(line)});
        std::vector<int> belowOf(columns_.size(), -1);
        for (std::size_t i = 0; i < below_.size(); ++i)
            belowOf[below_[i].column] = static_cast<int>(columns_.size() + i);
        rows_ = HeldRows(std::move(belowOf));
    }
    // A filter by name (the list's own, a query's) that the file applies as it reads; none removes it.
    // Applied at the next reload.
    void setFilter(const std::string& name, std::vector<store::FieldCondition> conditions) {
        if (conditions.empty())
            conditions_.erase(name);
        else
            conditions_[name] = std::move(conditions);
    }
    // A filter by name over the record, of which it sees the columns' fields and those it reads
    // ("ALM:FgDone"); an empty one removes it. Applied at the next reload.
    void setFilter(const std::string& name, std::vector<std::string> reads, Filter accepts) {
        if (accepts)
            filters_[name] = {std::move(reads), std::move(accepts)};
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
        return index ? std::optional(rows_.at(*index).identity()) : std::nullopt;
    }
    // Shows the held row, highlighted, on the line the highlight was on.
    void highlight(std::size_t index) {
        if (index < rows_.size())
            showAround(source_.rowAt(index), std::max(page().selection(), 1));
    }
    // What a search looks at in a column (from 1): a text whole, other values as the column shows them.
    // Valid until the list is read again.
    std::string_view searchText(std::size_t index, int column) const {
        const HeldValue value = rows_.at(index).value(static_cast<std::size_t>(column - 1));
        if (const auto* text = std::get_if<std::string_view>(&value))
            return *text;
        return shownText(static_cast<std::size_t>(column - 1), value);
    }

private:
    struct LineBelow {
        int column = 0; // from 0
        core::Picture picture;
        BrowseColumn<Rec> line;
    };
    struct RecordFilter {
        std::vector<std::string> reads;
        Filter accepts;
    };
    // A search walks every cell; a column's numbers and dates repeat, so each is formatted once per read.
    static constexpr std::size_t kShownTextsPerColumn = 1 << 16;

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
        identity_.set(files_.record(), place->identity);
        return files_.fetch(identity_.key) == store::Status::Ok && files_.position() == row.position;
    }
    void reloadRows() override { read(); }

    void read() {
        shown_.assign(columns_.size(), {});
        std::vector<std::int64_t> order;
        if (order_.key.empty())
            return rows_.assign({}, order);
        const store::FieldRead request{order_.key, order_.reversed, fieldsRead(), conditions()};
        const std::optional<HeldPlacement> placement = placeValues(request.fields);
        if (!placement)
            return rows_.assign({}, order);
        Filter accepts;
        if (!filters_.empty())
            accepts = [this](const Rec& record) { return accepted(record); };
        // A list read again holds about as many rows as before.
        HeldRowsReader<Rec> reader(files_.recordLayout(), *placement, std::move(accepts), rows_.size());
        if (files_.readFieldValuesInParts(request, reader, order) != store::Status::Ok)
            core::writeLog(files_.fileName() + ": a list stopped reading early");
        std::vector<HeldRowsPart> parts = std::move(reader).finish();
        const bool readInParts = parts.size() > 1;
        rows_.assign(std::move(parts), order);
        if (readInParts)
            returnMemoryOfEndedReads();
    }

    // Nothing, and a note in the log, when the file lacks a field named: the read would refuse it.
    std::optional<HeldPlacement> placeValues(const std::vector<std::string>& fields) const {
        const store::Layout& layout = files_.layout();
        HeldPlacement placement;
        bool known = true;
        const auto find = [&](const std::string& field) {
            const int found = layout.findField(field);
            if (found < 0) {
                core::writeLog(files_.fileName() + " has no field " + field);
                known = false;
            }
            return found;
        };
        const auto place = [&](const std::string& field) {
            if (const int found = find(field); found >= 0)
                placement.stored.push_back(static_cast<std::size_t>(layout.fields()[found].firstColumn));
        };
        place(identityField());
        for (const auto& column : columns_)
            place(column.field);
        for (const auto& below : below_)
            place(below.line.field);
        for (const std::string& field : fields)
            placement.recordFields.push_back(find(field));
        return known ? std::optional(std::move(placement)) : std::nullopt;
    }

    // The field of the identity's key, which a read that finds no such field refuses.
    std::string identityField() const {
        const store::Layout& layout = files_.layout();
        const int key = layout.findKey(identity_.key);
        return key < 0 ? identity_.key : layout.fields()[layout.keys()[key].components.front().field].name;
    }

    // The columns' fields, the identity's and those the filters read, each once.
    std::vector<std::string> fieldsRead() const {
        std::vector<std::string> fields;
        const auto add = [&fields](const std::string& field) {
            if (std::find(fields.begin(), fields.end(), field) == fields.end())
                fields.push_back(field);
        };
        add(identityField());
        for (const auto& column : columns_)
            add(column.field);
        for (const auto& below : below_)
            add(below.line.field);
        for (const auto& [name, filter] : filters_)
            for (const std::string& field : filter.reads)
                add(field);
        return fields;
    }

    std::vector<store::FieldCondition> conditions() const {
        std::vector<store::FieldCondition> all;
        for (const auto& [name, conditions] : conditions_)
            all.insert(all.end(), conditions.begin(), conditions.end());
        return all;
    }

    bool accepted(const Rec& record) const {
        for (const auto& [name, filter] : filters_)
            if (!filter.accepts(record))
                return false;
        return true;
    }

    std::string_view shownText(std::size_t column, const HeldValue& value) const {
        const auto* number = std::get_if<std::int64_t>(&value);
        if (!number) {
            scratch_ = cellText(pictures_[column], storedValue(value));
            return scratch_;
        }
        auto& shown = shown_[column];
        if (const auto found = shown.find(*number); found != shown.end())
            return found->second;
        if (shown.size() < kShownTextsPerColumn)
            return shown.emplace(*number, cellText(pictures_[column], *number)).first->second;
        scratch_ = cellText(pictures_[column], *number);
        return scratch_;
    }

    std::vector<rt::Cell> cells(HeldRow row) const {
        std::vector<rt::Cell> cells;
        cells.reserve(columns_.size());
        for (std::size_t i = 0; i < columns_.size(); ++i)
            cells.push_back({cellText(pictures_[i], storedValue(row.value(i))), {}});
        for (std::size_t i = 0; i < below_.size(); ++i)
            cells[below_[i].column].text +=
                "\n" + cellText(below_[i].picture, storedValue(row.value(columns_.size() + i)));
        return cells;
    }

    store::FileManager<Rec>& files_;
    std::vector<BrowseColumn<Rec>> columns_;
    std::vector<core::Picture> pictures_;
    std::vector<LineBelow> below_;
    HeldIdentity<Rec> identity_;
    std::map<std::string, std::vector<store::FieldCondition>> conditions_;
    std::map<std::string, RecordFilter> filters_;
    // Per column, the texts of the numbers a search has looked at since the list was read.
    mutable std::vector<std::unordered_map<std::int64_t, std::string>> shown_;
    mutable std::string scratch_;
    KeyOrder order_;
    HeldRows rows_;
    HeldRowSource source_;
};

} // namespace fw
