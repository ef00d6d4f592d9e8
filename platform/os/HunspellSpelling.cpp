/*
 * Checks spelling against one Hunspell dictionary, looked up by name in a list of folders. The
 * first question that needs the dictionary loads it, and a mutex puts such questions in line,
 * since they share the loaded object and the flag that loading was tried. Without a dictionary
 * nothing is objected to: a word counts as known and gets no suggestions. userDictionaryName and
 * systemDictionaryFolders give a name and folders that suit makeHunspellSpelling.
 */
#include "platform/os/Spelling.h"

#include <hunspell.hxx>

#include <cstdlib>
#include <mutex>
#include <optional>

namespace os {
namespace {

class HunspellSpelling final : public Spelling {
public:
    HunspellSpelling(std::string name, std::vector<std::filesystem::path> folders)
        : name_(std::move(name)), folders_(std::move(folders)) {}

    std::string dictionary() const override { return name_; }

    bool available() override {
        const std::lock_guard lock(mutex_);
        return loaded() != nullptr;
    }

    bool knows(const std::string& word) override {
        const std::lock_guard lock(mutex_);
        Hunspell* hunspell = loaded();
        return !hunspell || hunspell->spell(word);
    }

    std::vector<std::string> suggestions(const std::string& word) override {
        const std::lock_guard lock(mutex_);
        Hunspell* hunspell = loaded();
        return hunspell ? hunspell->suggest(word) : std::vector<std::string>{};
    }

private:
    // Loading takes a moment: it waits until a check needs it, and is tried once.
    Hunspell* loaded() {
        if (!tried_) {
            // Set before the search, so a failed one is not repeated and a dictionary installed
            // later goes unseen by this object. The caller must hold mutex_.
            tried_ = true;
            for (const auto& folder : folders_) {
                const auto aff = folder / (name_ + ".aff");
                const auto dic = folder / (name_ + ".dic");
                std::error_code error;
                // Both files must lie in the same folder; the first folder with the pair wins.
                if (std::filesystem::is_regular_file(aff, error) && std::filesystem::is_regular_file(dic, error)) {
                    hunspell_.emplace(aff.c_str(), dic.c_str());
                    break;
                }
            }
        }
        return hunspell_ ? &*hunspell_ : nullptr;
    }

    const std::string name_;
    const std::vector<std::filesystem::path> folders_;
    std::mutex mutex_;
    bool tried_ = false;
    std::optional<Hunspell> hunspell_;
};

} // namespace

std::string userDictionaryName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        std::string name(value);
        // "de_DE.UTF-8" and "de_DE@euro" both become "de_DE". "C.UTF-8" becomes "C", which ends
        // the search and gives en_US without asking the later variables.
        name = name.substr(0, name.find_first_of(".@"));
        if (name == "C" || name == "POSIX")
            break;
        return name;
    }
    return "en_US";
}

std::vector<std::filesystem::path> systemDictionaryFolders() {
    return {"/usr/share/hunspell", "/usr/share/myspell/dicts", "/usr/share/myspell"};
}

std::unique_ptr<Spelling> makeHunspellSpelling(std::string name, std::vector<std::filesystem::path> folders) {
    return std::make_unique<HunspellSpelling>(std::move(name), std::move(folders));
}

} // namespace os
