/*
 * Opens the program's environment on a temporary folder and inserts sixteen recurrence types,
 * codes 0 to 15, aborting if one is refused.
 */
#include "bench/support/BenchFiles.h"

#include "data/Dictionary.h"
#include "data/RecTypes.h"
#include "data/ThreadFileObjects.h"

#include <cstdlib>

namespace bench_support {

// The folder is declared before the environment, so it outlives it.
BenchFiles::BenchFiles()
    : environment_({.data = folder_.path(), .windowState = folder_.path()}, kThreadFileObjects) {
    auto& recTypes = Access<RecTypes>();
    for (std::uint16_t code = 0; code <= 15; ++code) {
        recTypes.record() = RecTypes{code, "type"};
        if (recTypes.insert() != store::Status::Ok)
            std::abort();
    }
}

} // namespace bench_support
