// Keyed files of records. A file manager holds one thread's record buffer for one file and does everything
// the program does with the file through that buffer:
//
//     store::setDataFolder("/home/ann/belltide");            // once, at start
//     store::FileManager<Alarms> alarms(Alarms::layout());     // per thread (see data/Dictionary.h)
//     alarms.primeRecord();                 // cleared, primed, numbered and added at once
//     alarms.record().Note = "Dentist";
//     if (alarms.insert() != store::Status::Ok) { /* the user was told why */ }
//
//     alarms.record().ZozodNo = 7;
//     if (alarms.fetch(Alarms::KeyZozodNo) == store::Status::Ok) {
//         alarms.record().FgDone = 1;
//         (void)alarms.change();            // refused if another thread changed alarm 7 meanwhile
//     }
//
//     (void)alarms.setOrder(Alarms::KEYNextZozodDateTime);
//     while (alarms.next() == store::Status::Ok) { /* alarms.record() */ }
//
//     // Only the fields a long list shows, the buffer left alone (see FieldRead.h):
//     (void)alarms.readFieldValues({.key = Alarms::KEYNextZozodDateTime, .fields = {"ALM:Note"}},
//                                  [](std::int64_t position, const std::vector<store::Value>& values) {});
//     // The same of a large file by several connections at once, into a FieldValueParts:
//     (void)alarms.readFieldValuesInParts(request, parts, order);
//
// Every failure is shown through the error manager (ErrorSink.h) and handed back as a Status.
#pragma once

#include "platform/store/FileManagerBase.h"
#include "platform/store/RecordLayout.h"

namespace store {

template <class Rec> class FileManager final : public FileManagerBase {
public:
    explicit FileManager(const RecordLayout<Rec>& layout) : FileManagerBase(layout), layout_(layout) {
        for (const ValueCheck<Rec>& check : layout.checks())
            checkFields_.push_back(layout.findField(check.field));
    }

    Rec& record() { return record_; }
    const Rec& record() const { return record_; }

    // How the fields' values go into a record, for a caller of readFieldValues that needs records.
    const RecordLayout<Rec>& recordLayout() const { return layout_; }

private:
    void clearBuffer() override { record_ = Rec{}; }
    void primeBuffer() override { layout_.prime(record_); }
    void saveBuffer(std::vector<Value>& values) const override { layout_.toValues(record_, values); }
    void loadBuffer(const std::vector<Value>& values) override { layout_.fromValues(values, record_); }

    int firstFailingCheck(std::string_view onlyField) const override {
        const auto& checks = layout_.checks();
        const int only = onlyField.empty() ? -1 : layout_.findField(onlyField);
        for (std::size_t i = 0; i < checks.size(); ++i) {
            if (!onlyField.empty() && checkFields_[i] != only)
                continue;
            if (!checks[i].passes(record_))
                return static_cast<int>(i);
        }
        return -1;
    }
    void showCheckFailure(int check) const override {
        const ValueCheck<Rec>& failed = layout_.checks()[check];
        showFileMessage(messages::valueCheck(failed.kind, failed.field, failed.message));
    }

    const RecordLayout<Rec>& layout_;
    // The field of each of the layout's checks, found once: a pass that writes a field of many records asks
    // for that field's checks on every write.
    std::vector<int> checkFields_;
    Rec record_{};
};

} // namespace store
