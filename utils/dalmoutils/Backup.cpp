/*
 * Turns a selection of files into either one dated folder or a set of dated zip archives.
 * runBackup checks the job, selects the files, and then calls copyFiles, or sorts them by
 * archiveGroup and calls zipGroup once for each group. Both take their names from one shared
 * Outputs object and report to it what they finished. Its destructor deletes those outputs unless
 * keep() was reached, so an exception at a later step also takes back the archives completed
 * before it.
 */
#include "utils/dalmoutils/Backup.h"

#include "utils/dalmoutils/JobError.h"
#include "utils/dalmoutils/ZipArchiveWriter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <cmath>
#include <map>
#include <set>

namespace dalmo {
namespace fs = std::filesystem;
namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;
constexpr const char* kCopyFolderName = "Backup";

// "Data/letters" becomes "Data_letters", since a slash cannot stand in a file name. Two groups
// such as "a/b" and "a_b" end up alike; Outputs::fresh then tells their archives apart.
std::string flattened(std::string group) {
    if (group.empty())
        return kCopyFolderName;
    std::replace(group.begin(), group.end(), '/', '_');
    return group;
}

// Outputs of this run, taken back unless the whole backup succeeds.
class Outputs {
public:
    // Runs during unwinding when a step threw, so removal errors are swallowed rather than thrown.
    // remove_all serves for archives and for the copy folder alike.
    ~Outputs() {
        if (kept_)
            return;
        std::error_code ignored;
        for (const fs::path& path : paths_)
            fs::remove_all(path, ignored);
    }

    // A name not used on disk or earlier in this run: "<base>.zip", else "<base>-2.zip", ...
    fs::path fresh(const fs::path& folder, const std::string& base, const std::string& extension) {
        for (int n = 1;; ++n) {
            const fs::path candidate = folder / (base + (n == 1 ? "" : "-" + std::to_string(n)) + extension);
            std::error_code error;
            // symlink_status looks at the link itself, so a link that points nowhere still counts
            // as a name in use. used_ covers names handed out but not yet on disk.
            if (!fs::exists(fs::symlink_status(candidate, error)) && !used_.contains(candidate)) {
                used_.insert(candidate);
                return candidate;
            }
        }
    }

    void made(const fs::path& path) { paths_.push_back(path); }
    void keep() { kept_ = true; }
    const std::vector<fs::path>& paths() const { return paths_; }

private:
    std::set<fs::path> used_;
    std::vector<fs::path> paths_;
    bool kept_ = false;
};

// Written out by hand so a failure carries the system's own reason, such as a full disk.
void copyFile(const fs::path& source, const fs::path& copy) {
    struct Closer {
        int fd;
        // When open failed, the object still exists and is destroyed as the exception leaves,
        // hence the test for a negative descriptor.
        ~Closer() {
            if (fd >= 0)
                ::close(fd);
        }
    };
    const Closer in{::open(source.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0)
        throw JobError("cannot read " + source.string() + ": " + std::strerror(errno));
    // O_EXCL makes an existing file an error, so two sources can never end up silently in one
    // copy.
    const Closer out{::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)};
    if (out.fd < 0)
        throw JobError("cannot create " + copy.string() + ": " + std::strerror(errno));
    std::array<char, 64 * 1024> buffer{};
    for (;;) {
        const ssize_t got = ::read(in.fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw JobError("cannot read " + source.string() + ": " + std::strerror(errno));
        if (got == 0)
            break;
        // write may take less than it was given: of 65536 bytes read it may accept 40000, and the
        // next round offers the other 25536.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out.fd, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0)
                throw JobError("cannot copy " + source.string() + " to " + copy.string() + ": " +
                               std::strerror(errno));
            done += put;
        }
    }
    // Some write errors show up only when the data reaches the disk, so the copy counts as done
    // only after this.
    if (::fsync(out.fd) != 0)
        throw JobError("cannot copy " + source.string() + " to " + copy.string() + ": " + std::strerror(errno));
}

void copyFiles(const std::vector<BackupFile>& files, const fs::path& destination, const std::string& stamp,
               Outputs& outputs) {
    const fs::path target = outputs.fresh(destination, std::string(kCopyFolderName) + "_" + stamp, "");
    // Built under a hidden name in the same folder and renamed at the end, so the final name
    // appears only with the whole tree in it. For "Backup_S" the working name is
    // ".Backup_S.partial".
    const fs::path part = destination / ("." + target.filename().string() + ".partial");
    std::error_code error;
    // create_directory returns false without an error when the folder is already there. This
    // stands before the try, so a folder that this run did not make is not removed.
    if (!fs::create_directory(part, error))
        throw JobError("cannot create " + part.string() + ": " +
                       (error ? error.message() : std::string("it exists")));
    try {
        for (const BackupFile& file : files) {
            const fs::path copy = part / fs::path(file.name);
            fs::create_directories(copy.parent_path());
            copyFile(file.source, copy);
            // Set after the content is written, because writing would move the time again.
            fs::last_write_time(copy, fs::last_write_time(file.source));
        }
        fs::rename(part, target);
    } catch (const fs::filesystem_error& failure) {
        fs::remove_all(part, error);
        throw JobError("cannot copy " + failure.path1().string() + " into " + target.string() + ": " +
                       failure.code().message());
    } catch (const JobError&) {
        fs::remove_all(part, error);
        throw;
    }
    outputs.made(target);
}

void zipGroup(const std::string& group, const std::vector<const BackupFile*>& files, const BackupJob& job,
              const std::string& stamp, Outputs& outputs) {
    const fs::path& destination = job.destination;
    const std::string base = flattened(group) + "_" + stamp;
    // 1.5 megabytes give 1572864 bytes; 0 stays 0 and switches the splitting off.
    const auto limit = static_cast<std::uint64_t>(std::llround(job.maxZipSize * kMegabyte));
    int volume = 1;
    // Volumes of one group are named base, base_2, base_3 and so on; a "-2" after that comes from
    // Outputs::fresh when the name is taken.
    auto nextArchive = [&] {
        const std::string name = volume == 1 ? base : base + "_" + std::to_string(volume);
        ++volume;
        return std::make_unique<ZipArchiveWriter>(outputs.fresh(destination, name, ".zip"));
    };
    // An archive is reported to Outputs only once commit has returned, so the list holds finished
    // files.
    auto finish = [&](ZipArchiveWriter& archive) {
        archive.commit();
        outputs.made(archive.finalPath());
    };

    auto archive = nextArchive();
    for (const BackupFile* file : files) {
        std::error_code error;
        const std::uint64_t fileSize = fs::file_size(file->source, error);
        // The estimate adds the file at its full, unpacked size. With a limit of 1000 bytes, 700
        // in the archive and a file of 400, a new volume starts. An empty archive accepts a file
        // of whatever size, so one larger than the limit gets a volume instead of opening empty
        // ones for ever.
        if (limit > 0 && !archive->empty() && archive->size() + fileSize + file->name.size() > limit) {
            finish(*archive);
            archive = nextArchive();
        }
        archive->add(file->source, file->name);
    }
    finish(*archive);
}

} // namespace

