// The spelling of words against one language's dictionary. The check of a field asks it word by word;
// with the dictionary not installed `available()` is false and every word counts as known, and the caller
// tells the user which dictionary is missing.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace os {

class Spelling {
public:
    virtual ~Spelling() = default;
    virtual std::string dictionary() const = 0; // "en_US"
    virtual bool available() = 0;
    virtual bool knows(const std::string& word) = 0;
    virtual std::vector<std::string> suggestions(const std::string& word) = 0; // best first
};

// The dictionary of the user's language from LC_ALL, LC_MESSAGES or LANG ("de_DE.UTF-8" -> "de_DE");
// "en_US" for the C locale or none.
std::string userDictionaryName();

// The folders where the system's packages install Hunspell dictionaries.
std::vector<std::filesystem::path> systemDictionaryFolders();

// Hunspell with `<name>.aff` and `<name>.dic` from the first of `folders` that holds both, loaded on
// first use (so a start of the program never waits for it). Safe to call from several threads.
std::unique_ptr<Spelling> makeHunspellSpelling(std::string name,
                                               std::vector<std::filesystem::path> folders = systemDictionaryFolders());

} // namespace os
