// The folder for the lock and the socket that keep one copy running per user. Without a session's runtime
// folder it lies under the shared temporary folder, where another user may have made its name first; such a
// folder is never used.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace os {

// XDG_RUNTIME_DIR when it is set and absolute. Otherwise "belltide-<uid>" in the temporary folder when it
// is the user's own (a folder, not a link, owned by the user, mode 0700), made so when missing; else a
// private "belltide-<uid>-XXXXXX" there, the same one for every copy (the log says why). Nothing, with the
// reason in `problem`, when neither can be had.
std::optional<std::filesystem::path> userRuntimeFolder(std::string& problem);

} // namespace os
