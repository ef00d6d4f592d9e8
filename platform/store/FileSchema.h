// The tables behind one keyed file: "records" (one column per field element, plus the row's id and change
// counter), one index per key, "belltide_meta" with the layout's label, structure version and signature, and,
// once a numbered key has given a number, "belltide_numbers" with the highest number each such key gave.
#pragma once

#include "platform/store/Layout.h"
#include "platform/store/Sqlite.h"

#include <vector>

namespace store {

inline constexpr const char* kNumberMarks = "belltide_numbers";

enum class SchemaState {
    Missing,     // an empty database: nothing written yet
    Current,     // the records have this layout
    Upgradable,  // written under a lower structure version of the same file
    OtherLayout, // anything else: another file, another version's layout, or a newer structure version
    Unreadable,  // the file could not be read (busy beyond the wait, damaged, or an input/output error)
};

SchemaState inspectSchema(Connection& connection, const Layout& layout, std::string& errorText);
// Each runs in a transaction of its own and returns an SQLite result code.
int createSchema(Connection& connection, const Layout& layout);
// Carries the records over to the layout: columns matched by name, new columns empty.
int upgradeSchema(Connection& connection, const Layout& layout);
// Keys whose index is missing or not built as the layout declares it, into `invalid`; the SQLite result
// code (SQLITE_OK, or why the file's keys could not be read).
int invalidKeys(Connection& connection, const Layout& layout, std::vector<int>& invalid);
int rebuildKeys(Connection& connection, const Layout& layout, const std::vector<int>& keys);

// The SQL of the key's index, exactly as the store creates it.
std::string indexSql(const Layout& layout, const KeyInfo& key);
std::string columnExpression(const Layout& layout, const KeyInfo& key, int component);

// Runs the statements in one immediate transaction: all of them or none.
int inImmediateTransaction(Connection& connection, const std::vector<std::string>& statements);

} // namespace store
