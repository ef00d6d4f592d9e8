// Quick queries: queries by example the user saved under a name, kept in the window-state file under the
// list's procedure name, one key per query ("belltide.Query1", "belltide.Query2" ...) holding the name and
// the texts typed per field, separated by tabs.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fw {

struct QuickQuery {
    std::string name;
    std::vector<std::string> texts; // one per field
    friend bool operator==(const QuickQuery&, const QuickQuery&) = default;
};

class QuickQueries {
public:
    explicit QuickQueries(std::string procedure);

    std::vector<QuickQuery> all() const;
    std::optional<QuickQuery> find(const std::string& name) const; // the name's case does not count
    // Replaces the query of that name or adds it at the end. A tab or line break typed in a name or a text
    // is kept as a blank.
    void save(QuickQuery query) const;
    void remove(const std::string& name) const;

private:
    void writeAll(const std::vector<QuickQuery>& queries, std::size_t had) const;

    std::string procedure_;
};

} // namespace fw
