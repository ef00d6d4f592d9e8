// The check of a data file as it is opened for writing. Each version of a file (its size and time) is checked
// once in a process: another process may have written it, or a disk damaged it. A damaged file stays known as
// damaged, so the user is told once and every later opening reads it only.
//
// While the program starts, the checks of large files would keep the user waiting for its first window: they
// can be put off, and are then run side by side with the program, each file on a connection of its own; such
// a check gives way to the program's writes and starts again after them.
//
//   store::putOffOpeningChecks();      // files opened from now on are noted, not checked
//   ... the program's first window shows ...
//   store::runPutOffOpeningChecks();   // checks each noted file now; later openings check at once again
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace store {

class Connection;

// How long a check may take: small files are checked whole, a large one as far as it gets.
inline constexpr int kOpeningCheckMilliseconds = 1500;

// True when the file is known damaged or its check finds damage (`problems` says what). A file another
// writer holds is checked at a later opening; it is never taken for a damaged one.
bool openingCheckFindsDamage(Connection& connection, const std::filesystem::path& path,
                             const std::string& fileName, std::string& problems);

// The file was found damaged in this process (and the user told so): no write may reach it from then on,
// whichever connection holds it.
bool isKnownDamaged(const std::filesystem::path& path);

void putOffOpeningChecks();
// A file found damaged now is told as at its opening; connections already open to it read it only from then
// on (isKnownDamaged).
// `stop` says when to leave the rest unchecked (the program closes down); its next start checks them.
void runPutOffOpeningChecks(const std::function<bool()>& stop = {});

} // namespace store
