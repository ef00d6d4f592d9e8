// The job file that the alarm program writes for each e-mail, backup, speech and FTP alarm: a root element
// `Dalmo` holding an `Action` and the action's elements, each a text, and the backup's `Include` and
// `Exclude` lists of `item`s.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace dalmo {

class JobFile {
public:
    // Throws JobError when the text is not a well-formed job file.
    static JobFile parse(std::string_view content);

    const std::string& action() const { return action_; }

    // An element's text; empty when the element is missing.
    std::string text(std::string_view element) const;
    // A whole number; 0 when the element is missing or empty. Throws JobError for any other text.
    long number(std::string_view element) const;
    // A number that may have places (e.g. "2.5"); the same rules.
    double decimal(std::string_view element) const;
    // The `item`s of a list element, in file order.
    std::vector<std::string> items(std::string_view listElement) const;

private:
    std::string action_;
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, std::vector<std::string>, std::less<>> lists_;
};

// Reads the file and deletes it at once, whether or not it can be read or understood: it may hold a
// password. Throws JobError when it cannot be read or parsed.
JobFile takeJobFile(const std::filesystem::path& file);

} // namespace dalmo
