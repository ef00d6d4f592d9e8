// The collation of case-blind keys: letters compared with their case folded, trailing blanks ignored, so
// "Smith" and "SMITH  " are one key value.
#pragma once

#include <string_view>

struct sqlite3;

namespace store {

int compareBlind(std::string_view a, std::string_view b);
void registerBlindCollation(sqlite3* db);

} // namespace store
