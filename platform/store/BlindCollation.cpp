/*
 * Gives SQLite an ordering for text keys that ignores ASCII letter case and trailing blanks.
 * SQLite calls collate, which passes both texts on to compareBlind, so C++ callers and the
 * database order keys alike.
 */
#include "platform/store/BlindCollation.h"

#include "platform/store/FieldTypes.h"
#include "platform/store/Sqlite.h"

#include <algorithm>
#include <sqlite3.h>

namespace store {
namespace {

// ASCII folding only: multi-byte characters compare by their bytes, which keeps the order stable and cheap.
unsigned char folded(char c) {
    // Unsigned, since where char is signed a byte above 127 would be negative and sort before
    // ASCII.
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

int collate(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return compareBlind(std::string_view(static_cast<const char*>(a), lengthA),
                        std::string_view(static_cast<const char*>(b), lengthB));
}

} // namespace

int compareBlind(std::string_view a, std::string_view b) {
    a = withoutTrailingBlanks(a);
    b = withoutTrailingBlanks(b);
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = folded(a[i]);
        const unsigned char y = folded(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // The common part is equal here, so the shorter text sorts first: "AB" before "abc".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

void registerBlindCollation(sqlite3* db) {
    sqlite3_create_collation(db, kBlindCollation, SQLITE_UTF8, nullptr, collate);
}

} // namespace store
