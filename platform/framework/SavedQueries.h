// The named queries of a list's condition-list filter, kept in the window-state file under the list's
// procedure name (keys "<application>.FilterQuery1", "<application>.FilterQuery2" ...,
// apart from the quick queries of its query-by-example window), one query a line: its name and
// its conditions, each part escaped so that no typed character can end the line or split a part.
#pragma once

#include "platform/framework/ListFormat.h"
#include "platform/framework/QueryConditions.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class SavedQueries {
public:
    explicit SavedQueries(std::string procedure, std::string application = kApplicationName);

    std::vector<std::string> names() const; // in the order they were first saved
    std::optional<std::vector<QueryCondition>> load(std::string_view name) const;
    // Replaces a query of the same name, or adds one. False for an empty name or when the window-state file
    // cannot be written.
    bool save(const std::string& name, const std::vector<QueryCondition>& conditions) const;

private:
    struct Stored {
        std::string name;
        std::vector<QueryCondition> conditions;
    };
    std::vector<Stored> readAll() const;
    std::string key(std::size_t number) const;

    std::string procedure_;
    std::string keyPrefix_;
};

} // namespace fw
