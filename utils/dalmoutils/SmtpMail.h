// Sending the e-mail jobs to a mail server: STARTTLS whenever the server offers it (TLS from the start on
// port 465), and a login only over an encrypted connection, so a password never crosses the network in
// the clear.
#pragma once

#include "utils/dalmoutils/MailMessage.h"

#include <string>

namespace dalmo {

struct SmtpServer {
    std::string host;
    long port = 0;
    std::string userName;
    std::string password;
};

// The provider's own server for the "Gmail" method, with the user's account and app password.
SmtpServer gmailServer(std::string userName, std::string password);

// "smtps://host:465" for implicit TLS, else "smtp://host:port"; port 0 means 25.
std::string smtpUrl(const SmtpServer& server);

// Throws JobError with the server's refusal or the connection's failure.
void sendBySmtp(const SmtpServer& server, const MailContent& mail);

} // namespace dalmo
