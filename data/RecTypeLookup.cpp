/*
 * Looks a code up in the file and keeps the hits as one bit per code, separately for each thread,
 * so the bits need no lock. They count only while the open file has the path they were collected
 * from; otherwise they are cleared and the file is asked again.
 */
#include "data/RecTypeLookup.h"

#include "data/Dictionary.h"
#include "data/RecTypes.h"

#include <bitset>
#include <filesystem>
#include <limits>

namespace {

constexpr std::size_t kCodes = std::size_t{std::numeric_limits<std::uint16_t>::max()} + 1;

struct FoundCodes {
    std::filesystem::path file;
    std::bitset<kCodes> codes;
};

thread_local FoundCodes found;

} // namespace

bool recTypeExists(long code) {
    // Must come before the casts: 65536 cut to 16 bits would become 0 and be answered as code 0.
    if (code < 0 || code > std::numeric_limits<std::uint16_t>::max())
        return false;
    auto& recTypes = Access<RecTypes>();
    if (!recTypes.isOpen() || recTypes.path() != found.file)
        found.codes.reset();
    else if (found.codes.test(static_cast<std::size_t>(code)))
        return true;
    // The lookup takes its key from the record buffer and may overwrite it, so the caller's record
    // is saved first and put back whether or not the code is found.
    const RecTypes saved = recTypes.record();
    recTypes.record().RECTYPECODE = static_cast<std::uint16_t>(code);
    const bool exists = recTypes.fetch(RecTypes::KeyRecType) == store::Status::Ok;
    recTypes.record() = saved;
    if (exists) {
        found.file = recTypes.path();
        found.codes.set(static_cast<std::size_t>(code));
    }
    return exists;
}
