/*
 * Lists, inspects, transfers, deletes and renames files on an FTP server over one reused libcurl
 * handle. Each operation calls prepare first, which clears the previous options and sets address
 * and login, then adds its own options and runs the transfer. That order matters, because options
 * hold pointers to local objects of the operation that set them, and prepare would also wipe
 * options set before it. Failures go through fail and become JobError, except that facts answers a
 * missing file with nothing.
 */
#include "utils/dalmoutils/FtpClient.h"

#include "utils/dalmoutils/JobError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>

namespace dalmo {
namespace {

struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileClose>;

// libcurl takes a returned count other than the one offered as a failed write, so the full size is
// given back.
std::size_t appendText(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

std::string escapedPart(CURL* handle, const std::string& part) {
    // The escaped text belongs to libcurl and is copied before curl_free, which accepts null.
    char* escaped = curl_easy_escape(handle, part.c_str(), static_cast<int>(part.size()));
    std::string text = escaped != nullptr ? escaped : "";
    curl_free(escaped);
    return text;
}

} // namespace

// FTP commands end at a line break, so text holding one would be read as more than one command.
void refuseLineBreak(const std::string& text, const std::string& described) {
    if (text.find_first_of("\r\n") != std::string::npos)
        throw JobError(described + " holds a line break");
}

FtpClient::FtpClient(FtpServer server) : server_(std::move(server)) {
    if (server_.host.empty())
        throw JobError("the FTP profile has no host name");
}

void FtpClient::prepare(const std::string& path) {
    refuseLineBreak(path, "the FTP path \"" + path + "\"");
    curl_.reset();
    CURL* handle = curl_.get();
    // Each part of the path escaped; a leading "/" names the server's root ("%2F" to the library).
    std::string url = "ftp://" + server_.host + ":" + std::to_string(server_.port == 0 ? 21 : server_.port) + "/";
    if (path.starts_with('/'))
        url += "%2F";
    std::size_t start = path.find_first_not_of('/');
    while (start != std::string::npos && start < path.size()) {
        const std::size_t end = path.find('/', start);
        url += escapedPart(handle, path.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            break;
        url += '/';
        start = end + 1;
    }
    // libcurl copies string options, so url may go when this method returns.
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "ftp");
    // Without a user name nothing is set, and libcurl logs in as anonymous.
    if (!server_.userName.empty()) {
        curl_easy_setopt(handle, CURLOPT_USERNAME, server_.userName.c_str());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, server_.password.c_str());
    }
    // Passive mode is the library's default; "-" asks for active mode on the machine's usual
    // address.
    if (!server_.passive)
        curl_easy_setopt(handle, CURLOPT_FTPPORT, "-");
}

void FtpClient::perform(const std::string& what) {
    const CURLcode result = curl_easy_perform(curl_.get());
    if (result != CURLE_OK)
        fail(result, what);
}

// Always throws. A refused login gets its own message, with the user's name but not the password.
void FtpClient::fail(CURLcode result, const std::string& what) const {
    if (result == CURLE_LOGIN_DENIED)
        throw JobError("the FTP server " + server_.host + " refused the login of " +
                       (server_.userName.empty() ? std::string("anonymous") : server_.userName));
    throw JobError("cannot " + what + ": " + curl_.describe(result));
}

std::vector<std::string> FtpClient::list(const std::string& folder) {
    // The closing slash makes libcurl list the folder instead of fetching a file of that name.
    prepare(folder.ends_with('/') ? folder : folder + "/");
    std::string listing;
    curl_easy_setopt(curl_.get(), CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(curl_.get(), CURLOPT_WRITEFUNCTION, appendText);
    curl_easy_setopt(curl_.get(), CURLOPT_WRITEDATA, &listing);
    perform("list the FTP folder " + folder);
    std::vector<std::string> names;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        // Lines end in CR LF on the wire and getline removes only the LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Some servers answer with the folder in front of each name.
        if (const auto slash = line.rfind('/'); slash != std::string::npos)
            line.erase(0, slash + 1);
        if (!line.empty() && line != "." && line != "..")
            names.push_back(line);
    }
    return names;
}

std::optional<RemoteFile> FtpClient::facts(const std::string& path) {
    prepare(path);
    curl_easy_setopt(curl_.get(), CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl_.get(), CURLOPT_FILETIME, 1L);
    // perform is not used here, since it would turn the two codes for a missing file into an
    // exception.
    const CURLcode result = curl_easy_perform(curl_.get());
    if (result == CURLE_REMOTE_FILE_NOT_FOUND || result == CURLE_FTP_COULDNT_RETR_FILE)
        return std::nullopt;
    if (result != CURLE_OK)
        fail(result, "look up " + path + " on the FTP server");
    RemoteFile file;
    curl_off_t size = -1;
    // Stays -1 when the server does not tell the time, and modified then carries that -1 to the
    // caller.
    curl_off_t modified = -1;
    curl_easy_getinfo(curl_.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
    curl_easy_getinfo(curl_.get(), CURLINFO_FILETIME_T, &modified);
    file.size = size;
    file.modified = static_cast<std::time_t>(modified);
    if (file.size < 0)
        return std::nullopt; // a folder, or nothing the server can send
    return file;
}

void FtpClient::upload(const std::filesystem::path& local, const std::string& path) {
    // Opened before prepare, so an unreadable local file is reported without contacting the
    // server.
    File in(std::fopen(local.c_str(), "rb"));
    if (!in)
        throw JobError("cannot read " + local.string() + ": " + std::strerror(errno));
    std::error_code error;
    const auto size = std::filesystem::file_size(local, error);
    prepare(path);
    curl_easy_setopt(curl_.get(), CURLOPT_UPLOAD, 1L);
    // No read function is set, so libcurl reads the FILE with fread; it must stay open until
    // perform returns.
    curl_easy_setopt(curl_.get(), CURLOPT_READDATA, in.get());
    // If the size cannot be read, file_size gives its largest value, which becomes -1 here: size
    // unknown to libcurl.
    curl_easy_setopt(curl_.get(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    perform("upload " + local.string() + " to " + path);
}

namespace {

struct Receiver {
    core::ReplacingFile& file;
    long long bytes = 0;
    std::error_code error;
};

std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto* receiver = static_cast<Receiver*>(user);
    // Returning 0 for a block makes libcurl stop the transfer; the reason waits in error for
    // download to report.
    receiver->error = receiver->file.write({data, size * count});
    if (receiver->error)
        return 0;
    receiver->bytes += static_cast<long long>(size * count);
    return size * count;
}

} // namespace

// Only writes into the file and returns the bytes received; finishing the replacement is left to
// the caller.
long long FtpClient::download(const std::string& path, core::ReplacingFile& into) {
    prepare(path);
    Receiver receiver{into, 0, {}};
    curl_easy_setopt(curl_.get(), CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(curl_.get(), CURLOPT_WRITEDATA, &receiver);
    try {
        perform("download " + path);
    } catch (const JobError&) {
        // A failed local write reaches perform as a transfer error, so the disk's own reason is
        // put in its place.
        if (receiver.error)
            throw JobError("cannot write " + into.target().string() + ": " + receiver.error.message());
        throw;
    }
    return receiver.bytes;
}

void FtpClient::runCommands(const std::vector<std::string>& commands, const std::string& what) {
    // The empty path gives an address with no file, enough to connect and log in.
    prepare("");
    CurlList list;
    for (const std::string& command : commands) {
        refuseLineBreak(command, "the FTP command \"" + command + "\"");
        list.add(command);
    }
    // libcurl does not copy the list, so it must live until perform returns. The commands run in
    // order and a refused one ends the transfer, so a rename whose RNFR fails never sends its
    // RNTO.
    curl_easy_setopt(curl_.get(), CURLOPT_QUOTE, list.get());
    // Without this the folder would be listed after the commands.
    curl_easy_setopt(curl_.get(), CURLOPT_NOBODY, 1L);
    perform(what);
}

void FtpClient::remove(const std::string& path) {
    // The path goes to the server as it is, not escaped as in an address.
    runCommands({"DELE " + path}, "delete " + path + " on the FTP server");
}

void FtpClient::rename(const std::string& from, const std::string& to) {
    runCommands({"RNFR " + from, "RNTO " + to}, "rename " + from + " to " + to + " on the FTP server");
}

} // namespace dalmo
