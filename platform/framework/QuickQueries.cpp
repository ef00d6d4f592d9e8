/*
 * Keeps a list's named queries in the window state file, one line per query under numbered keys,
 * with the name and the texts separated by tabs. There is no cached list: lookups and changes read
 * the stored queries afresh through all(), and changes are written back whole by writeAll. The
 * keys must stay without gaps from 1, because reading ends at the first empty one. Without a state
 * file, lists come back empty and changes are dropped.
 */
#include "platform/framework/QuickQueries.h"

#include "platform/core/CaseFolding.h"
#include "platform/framework/ListFormat.h"
#include "platform/framework/WindowState.h"

#include <algorithm>

namespace fw {
namespace {

std::string keyOf(std::size_t index) {
    return std::string(kApplicationName) + ".Query" + std::to_string(index + 1);
}

// Tabs separate the parts of a stored line and a query takes one line, so neither a tab nor a line
// break may stay in a name or text.
std::string blanked(std::string text) {
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return text;
}

// Starts with one empty part, so there is always a first one to take as the name, and keeps empty
// parts so that later texts stay with their fields: a name, two tabs and ">5" leave ">5" with the
// second field.
std::vector<std::string> splitTabs(const std::string& text) {
    std::vector<std::string> parts{{}};
    for (const char c : text) {
        if (c == '\t')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

} // namespace

QuickQueries::QuickQueries(std::string procedure) : procedure_(std::move(procedure)) {}

std::vector<QuickQuery> QuickQueries::all() const {
    std::vector<QuickQuery> queries;
    const auto file = windowStateFile();
    if (!file)
        return queries;
    for (std::size_t i = 0;; ++i) {
        const std::string line = file->read(procedure_, keyOf(i));
        if (line.empty())
            return queries;
        std::vector<std::string> parts = splitTabs(line);
        QuickQuery& query = queries.emplace_back();
        query.name = std::move(parts.front());
        query.texts.assign(std::make_move_iterator(parts.begin() + 1), std::make_move_iterator(parts.end()));
    }
}

std::optional<QuickQuery> QuickQueries::find(const std::string& name) const {
    for (QuickQuery& query : all())
        if (core::equalsIgnoringCase(query.name, name))
            return std::move(query);
    return std::nullopt;
}

void QuickQueries::save(QuickQuery query) const {
    // Blanked before the search below, so the name is compared in the form in which it is stored.
    query.name = blanked(std::move(query.name));
    for (std::string& text : query.texts)
        text = blanked(std::move(text));
    std::vector<QuickQuery> queries = all();
    const std::size_t had = queries.size();
    const auto same = std::find_if(queries.begin(), queries.end(), [&](const QuickQuery& kept) {
        return core::equalsIgnoringCase(kept.name, query.name);
    });
    if (same != queries.end())
        *same = std::move(query);
    else
        queries.push_back(std::move(query));
    writeAll(queries, had);
}

void QuickQueries::remove(const std::string& name) const {
    std::vector<QuickQuery> queries = all();
    const std::size_t had = queries.size();
    std::erase_if(queries, [&](const QuickQuery& kept) { return core::equalsIgnoringCase(kept.name, name); });
    if (queries.size() != had)
        writeAll(queries, had);
}

// Keys past the last query are emptied, so reading stops there.
void QuickQueries::writeAll(const std::vector<QuickQuery>& queries, std::size_t had) const {
    const auto file = windowStateFile();
    if (!file)
        return;
    // Removing one of three queries gives had = 3 and two to write: keys 1 and 2 are rewritten and
    // key 3 is emptied.
    for (std::size_t i = 0; i < std::max(had, queries.size()); ++i) {
        std::string line;
        if (i < queries.size()) {
            line = queries[i].name;
            for (const std::string& text : queries[i].texts)
                line += "\t" + text;
        }
        file->write(procedure_, keyOf(i), line);
    }
}

} // namespace fw
