#include "platform/os/UserRuntimeFolder.h"

#include "platform/core/ProgramLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace os {
namespace {
namespace fs = std::filesystem;

constexpr mode_t kOwnerOnly = 0700;

std::string octal(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// Empty when the folder is the user's own: a folder itself (not a link to one), owned by the user and open to
// nobody else, so no one else can have put a lock or a link in it. The facts are those of the opened folder,
// and in the sticky temporary folder no one else can put another in its place afterwards.
std::string whyNotOwn(const fs::path& folder) {
    const int opened = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (opened < 0)
        return errno == ELOOP || errno == ENOTDIR ? "it is a link or not a folder" : std::strerror(errno);
    struct stat facts {};
    const int found = ::fstat(opened, &facts);
    ::close(opened);
    if (found != 0)
        return std::strerror(errno);
    if (facts.st_uid != ::getuid())
        return "it belongs to user " + std::to_string(facts.st_uid);
    if ((facts.st_mode & 07777) != kOwnerOnly)
        return "its mode is " + octal(facts.st_mode) + ", not 0700";
    return {};
}

// The user's private folders "<prefix>XXXXXX" in the temporary folder; the first by name serves every copy,
// so two copies still find each other.
std::optional<fs::path> firstPrivateFolder(const fs::path& temporary, const std::string& prefix) {
    std::optional<fs::path> first;
    std::error_code error;
    for (fs::directory_iterator entry(temporary, error), end; !error && entry != end; entry.increment(error)) {
        const fs::path& path = entry->path();
        if (path.filename().string().starts_with(prefix) && (!first || path < *first) && whyNotOwn(path).empty())
            first = path;
    }
    return first;
}

std::optional<fs::path> privateFolder(const fs::path& temporary, const std::string& prefix, std::string& problem) {
    if (auto found = firstPrivateFolder(temporary, prefix))
        return found;
    std::string made = (temporary / (prefix + "XXXXXX")).string();
    if (::mkdtemp(made.data()) == nullptr) {
        problem = "cannot make a folder in " + temporary.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // Another copy starting at the same moment may have made one too: both take the first.
    const auto chosen = firstPrivateFolder(temporary, prefix);
    if (chosen != fs::path(made))
        ::rmdir(made.c_str());
    if (!chosen)
        problem = "the folder made in " + temporary.string() + " is gone";
    return chosen;
}

} // namespace

std::optional<fs::path> userRuntimeFolder(std::string& problem) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/')
        return runtime;
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    if (error) {
        const char* named = std::getenv("TMPDIR");
        problem = "the temporary folder " + std::string(named != nullptr ? named : "/tmp") +
                  " cannot be used: " + error.message();
        return std::nullopt;
    }
    const std::string name = "belltide-" + std::to_string(::getuid());
    const fs::path usual = temporary / name;
    ::mkdir(usual.c_str(), kOwnerOnly);
    const std::string why = whyNotOwn(usual);
    if (why.empty())
        return usual;
    const auto folder = privateFolder(temporary, name + "-", problem);
    if (folder)
        core::writeLog("The lock folder " + usual.string() + " is not this user's own (" + why + "); " +
                       folder->string() + " is used instead");
    else
        problem = usual.string() + " is not this user's own (" + why + ") and " + problem;
    return folder;
}

} // namespace os
