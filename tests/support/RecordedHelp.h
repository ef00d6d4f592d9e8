// The manual's pages that windows asked to open, recorded instead of opened; help is taken away again when
// the recorder goes.
//
//   testing_support::RecordedHelp help;
//   window.pressKey("F1");
//   EXPECT_EQ(help.takePages(), (std::vector<std::filesystem::path>{help.manual / "pop-up-note.html"}));
#pragma once

#include "platform/framework/HelpFile.h"

#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

namespace testing_support {

class RecordedHelp {
public:
    RecordedHelp() {
        fw::setHelpFile(manual, [this](const std::filesystem::path& page) {
            const std::lock_guard lock(mutex_);
            opened_.push_back(page);
        });
    }
    ~RecordedHelp() { fw::setHelpFile({}, {}); }
    RecordedHelp(const RecordedHelp&) = delete;
    RecordedHelp& operator=(const RecordedHelp&) = delete;

    // Oldest first; the list is emptied.
    std::vector<std::filesystem::path> takePages() {
        const std::lock_guard lock(mutex_);
        return std::exchange(opened_, {});
    }

    const std::filesystem::path manual{"/manual"};

private:
    std::mutex mutex_;
    std::vector<std::filesystem::path> opened_;
};

} // namespace testing_support
