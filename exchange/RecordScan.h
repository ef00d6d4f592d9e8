// Reads every record of a file once, for an export: in the order of a key, or in the file's own record
// order when no key is given, and says how far it has come by the value of the key's first field (by the
// record's place in the file when there is no key), from the first record's to the last one's.
#pragma once

#include "platform/framework/Process.h"
#include "platform/store/FileManager.h"

#include <string>
#include <vector>

template <class Rec> class RecordScan {
public:
    RecordScan(store::FileManager<Rec>& file, std::string key) : file_(file), key_(std::move(key)) {
        if (!key_.empty()) {
            const int k = file.layout().findKey(key_);
            if (k >= 0)
                stepColumn_ = file.layout().fields()[static_cast<std::size_t>(
                                                         file.layout().keys()[k].components.front().field)]
                                  .firstColumn;
        }
    }

    // Goes to the first record and notes the two ends for the progress; false when the file cannot be read
    // (the store has said why).
    bool start() {
        if (order() != store::Status::Ok)
            return false;
        if (file_.previous() == store::Status::Ok)
            last_ = step();
        if (order() != store::Status::Ok)
            return false;
        started_ = true;
        first_.reset();
        return true;
    }

    // The next record, nullptr at the end.
    const Rec* next() {
        if (!started_ || file_.next() != store::Status::Ok)
            return nullptr;
        if (!first_)
            first_ = step();
        return &file_.record();
    }

    // Of the record last read, 0 to 100.
    int percent() {
        return first_ ? fw::stepPercentage(*first_, last_, step()) : 0;
    }

    const store::RecordLayout<Rec>& layout() const { return Rec::layout(); }

private:
    store::Status order() { return key_.empty() ? file_.setRecordOrder() : file_.setOrder(key_); }

    double step() {
        if (stepColumn_ < 0)
            return static_cast<double>(file_.position());
        Rec::layout().toValues(file_.record(), values_);
        return store::asReal(values_[static_cast<std::size_t>(stepColumn_)]);
    }

    store::FileManager<Rec>& file_;
    std::string key_;
    int stepColumn_ = -1;
    bool started_ = false;
    std::optional<double> first_;
    double last_ = 0;
    std::vector<store::Value> values_;
};
