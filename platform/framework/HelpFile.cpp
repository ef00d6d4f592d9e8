/*
 * Turns a topic into the name of its page and passes that page's path to the opener the program
 * has set. Folder and opener are replaced and read together under one mutex.
 */
#include "platform/framework/HelpFile.h"

#include <mutex>

namespace fw {
namespace {

struct InstalledHelp {
    std::filesystem::path manualFolder;
    HelpPageOpener opener;
};

std::mutex helpMutex;
InstalledHelp& installedHelp() {
    static InstalledHelp help;
    return help;
}

bool isWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

std::string helpPageName(std::string_view topic) {
    std::string name;
    bool betweenWords = false;
    for (const char c : topic) {
        if (!isWordCharacter(c)) {
            // Only noted here and written before the next word character, so a run of separators
            // gives one hyphen and those at either end give none.
            betweenWords = !name.empty();
            continue;
        }
        if (betweenWords)
            name += '-';
        betweenWords = false;
        name += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return name + ".html";
}

void setHelpFile(std::filesystem::path manualFolder, HelpPageOpener opener) {
    const std::lock_guard lock(helpMutex);
    installedHelp() = {std::move(manualFolder), std::move(opener)};
}

void showHelp(std::string_view topic) {
    // Copied under the lock and used after it, so the opener may take its time or call setHelpFile
    // itself.
    InstalledHelp help;
    {
        const std::lock_guard lock(helpMutex);
        help = installedHelp();
    }
    if (help.opener)
        help.opener(help.manualFolder / helpPageName(topic));
}

} // namespace fw
