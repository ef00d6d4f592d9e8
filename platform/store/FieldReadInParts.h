// A read of field values by several connections at once, each reading a range of positions on a thread of
// its own while the calling thread reads the key order: over a large file, SQLite stepping one wide row
// after another on one connection is most of the time a long list takes to open.
#pragma once

#include "platform/store/FieldRead.h"
#include "platform/store/FieldValueParts.h"
#include "platform/store/KeyedFile.h"
#include "platform/store/Status.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace store {

// A file whose positions span fewer than this is read on one connection: below it, opening connections
// and starting threads costs about what the parts save.
inline constexpr std::int64_t kPositionsReadInParts = 20000;
// Beyond four parts the reads wait for the disk and for each other more than they gain, and every part
// holds a page cache of its own while it reads.
inline constexpr int kMostParts = 4;

// How many parts a read of a file whose positions span `positions` takes on a machine of `cores` cores.
int partsToRead(std::int64_t positions, unsigned cores);

// Reads `request` from `file` in parts, as one state of the file: nothing (no call of `into`'s either, or
// one whose takes a later start() forgets) when the file is to be read on its own connection instead: too
// small, inside a transaction of the caller, damaged, a part's connection not opened, or changed by other
// writers each time it was read. Otherwise Ok, or the failure, with the failing connection's error text
// in `errorText`. `order` gets the position of every record in the request's order, including those
// the conditions leave out. Every name in `request` must be the layout's.
std::optional<Status> readInParts(KeyedFile& file, const FieldRead& request, FieldValueParts& into,
                                  std::vector<std::int64_t>& order, std::string& errorText);

} // namespace store
