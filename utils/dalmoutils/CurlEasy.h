// One libcurl transfer handle with what every transfer of the jobs shares: it never waits for ever on a
// silent server, verifies servers' certificates (against the file that SSL_CERT_FILE names, when set), and
// says what went wrong in words.
#pragma once

#include <curl/curl.h>

#include <string>

namespace dalmo {

class CurlEasy {
public:
    CurlEasy();
    ~CurlEasy();
    CurlEasy(const CurlEasy&) = delete;
    CurlEasy& operator=(const CurlEasy&) = delete;

    CURL* get() const { return handle_; }

    // Clears every option set since, keeping open connections for the next transfer.
    void reset();

    // The handle's own text for the last failure when it has one, else the library's text for the code.
    std::string describe(CURLcode code) const;

private:
    void setSharedOptions();

    CURL* handle_;
    char error_[CURL_ERROR_SIZE] = {};
};

// Frees the list when it goes.
class CurlList {
public:
    CurlList() = default;
    ~CurlList() { curl_slist_free_all(list_); }
    CurlList(const CurlList&) = delete;
    CurlList& operator=(const CurlList&) = delete;

    void add(const std::string& line) { list_ = curl_slist_append(list_, line.c_str()); }
    curl_slist* get() const { return list_; }

private:
    curl_slist* list_ = nullptr;
};

} // namespace dalmo
