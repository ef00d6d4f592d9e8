// The failure level that every file operation hands back; the user has already been told through the error
// manager where the file layer tells the user at all.
#pragma once

namespace store {

enum class [[nodiscard]] Status{
    Ok,
    NotFound,        // no record with that key, or no further record in the key order; or no such file
    DuplicateKey,    // a unique key would hold the same value twice
    CheckFailed,     // a value check refused the record
    ChangedByOther,  // the record was changed by another thread or process since it was read
    LayoutMismatch,  // the file holds another record layout; nothing was changed
    ReadOnly,        // the file could be opened for reading only
    TransactionBusy, // another writer held the files longer than the transaction wait
    Cancelled,       // the user declined to try again
    Failed,          // any other error of the store
};

} // namespace store
