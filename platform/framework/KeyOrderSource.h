// Rows of one file read through the thread's file manager in the order of one of its keys (or that order
// reversed), limited to a range of the key's leading values and to the records that every filter accepts.
// Filters are C++ predicates over the record, built from values the caller holds; no text a user typed
// ever becomes part of a query. While a filter or the format runs, the file manager holds the record read, so
// its position() is that record's identity (a list of tagged rows filters and marks by it).
#pragma once

#include "platform/core/ProgramLog.h"
#include "platform/framework/KeyValues.h"
#include "platform/framework/RowSource.h"
#include "platform/store/FileManager.h"

#include <functional>
#include <map>
#include <string>

namespace fw {

template <class Rec> class KeyOrderSource final : public RowSource {
public:
    using Format = std::function<std::vector<rt::Cell>(const Rec&)>;
    using Filter = std::function<bool(const Rec&)>;

    KeyOrderSource(store::FileManager<Rec>& files, Format format)
        : files_(files), format_(std::move(format)) {}

    const std::string& keyName() const { return keyName_; }
    int key() const { return files_.layout().findKey(keyName_); }
    bool reversed() const { return reversed_; }
    void setOrder(std::string keyName, bool reversed = false) {
        keyName_ = std::move(keyName);
        reversed_ = reversed;
    }
    // A filter by name (a list may have several: its own and a query's); an empty one removes it.
    void setFilter(const std::string& name, Filter accepts) {
        if (accepts)
            filters_[name] = std::move(accepts);
        else
            filters_.erase(name);
    }
    // Only records whose first `leading` key components equal the given record's; 0 lifts the range.
    void setRange(int leading, const Rec& values) {
        rangeLeading_ = leading;
        rangeValues_ = values;
    }

    void toStart() override { restart(); }
    void toEnd() override { restart(); }

    std::optional<BrowseRow> seek(const BrowseRow& anchor) override {
        const Rec* record = std::any_cast<Rec>(&anchor.record);
        if (!record || key() < 0)
            return std::nullopt;
        const auto anchorKey = valuesOf(*record);
        files_.record() = *record;
        if (files_.setPosition(keyName_) != store::Status::Ok)
            return std::nullopt;
        const store::KeyInfo& info = files_.layout().keys()[key()];
        bool found = false;
        bool passed = false;
        while (files_.next() == store::Status::Ok) {
            if (files_.position() == anchor.position) {
                found = true;
                break;
            }
            if (!sameKeyValues(info, valuesOf(files_.record()), anchorKey, info.components.size())) {
                passed = true;
                break;
            }
        }
        if ((found || (passed && !reversed_)) && inRange() && accepted())
            return current();
        if (!found && !passed && !reversed_)
            return std::nullopt; // nothing after the anchor's place
        return read(true);
    }

    std::optional<BrowseRow> next() override { return read(true); }
    std::optional<BrowseRow> previous() override { return read(false); }

    // A large file's without filter or range as the file estimates it (see FileManagerBase::countRecords).
    std::size_t count() override {
        std::int64_t records = 0;
        if (filters_.empty() && rangeLeading_ <= 0)
            return files_.countRecords(records) == store::Status::Ok ? static_cast<std::size_t>(records) : 0;
        restart();
        return rowsAhead(true);
    }
    std::size_t indexOf(const BrowseRow& anchor) override {
        return seek(anchor) ? rowsAhead(false) : count();
    }
    void toIndex(std::size_t index) override {
        restart();
        for (std::size_t skipped = 0; skipped < index && step(true); ++skipped) {
        }
    }

    // The first row in the key's own order whose leading component is at or after the value.
    std::optional<BrowseRow> locate(const store::Value& value) {
        const auto& layout = Rec::layout();
        const store::KeyInfo& info = layout.keys()[key()];
        std::vector<store::Value> columns;
        layout.toValues(Rec{}, columns);
        for (std::size_t i = 0; i < info.components.size(); ++i) {
            const store::FieldInfo& field = layout.fields()[info.components[i].field];
            columns[field.firstColumn] = i == 0 ? value : extremeValue(field, info.components[i].descending);
        }
        layout.fromValues(columns, files_.record());
        if (files_.setPosition(keyName_) != store::Status::Ok)
            return std::nullopt;
        while (files_.next() == store::Status::Ok) {
            if (!inRange())
                return std::nullopt;
            if (accepted())
                return current();
        }
        return std::nullopt;
    }

    BrowseRow rowOf(const Rec& record, std::int64_t position) const {
        return {position, record, format_(record)};
    }

private:
    void restart() {
        if (rangeLeading_ > 0) {
            files_.record() = rangeValues_;
            (void)files_.setRange(keyName_, rangeLeading_);
        } else {
            (void)files_.setOrder(keyName_);
        }
    }

    // To the next record of the list that way, left in the file manager's buffer; false at the list's end.
    bool step(bool forward) {
        for (;;) {
            const store::Status status = forward != reversed_ ? files_.next() : files_.previous();
            if (status != store::Status::Ok) {
                if (status != store::Status::NotFound)
                    core::writeLog(files_.fileName() + ": a list stopped reading early");
                return false;
            }
            if (!inRange())
                return false;
            if (accepted())
                return true;
        }
    }

    std::optional<BrowseRow> read(bool forward) {
        return step(forward) ? std::optional(current()) : std::nullopt;
    }

    // The rows of the list still to come that way from where the order stands: counted by the file when
    // neither a filter nor a range needs to see the records (a seek leaves the file's own range behind).
    std::size_t rowsAhead(bool forward) {
        if (filters_.empty() && rangeLeading_ <= 0) {
            std::int64_t ahead = 0;
            return files_.countAhead(forward != reversed_, ahead) == store::Status::Ok
                       ? static_cast<std::size_t>(ahead)
                       : 0;
        }
        std::size_t ahead = 0;
        while (step(forward))
            ++ahead;
        return ahead;
    }

    std::vector<store::Value> valuesOf(const Rec& record) const {
        std::vector<store::Value> columns;
        Rec::layout().toValues(record, columns);
        return keyValues(files_.layout(), key(), columns);
    }

    bool inRange() const {
        if (rangeLeading_ <= 0)
            return true;
        return sameKeyValues(files_.layout().keys()[key()], valuesOf(files_.record()), valuesOf(rangeValues_),
                             static_cast<std::size_t>(rangeLeading_));
    }

    bool accepted() const {
        for (const auto& [name, accepts] : filters_)
            if (!accepts(files_.record()))
                return false;
        return true;
    }

    BrowseRow current() const { return rowOf(files_.record(), files_.position()); }

    store::FileManager<Rec>& files_;
    Format format_;
    std::string keyName_;
    bool reversed_ = false;
    std::map<std::string, Filter> filters_;
    int rangeLeading_ = 0;
    Rec rangeValues_{};
};

} // namespace fw
