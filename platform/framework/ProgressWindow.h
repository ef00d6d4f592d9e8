// A modal progress window driven by its timer: every tick hands one batch of work to the caller, who says how
// far it has come and whether it is done, so a long job (reading a file, writing an export, importing lines)
// keeps the window responsive and can be stopped between batches. Cancel or closing the window gives
// "cancelled"; the batch that says it is done gives "completed". The caption is the caller's ("Exporting
// Records", say); the line above the thermometer is set by the work as it goes.
//
//   fw::ProgressWindow progress("ExportLog", "Exporting Records", [&] {
//       const bool done = writer.writeSome(500);
//       return fw::ProgressStep{.done = done, .percent = writer.percent()};
//   });
//   if (progress.run() == fw::Response::Completed) ...
#pragma once

#include "platform/framework/WindowManager.h"

#include <functional>
#include <optional>
#include <string>

namespace fw {

inline constexpr int kProcessTimer = 10; // hundredths of a second

// What one batch of work reports: whether the work is over, and the thermometer's new percentage (0 to 100)
// when it moved.
struct ProgressStep {
    bool done = false;
    std::optional<int> percent{};
};

// The progress window of a job kept under the given procedure name, with the given caption.
rt::WindowSpec processWindow(std::string procedure, std::string caption = "Progress...");

class ProgressWindow : public WindowManager {
public:
    using Work = std::function<ProgressStep()>;

    ProgressWindow(std::string procedure, std::string caption, Work work);

    // The line of text above the thermometer; may be called by the work between batches.
    void showText(const std::string& text);
    // Sets the caption before run(), or while it runs.
    void setCaption(std::string caption);

protected:
    const rt::WindowSpec& spec() const override { return spec_; }
    void init() override;
    void kill() override;
    void takeWindowEvent(const rt::Event& event) override;
    void takeAccepted(const rt::Event& event) override;
    void takeCloseEvent(const rt::Event& event) override;

    void showProgress(int percent);

private:
    void finish(Response response);

    rt::WindowSpec spec_;
    Work work_;
    std::string text_;
    bool open_ = false;
};

} // namespace fw
