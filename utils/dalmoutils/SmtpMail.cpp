/*
 * Sends one composed e-mail through libcurl. sendBySmtp checks the server and addresses, composes
 * the message in memory, sets up the transfer and blocks until it ends, while curl pulls the text
 * through readUpload. Curl's result codes become JobError texts, with separate ones for a refused
 * login and missing encryption.
 */
#include "utils/dalmoutils/SmtpMail.h"

#include "utils/dalmoutils/CurlEasy.h"
#include "utils/dalmoutils/JobError.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace dalmo {
namespace {

constexpr long kDefaultPort = 25;
constexpr long kImplicitTlsPort = 465;
constexpr const char* kGmailHost = "smtp.gmail.com";
constexpr long kGmailPort = 587;

// Read position in the message. It holds a reference, so the message must outlive the transfer.
struct Upload {
    const std::string& text;
    std::size_t sent = 0;
};

// Curl calls this until it returns 0, which marks the end of the message. With a 16384-byte
// buffer, 40000 bytes go as 16384, 16384 and 7232, then 0.
std::size_t readUpload(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    const std::size_t n = std::min(size * count, upload->text.size() - upload->sent);
    std::memcpy(buffer, upload->text.data() + upload->sent, n);
    upload->sent += n;
    return n;
}

} // namespace

SmtpServer gmailServer(std::string userName, std::string password) {
    // An empty user name would make sendBySmtp skip the login, so it is refused here.
    if (userName.empty() || password.empty())
        throw JobError("the Gmail method needs the account name and its app password");
    return {kGmailHost, kGmailPort, std::move(userName), std::move(password)};
}

std::string smtpUrl(const SmtpServer& server) {
    const long port = server.port == 0 ? kDefaultPort : server.port;
    return std::string(port == kImplicitTlsPort ? "smtps://" : "smtp://") + server.host + ":" + std::to_string(port);
}

void sendBySmtp(const SmtpServer& server, const MailContent& mail) {
    if (server.host.empty())
        throw JobError("no mail server is set");
    // Addresses are put between angle brackets below; the check keeps out brackets and line breaks
    // that would break up the SMTP command.
    checkAddress(mail.senderAddress);
    if (mail.recipients.empty())
        throw JobError("the e-mail has no recipient");
    for (const std::string& recipient : mail.recipients)
        checkAddress(recipient);

    // Composed whole before connecting: a missing attachment stops the job before anything is sent.
    const std::string message = composeMessage(mail, std::time(nullptr));

    // The recipient list and the upload state are used by curl through pointers, not copied, so
    // they must live until curl_easy_perform returns.
    CurlEasy curl;
    CURL* handle = curl.get();
    CurlList recipients;
    for (const std::string& recipient : mail.recipients)
        recipients.add("<" + recipient + ">");
    const std::string url = smtpUrl(server);
    const std::string from = "<" + mail.senderAddress + ">";
    Upload upload{message};

    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(handle, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(handle, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(handle, CURLOPT_READDATA, &upload);
    // The cast matters: curl reads this variadic argument as a curl_off_t.
    curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));
    const bool login = !server.userName.empty();
    // With a login, curl must get TLS or give up before authenticating; without one, it continues
    // unencrypted if the server offers no TLS.
    curl_easy_setopt(handle, CURLOPT_USE_SSL, login ? CURLUSESSL_ALL : CURLUSESSL_TRY);
    if (login) {
        curl_easy_setopt(handle, CURLOPT_USERNAME, server.userName.c_str());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, server.password.c_str());
    }

    const CURLcode result = curl_easy_perform(handle);
    if (result == CURLE_LOGIN_DENIED)
        throw JobError("the mail server " + server.host + " refused the login of " + server.userName);
    if (result == CURLE_USE_SSL_FAILED)
        throw JobError("the mail server " + server.host +
                       " offers no encrypted connection, so the password was not sent");
    // Also reached when one recipient is refused, since curl by default fails the whole transfer
    // then.
    if (result != CURLE_OK)
        throw JobError("the mail server " + server.host + " did not take the e-mail: " + curl.describe(result));
}

} // namespace dalmo
