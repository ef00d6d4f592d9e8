// The FTP server of one job: listing, file facts, transfers in binary, and the commands that delete or
// rename a file there. Paths are the server's: "/out/a.txt" from its root, "out/a.txt" from the login
// folder.
#pragma once

#include "platform/core/ReplacingFile.h"
#include "utils/dalmoutils/CurlEasy.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dalmo {

struct FtpServer {
    std::string host;
    long port = 21;
    bool passive = true;
    std::string userName;
    std::string password;
};

struct RemoteFile {
    long long size = -1;     // -1 when the server does not say
    std::time_t modified = -1;
};

// Throws JobError ("<described> holds a line break") when the text holds one: it would end the FTP command
// that carries it and start another.
void refuseLineBreak(const std::string& text, const std::string& described);

class FtpClient {
public:
    explicit FtpClient(FtpServer server);

    // The names in the folder. Throws JobError.
    std::vector<std::string> list(const std::string& folder);
    // Nothing when there is no such file. Throws JobError when the server cannot be asked.
    std::optional<RemoteFile> facts(const std::string& path);
    void upload(const std::filesystem::path& local, const std::string& path);
    // Returns the bytes written into the file.
    long long download(const std::string& path, core::ReplacingFile& into);
    void remove(const std::string& path);
    void rename(const std::string& from, const std::string& to);

private:
    void prepare(const std::string& path);
    void perform(const std::string& what);
    [[noreturn]] void fail(CURLcode result, const std::string& what) const;
    void runCommands(const std::vector<std::string>& commands, const std::string& what);

    FtpServer server_;
    CurlEasy curl_;
};

} // namespace dalmo
