// A progress window that reads a file in key order in batches, one batch per tick of its timer, so the
// window stays responsive while a large file is read. Every record read goes to the caller; the
// thermometer follows a step field (the key's first date, say) from its first value to its last. Cancel
// ends the run with the response "cancelled"; reading to the end gives "completed". The caption is
// "Progress..." unless set (setCaption).
//
//   fw::Process<ZozodLog> process("PrintLog", Access<ZozodLog>(), ZozodLog::KEYLogDateLogTime,
//       [&](const ZozodLog& entry) { report.detail(entry); },
//       [](const ZozodLog& entry) { return double(entry.LogDate); });
//   if (process.run() == fw::Response::Completed) report.preview();
#pragma once

#include "platform/framework/KeyOrderSource.h"
#include "platform/framework/ProgressWindow.h"

#include <cmath>
#include <functional>
#include <string>

namespace fw {

inline constexpr int kProcessBatch = 100;

// The thermometer's percentage for a step value between the first and the last, 0 to 100.
int stepPercentage(double first, double last, double value);

template <class Rec> class Process : public ProgressWindow {
public:
    using Take = std::function<void(const Rec&)>;
    using Step = std::function<double(const Rec&)>;

    Process(std::string procedure, store::FileManager<Rec>& files, std::string key, Take take, Step step = {},
            int batch = kProcessBatch)
        : ProgressWindow(std::move(procedure), "Progress...", [this] { return readBatch(); }),
          source_(files, [](const Rec&) { return std::vector<rt::Cell>{}; }), take_(std::move(take)),
          step_(std::move(step)), batch_(std::max(batch, 1)) {
        source_.setOrder(std::move(key));
    }

    void setRange(int leading, const Rec& values) { source_.setRange(leading, values); }
    std::int64_t recordsRead() const { return read_; }

protected:
    void init() override {
        if (step_) {
            source_.toEnd();
            const auto last = source_.previous();
            source_.toStart();
            const auto first = source_.next();
            if (first && last) {
                first_ = step_(*std::any_cast<Rec>(&first->record));
                last_ = step_(*std::any_cast<Rec>(&last->record));
            }
        }
        source_.toStart();
        ProgressWindow::init();
    }

private:
    ProgressStep readBatch() {
        ProgressStep step;
        for (int i = 0; i < batch_; ++i) {
            const auto row = source_.next();
            if (!row)
                return {.done = true};
            const Rec& record = *std::any_cast<Rec>(&row->record);
            ++read_;
            take_(record);
            if (step_ && i == batch_ - 1)
                step.percent = stepPercentage(first_, last_, step_(record));
        }
        return step;
    }

    KeyOrderSource<Rec> source_;
    Take take_;
    Step step_;
    int batch_;
    double first_ = 0;
    double last_ = 0;
    std::int64_t read_ = 0;
};

} // namespace fw
