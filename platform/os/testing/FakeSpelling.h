// A dictionary of the words a test names, with the suggestions it gives for the others.
#pragma once

#include "platform/os/Spelling.h"

#include <map>
#include <set>

namespace os::testing {

class FakeSpelling final : public Spelling {
public:
    std::string dictionary() const override { return name; }
    bool available() override { return installed; }
    bool knows(const std::string& word) override { return !installed || words.contains(word); }
    std::vector<std::string> suggestions(const std::string& word) override {
        const auto found = suggested.find(word);
        return installed && found != suggested.end() ? found->second : std::vector<std::string>{};
    }

    std::string name = "en_US";
    bool installed = true;
    std::set<std::string> words;
    std::map<std::string, std::vector<std::string>> suggested;
};

} // namespace os::testing
