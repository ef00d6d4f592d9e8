#include "libs/tabulor/XlsOutputFile.h"

#include <cerrno>
#include <cstdint>
#include <random>
#include <string>
#include <system_error>

namespace tabulor {
namespace {

constexpr int kNameAttempts = 16;

// The error number of the call that just failed; some stdio calls fail without setting one.
int lastError() {
    return errno != 0 ? errno : EIO;
}

std::filesystem::path temporaryNameBeside(const std::filesystem::path& target) {
    thread_local std::mt19937_64 random{std::random_device{}()};
    constexpr std::string_view kHex = "0123456789abcdef";
    std::string suffix;
    for (std::uint64_t bits = random(); suffix.size() < 12; bits >>= 4)
        suffix.push_back(kHex[bits & 0xF]);
    return target.parent_path() / ("." + target.filename().string() + "." + suffix + ".tmp");
}

} // namespace

XlsOutputFile::~XlsOutputFile() {
    if (file_)
        discard();
}

int XlsOutputFile::create(const std::filesystem::path& target) {
    if (file_)
        return EBUSY;
    std::error_code error;
    if (std::filesystem::is_directory(target, error))
        return EISDIR;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::filesystem::path temporary = temporaryNameBeside(target);
        errno = 0;
        // "x": never take over a file that is already there.
        file_.reset(std::fopen(temporary.c_str(), "wbx"));
        if (file_) {
            target_ = target;
            temporary_ = temporary;
            failure_ = 0;
            return 0;
        }
        if (errno != EEXIST)
            return lastError();
    }
    return EEXIST;
}

int XlsOutputFile::write(std::string_view bytes) {
    if (!file_)
        return EBADF;
    if (failure_ != 0)
        return failure_;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size())
        return fail(lastError());
    return 0;
}

int XlsOutputFile::flush() {
    if (!file_)
        return EBADF;
    if (failure_ != 0)
        return failure_;
    errno = 0;
    if (std::fflush(file_.get()) != 0)
        return fail(lastError());
    return 0;
}

int XlsOutputFile::commit() {
    if (!file_)
        return EBADF;
    if (flush() == 0) {
        errno = 0;
        if (std::fclose(file_.release()) != 0)
            fail(lastError());
    }
    if (failure_ != 0) {
        const int failure = failure_;
        discard();
        return failure;
    }
    std::error_code error;
    std::filesystem::rename(temporary_, target_, error);
    if (error) {
        discard();
        return error.value();
    }
    return 0;
}

int XlsOutputFile::fail(int error) {
    failure_ = error;
    return error;
}

void XlsOutputFile::discard() {
    file_.reset();
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
}

} // namespace tabulor
