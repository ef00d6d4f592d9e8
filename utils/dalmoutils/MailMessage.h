// An e-mail as it goes to the mail server: headers safe to send whatever the texts hold (no line break in a
// text can start a header of its own), a UTF-8 text body and the attachments, byte for byte.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace dalmo {

struct MailContent {
    std::string senderAddress;
    std::string senderName;
    std::vector<std::string> recipients;
    std::string subject;
    std::string body; // lines separated by "\n"
    std::vector<std::filesystem::path> attachments;
};

// The attachment list (";" between files, wildcards allowed) as files. Throws JobError naming the first
// file that is missing or a wildcard that matches nothing.
std::vector<std::filesystem::path> attachmentFiles(const std::string& list);

// Throws JobError for an address with blanks, line breaks or angle brackets, or without "@".
void checkAddress(const std::string& address);

// The whole message with CRLF line ends. Reads the attachments; throws JobError when one cannot be read.
std::string composeMessage(const MailContent& mail, std::time_t now);

// A header text as one or more UTF-8 encoded words when it is not plain ASCII.
std::string encodedHeaderText(const std::string& text);

} // namespace dalmo
