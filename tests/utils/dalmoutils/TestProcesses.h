// Programs the dalmoutils tests start and end themselves: the utility program on a job file, the local
// servers it talks to (each on a free loopback port of its own), and the independent readers of what it
// wrote. A server is ended by its own pid when the test ends.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace dalmo_test {

using Environment = std::map<std::string, std::string>;

struct Finished {
    int status = -1; // exit status, or 128 + signal
    std::string output;
    std::string errors;
};

Finished runToEnd(const std::vector<std::string>& argv, const Environment& changes = {});

// runToEnd of Debian's python3 on one of the test folder's scripts; the test fails when it fails.
std::vector<std::string> pythonLines(const std::string& script, const std::vector<std::string>& arguments);

class LocalServer {
public:
    // Starts the script and reads the port it prints first.
    LocalServer(const std::string& script, const std::vector<std::string>& arguments);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    int port() const { return port_; }

private:
    void stop();

    pid_t pid_ = -1;
    int port_ = 0;
};

// The utility program on a job file, with a PATH whose notify-send and xdg-email are the fakes in `fakes`
// (each writes its arguments, one a line, to <fakes>/<name>.args) and a display named, so failure notices go
// to the fake.
// `wrapper` goes in front of the program (a command that runs it in another setting).
Finished runDalmoutils(const std::filesystem::path& jobFile, const std::filesystem::path& fakes,
                       Environment changes = {}, const std::vector<std::string>& wrapper = {});

struct SmallDiskRun {
    Finished run;
    std::string left;        // the names in the folder afterwards, one a line
    std::string unavailable; // why no full disk could be made (the program was not run), else empty
};

// The utility program with the folder a tmpfs of 64 KiB, found full before the program starts: mounted in a
// namespace of its own where the test may make one, else directly when the test runs as root. Where neither
// works the program is not run and `unavailable` says why; the test then skips.
SmallDiskRun runDalmoutilsOnSmallDisk(const std::filesystem::path& jobFile, const std::filesystem::path& folder,
                                      const std::filesystem::path& fakes);

// A self-signed certificate and key for "localhost" and 127.0.0.1, made with openssl in the folder.
void makeThrowAwayCertificate(const std::filesystem::path& certificate, const std::filesystem::path& key);

std::string fileContent(const std::filesystem::path& file);
// Bytes that no compression shrinks, the same for the same seed.
std::string randomBytes(std::size_t size, unsigned seed);
// Readable and writable by its owner only.
void writeFile(const std::filesystem::path& file, const std::string& content);

} // namespace dalmo_test
