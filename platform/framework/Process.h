// A progress window that reads a file in key order in batches, one batch per tick of its timer, so the
// window stays responsive while a large file is read. Every record read goes to the caller; the
// thermometer follows a step field (the key's first date, say) from its first value to its last. Cancel
// ends the run with the response "cancelled"; reading to the end gives "completed".
//
//   fw::Process<ZozodLog> process("PrintLog", Access<ZozodLog>(), ZozodLog::KEYLogDateLogTime,
//       [&](const ZozodLog& entry) { report.detail(entry); },
//       [](const ZozodLog& entry) { return double(entry.LogDate); });
//   if (process.run() == fw::Response::Completed) report.preview();
#pragma once

#include "platform/framework/KeyOrderSource.h"
#include "platform/framework/WindowManager.h"

#include <cmath>
#include <functional>
#include <string>

namespace fw {

inline constexpr int kProcessBatch = 100;
inline constexpr int kProcessTimer = 10; // hundredths of a second

// The progress window of a process kept under the given procedure name.
rt::WindowSpec processWindow(std::string procedure);
// The thermometer's percentage for a step value between the first and the last, 0 to 100.
int stepPercentage(double first, double last, double value);

template <class Rec> class Process : public WindowManager {
public:
    using Take = std::function<void(const Rec&)>;
    using Step = std::function<double(const Rec&)>;

    Process(std::string procedure, store::FileManager<Rec>& files, std::string key, Take take, Step step = {},
            int batch = kProcessBatch)
        : spec_(processWindow(std::move(procedure))),
          source_(files, [](const Rec&) { return std::vector<rt::Cell>{}; }), take_(std::move(take)),
          step_(std::move(step)), batch_(std::max(batch, 1)) {
        source_.setOrder(std::move(key));
    }

    void setRange(int leading, const Rec& values) { source_.setRange(leading, values); }
    std::int64_t recordsRead() const { return read_; }

protected:
    const rt::WindowSpec& spec() const override { return spec_; }

    void init() override {
        WindowManager::init();
        window().setText("?PROGRESS:USERSTRING", "");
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
        showProgress(0);
    }

    void takeWindowEvent(const rt::Event& event) override {
        if (event.is(rt::event::Timer) && response() == Response::None)
            readBatch();
        else
            WindowManager::takeWindowEvent(event);
    }

    void takeAccepted(const rt::Event& event) override {
        if (event.useName == "?PROGRESS:CANCEL")
            finish(Response::Cancelled);
    }

    void takeCloseEvent(const rt::Event&) override {
        if (response() == Response::None)
            setResponse(Response::Cancelled);
    }

private:
    void readBatch() {
        for (int i = 0; i < batch_; ++i) {
            const auto row = source_.next();
            if (!row) {
                showProgress(100);
                finish(Response::Completed);
                return;
            }
            const Rec& record = *std::any_cast<Rec>(&row->record);
            ++read_;
            take_(record);
            if (step_ && i == batch_ - 1)
                showProgress(stepPercentage(first_, last_, step_(record)));
        }
    }

    void showProgress(int percent) {
        window().setValue("?PROGRESS:THERMOMETER", std::to_string(percent));
        window().setText("?PROGRESS:PCTTEXT", std::to_string(percent) + "% Completed");
    }

    void finish(Response response) {
        setResponse(response);
        window().requestClose(rt::CloseReason::Button);
    }

    rt::WindowSpec spec_;
    KeyOrderSource<Rec> source_;
    Take take_;
    Step step_;
    int batch_;
    double first_ = 0;
    double last_ = 0;
    std::int64_t read_ = 0;
};

} // namespace fw
