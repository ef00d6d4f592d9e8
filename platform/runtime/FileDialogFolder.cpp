/*
 * Remembers, in one mutex-guarded pair of folders shared by all threads, where the last choice was
 * made, and lets it win over the home folder when a request names none.
 */
#include "platform/runtime/FileDialogFolder.h"

#include <mutex>

namespace rt {
namespace {

struct Folders {
    std::mutex mutex;
    std::string home;
    std::string lastChosen;
};

Folders& folders() {
    static Folders instance;
    return instance;
}

} // namespace

void setFileDialogHome(const std::filesystem::path& folder) {
    Folders& f = folders();
    std::lock_guard lock(f.mutex);
    f.home = folder.string();
    f.lastChosen.clear();
}

void placeFileDialog(FileRequest& request) {
    if (!request.startFolder.empty())
        return;
    Folders& f = folders();
    std::lock_guard lock(f.mutex);
    request.startFolder = f.lastChosen.empty() ? f.home : f.lastChosen;
}

void noteChosenFiles(FileDialogKind kind, const FileAnswer& answer) {
    if (answer.paths.empty())
        return;
    const std::filesystem::path chosen(answer.paths.front());
    // A chosen file /data/in/a.txt gives /data/in; a bare a.txt has an empty parent, and the
    // folder noted before is kept.
    const std::filesystem::path folder = kind == FileDialogKind::Folder ? chosen : chosen.parent_path();
    if (folder.empty())
        return;
    Folders& f = folders();
    std::lock_guard lock(f.mutex);
    f.lastChosen = folder.string();
}

} // namespace rt
