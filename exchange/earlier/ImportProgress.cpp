#include "exchange/earlier/ImportProgress.h"

#include "platform/framework/ProgressWindow.h"
#include "platform/runtime/Dialogs.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr const char* kCaption = "Processing Records";
// How long one tick of the window may keep reading: short enough for the window to stay responsive. Each step
// is one transaction of the import, so steps grow while they are quick: a large log goes in with few commits.
constexpr auto kTickBudget = std::chrono::milliseconds(80);
constexpr auto kQuickStep = std::chrono::milliseconds(20);
constexpr int kFirstStep = 50;
constexpr int kLargestStep = 10000;

} // namespace

std::uint32_t RunImportWithProgress(std::string procedure, ImportSteps& import) {
    int records = kFirstStep;
    fw::ProgressWindow progress(std::move(procedure), kCaption, [&import, &records] {
        const auto until = std::chrono::steady_clock::now() + kTickBudget;
        bool more = true;
        while (more && std::chrono::steady_clock::now() < until) {
            const auto started = std::chrono::steady_clock::now();
            more = import.step(records);
            if (std::chrono::steady_clock::now() - started < kQuickStep)
                records = std::min(records * 2, kLargestStep);
        }
        return fw::ProgressStep{.done = !more, .percent = import.percent()};
    });
    (void)progress.run();
    import.finish();
    rt::message("Imported " + std::to_string(import.imported()) + " records", "** Finished **");
    return import.imported();
}
