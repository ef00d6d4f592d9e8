/*
 * Uses the error_code overload, so a path that cannot be examined gives 0 instead of throwing.
 */
#include "platform/os/FolderExists.h"

#include <filesystem>

namespace os {

int ZUFOLDEREXISTS(std::string_view path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(std::filesystem::path(path), error) ? 1 : 0;
}

} // namespace os