std::string archiveGroup(const std::string& name, BackupType type) {
    const std::size_t fileStart = name.rfind('/');
    if (fileStart == std::string::npos)
        return {};
    const std::string folder = name.substr(0, fileStart);
    const std::size_t depth = type == BackupType::FirstLevel ? 2 : type == BackupType::SecondLevel ? 3 : 0;
    if (depth == 0)
        return folder;
    // Each round moves end to the next slash. For "Data/letters/2024/a.txt" the folder is
    // "Data/letters/2024": depth 2 stops at position 12 and gives "Data/letters"; depth 3 runs out
    // of slashes, and substr with npos gives the whole folder.
    std::size_t end = 0;
    for (std::size_t parts = 0; parts < depth && end != std::string::npos; ++parts)
        end = folder.find('/', end == 0 ? 0 : end + 1);
    return folder.substr(0, end);
}

BackupResult runBackup(const BackupJob& job, const std::string& stamp) {
    const fs::path& destination = job.destination;
    std::error_code error;
    if (destination.empty() || !fs::is_directory(destination, error))
        throw JobError("the backup destination " + destination.string() + " does not exist");
    // The range is checked on the number, before the cast to BackupType further down.
    if (job.type < 0 || job.type > static_cast<int>(BackupType::EachFolder))
        throw JobError("the backup type " + std::to_string(job.type) + " is not one of 0 to 3");
    // NaN passes the first comparison, as it is not less than 0, and is caught by isfinite along
    // with infinity.
    if (job.maxZipSize < 0 || !std::isfinite(job.maxZipSize))
        throw JobError("the largest archive size " + std::to_string(job.maxZipSize) + " is not a size");

    const std::vector<BackupFile> files = selectBackupFiles(job.sources);
    Outputs outputs;
    const auto type = static_cast<BackupType>(job.type);
    if (type == BackupType::Copy) {
        copyFiles(files, destination, stamp, outputs);
    } else {
        // The map sorts by name, so order keeps the groups as the selection first met them. The
        // groups hold pointers into files, which must stay unchanged until the archives are
        // written.
        std::vector<std::string> order;
        std::map<std::string, std::vector<const BackupFile*>> groups;
        for (const BackupFile& file : files) {
            auto [group, added] = groups.try_emplace(archiveGroup(file.name, type));
            if (added)
                order.push_back(group->first);
            group->second.push_back(&file);
        }
        for (const std::string& group : order)
            zipGroup(group, groups[group], job, stamp, outputs);
    }
    // The last step that decides: an exception before this point undoes the run.
    outputs.keep();
    return {files.size(), outputs.paths()};
}

} // namespace dalmo
