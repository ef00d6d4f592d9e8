// The query-by-example window: one entry per field of the list's query, where the user types a value as
// the field's picture shows it, optionally after a comparison (see Query.h), and the quick queries saved
// under the list's procedure name (see QuickQueries.h): choosing one fills the entries, Save Query keeps
// the entries under a name, Delete Query forgets the chosen one.
//
//   const std::vector<fw::QueryField> fields{{"FromDate", "@D17"}, {"Note", "@s100"}};
//   if (auto query = fw::askQueryByExample("BrowseAlarms", fields, current)) {
//       current = *query;     // an empty query lifts the filter
//       browse.setFilter("query", fw::queryFilter<Alarms>(current, values));
//       browse.reload();
//   }
//
// It runs on the caller's thread, above the list, until OK or Cancel; a value its picture cannot read
// keeps it open with a message and the focus on that entry.
#pragma once

#include "platform/framework/Query.h"

#include <optional>
#include <string>
#include <vector>

namespace fw {

inline constexpr const char* kQueryByExampleProcedure = "QueryByExample";

// The query the user confirmed with OK; nothing when cancelled.
std::optional<Query> askQueryByExample(const std::string& procedure, const std::vector<QueryField>& fields,
                                       const Query& current);

// The use names of the window's entries and prompts, for tests and the renderer.
std::string queryEntryName(std::size_t field); // "?QBE:1" ...

} // namespace fw
