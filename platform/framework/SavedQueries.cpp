/*
 * Stores each query as one line of escaped parts joined by a separator, under keys numbered from
 * 1. Loading, listing and saving all go through readAll(), which reads the lines afresh each time,
 * so no copy is kept in memory. Numbering must have no gaps, because reading stops at the first
 * key with an empty line.
 */
#include "platform/framework/SavedQueries.h"

#include "platform/framework/WindowState.h"

#include <cstdio>

namespace fw {
namespace {

constexpr char kSeparator = '|';
constexpr std::size_t kPartsPerCondition = 4;

// The percent sign must be escaped too, or text that already holds one would be decoded wrongly.
// "A b|c" becomes "A%20b%7Cc".
bool needsEscape(char c) {
    return c == '%' || c == kSeparator || c == ' ' || static_cast<unsigned char>(c) < 0x20;
}

std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (needsEscape(c)) {
            // Room for the percent sign, two hex digits and the closing zero. The cast to unsigned
            // char keeps the code to two digits.
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", static_cast<unsigned char>(c));
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

std::string unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned code = 0;
        // A percent sign with fewer than two characters after it is kept as plain text.
        if (text[i] == '%' && i + 2 < text.size() &&
            std::sscanf(std::string(text.substr(i + 1, 2)).c_str(), "%2x", &code) == 1) {
            out += static_cast<char>(code);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<std::string> parts(std::string_view line) {
    std::vector<std::string> split;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(kSeparator, start);
        // Splits before unescaping, so a separator typed by the user, still written as %7C here,
        // does not split its part. Empty parts are kept, which holds the later ones in place.
        split.push_back(unescaped(line.substr(start, end - start)));
        if (end == std::string_view::npos)
            return split;
        start = end + 1;
    }
}

} // namespace

SavedQueries::SavedQueries(std::string procedure, std::string application)
    : procedure_(std::move(procedure)), keyPrefix_(std::move(application) + ".FilterQuery") {}

std::string SavedQueries::key(std::size_t number) const {
    return keyPrefix_ + std::to_string(number);
}

std::vector<SavedQueries::Stored> SavedQueries::readAll() const {
    std::vector<Stored> all;
    const auto file = windowStateFile();
    if (!file)
        return all;
    for (std::size_t number = 1;; ++number) {
        const std::string line = file->read(procedure_, key(number));
        if (line.empty())
            return all;
        const std::vector<std::string> split = parts(line);
        Stored stored{split.front(), {}};
        // The name comes first, then groups of four: nine parts make a name and two conditions. An
        // incomplete group at the end is left out.
        for (std::size_t i = 1; i + kPartsPerCondition <= split.size(); i += kPartsPerCondition)
            stored.conditions.push_back({split[i], split[i + 1], split[i + 2], split[i + 3]});
        all.push_back(std::move(stored));
    }
}

std::vector<std::string> SavedQueries::names() const {
    std::vector<std::string> names;
    for (const Stored& stored : readAll())
        names.push_back(stored.name);
    return names;
}

std::optional<std::vector<QueryCondition>> SavedQueries::load(std::string_view name) const {
    // The list is a temporary that lives until the loop ends, so the conditions can be moved out
    // of it.
    for (Stored& stored : readAll())
        if (stored.name == name)
            return std::move(stored.conditions);
    return std::nullopt;
}

bool SavedQueries::save(const std::string& name, const std::vector<QueryCondition>& conditions) const {
    const auto file = windowStateFile();
    if (!file || name.empty())
        return false;
    const std::vector<Stored> all = readAll();
    // A new name goes one past the last stored query, which keeps the numbering without gaps. A
    // known name takes its old number: the second of three is written to key 2 again.
    std::size_t number = all.size() + 1;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].name == name)
            number = i + 1;
    // The name is not empty here, so the line is not either, and readAll() will not take it for
    // the end of the list.
    std::string line = escaped(name);
    // The order of these four parts must match the order in which readAll() fills a condition.
    for (const QueryCondition& condition : conditions)
        for (const std::string* part :
             {&condition.column, &condition.op, &condition.value, &condition.connector})
            line += kSeparator + escaped(*part);
    return file->write(procedure_, key(number), line);
}

} // namespace fw
