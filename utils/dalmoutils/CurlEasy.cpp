/*
 * Creates a libcurl handle and gives it limits and certificate settings that survive a reset.
 * Constructor and reset both end in setSharedOptions, because curl_easy_reset drops those options
 * too.
 */
#include "utils/dalmoutils/CurlEasy.h"

#include "utils/dalmoutils/JobError.h"

#include <cstdlib>
#include <mutex>

namespace dalmo {
namespace {

constexpr long kConnectSeconds = 30;
// A transfer that moves less than a byte a second for this long has stalled.
constexpr long kStalledSeconds = 60;

// Global start-up must happen once, even when several threads create their first handle together.
void startLibrary() {
    static std::once_flag started;
    std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

CurlEasy::CurlEasy() {
    startLibrary();
    handle_ = curl_easy_init();
    if (handle_ == nullptr)
        throw JobError("cannot start a network transfer");
    setSharedOptions();
}

void CurlEasy::reset() {
    curl_easy_reset(handle_);
    // Emptied so that describe cannot return the text of an earlier transfer.
    error_[0] = '\0';
    setSharedOptions();
}

void CurlEasy::setSharedOptions() {
    // libcurl keeps this pointer into the object, one reason why it cannot be copied.
    curl_easy_setopt(handle_, CURLOPT_ERRORBUFFER, error_);
    curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    // There is no limit on total time, so a long transfer that keeps moving is not cut off.
    curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
    if (const char* authorities = std::getenv("SSL_CERT_FILE"); authorities != nullptr && *authorities != '\0')
        curl_easy_setopt(handle_, CURLOPT_CAINFO, authorities);
}

CurlEasy::~CurlEasy() {
    curl_easy_cleanup(handle_);
}

std::string CurlEasy::describe(CURLcode code) const {
    return error_[0] != '\0' ? std::string(error_) : std::string(curl_easy_strerror(code));
}

} // namespace dalmo
