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
//     (void)alarms.readFields({.key = Alarms::KEYNextZozodDateTime, .fields = {"ALM:Note"}},
//                             [](std::int64_t position, const Alarms& alarm) { /* alarm.Note */ });
//
// Every failure is shown through the error manager (ErrorSink.h) and handed back as a Status.
#pragma once

#include "platform/store/FileManagerBase.h"
#include "platform/store/RecordLayout.h"

namespace store {

template <class Rec> class FileManager final : public FileManagerBase {
public:
    explicit FileManager(const RecordLayout<Rec>& layout) : FileManagerBase(layout), layout_(layout) {}

    Rec& record() { return record_; }
    const Rec& record() const { return record_; }

    // Only the fields a FieldRead names, of every record that meets its conditions, in its order, with the
    // buffer left alone: `take` gets each record's position and a record holding those fields, every other
    // field empty. fetch() reads a whole record when one is needed.
    Status readFields(const FieldRead& request,
                      const std::function<void(std::int64_t position, const Rec&)>& take) {
        std::vector<int> fields;
        for (const std::string& name : request.fields)
            fields.push_back(layout_.findField(name));
        Rec record{};
        return readFieldRows(request, [&](const Row& row) {
            layout_.fromValues(row.values, fields, record);
            take(row.id, record);
        });
    }

private:
    void clearBuffer() override { record_ = Rec{}; }
    void primeBuffer() override { layout_.prime(record_); }
    void saveBuffer(std::vector<Value>& values) const override { layout_.toValues(record_, values); }
    void loadBuffer(const std::vector<Value>& values) override { layout_.fromValues(values, record_); }

    int firstFailingCheck(std::string_view onlyField) const override {
        const auto& checks = layout_.checks();
        for (std::size_t i = 0; i < checks.size(); ++i) {
            if (!onlyField.empty() && layout_.findField(onlyField) != layout_.findField(checks[i].field))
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
    Rec record_{};
};

} // namespace store
