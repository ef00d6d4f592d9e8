#include "platform/os/ShellOpener.h"

#include "platform/os/ShellWords.h"

#include <chrono>

#include <unistd.h>

namespace os {
namespace {

constexpr const char* kDesktopOpener = "xdg-open";
// The opener says within a moment whether it found an application: it fails at once when it finds none (or
// the file is missing), and otherwise hands the target on and ends, or, on a desktop it does not know, runs
// the application itself, which is then taken as opened.
constexpr std::chrono::milliseconds kOpenerVerdict{2000};

bool isProgramFile(const std::string& target) {
    std::error_code error;
    return !isAddress(target) && std::filesystem::is_regular_file(target, error) &&
           access(target.c_str(), X_OK) == 0;
}

class DesktopShellOpener final : public ShellOpener {
public:
    explicit DesktopShellOpener(ProcessStarter& processes) : processes_(processes) {}

    StartResult open(const ShellOpenRequest& request) override {
        if (request.target.empty())
            return {false, "nothing to open"};
        if (!request.startsPrograms || !isProgramFile(request.target))
            return processes_.startAwaitingVerdict(
                {{kDesktopOpener, request.target}, request.workingFolder, ShowMode::Normal}, kOpenerVerdict);
        auto words = splitShellWords(request.parameters);
        if (const auto* error = std::get_if<ShellWordsError>(&words))
            return {false, "the parameters cannot be read: " + error->reason};
        std::vector<std::string> argv{request.target};
        for (std::string& word : std::get<std::vector<std::string>>(words))
            argv.push_back(std::move(word));
        return processes_.start({std::move(argv), request.workingFolder, ShowMode::Normal});
    }

private:
    ProcessStarter& processes_;
};

bool isSchemeCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '-' || c == '.';
}

} // namespace

bool isAddress(std::string_view target) {
    const std::size_t colon = target.find(':');
    if (colon == std::string_view::npos || colon < 2)
        return false;
    const char first = target.front();
    if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z')))
        return false;
    for (std::size_t i = 1; i < colon; ++i)
        if (!isSchemeCharacter(target[i]))
            return false;
    return true;
}

std::unique_ptr<ShellOpener> makeDesktopShellOpener(ProcessStarter& processes) {
    return std::make_unique<DesktopShellOpener>(processes);
}

} // namespace os
