/*
 * Checks, without any connection, what is prepared before a mail server is contacted: the header
 * part of a composed message, the refusal of malformed addresses, and the URL chosen for a server.
 * Sender names and subjects may hold line breaks or long non-ASCII runs, and neither may disturb
 * the header structure. Refusals are expected as JobError.
 */
#include "utils/dalmoutils/JobError.h"
#include "utils/dalmoutils/MailMessage.h"
#include "utils/dalmoutils/SmtpMail.h"

#include <gtest/gtest.h>

#include <sstream>

namespace dalmo {
namespace {

// The header part ends at the first empty line. getline splits at the line feed, so a carriage
// return stays on its line and counts towards the size, and a folded header gives several entries.
std::vector<std::string> headerLines(const std::string& message) {
    std::vector<std::string> lines;
    std::istringstream in(message.substr(0, message.find("\r\n\r\n")));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

struct HeaderCase {
    const char* label;
    std::string senderName;
    std::string subject;
};

class MailHeaders : public testing::TestWithParam<HeaderCase> {};

// A line break in a text must never start a header of its own, nor any line longer than mail allows.
TEST_P(MailHeaders, StayOneHeaderEachAndShort) {
    MailContent mail;
    mail.senderAddress = "alarm@example.test";
    mail.senderName = GetParam().senderName;
    mail.recipients = {"sam@example.test"};
    mail.subject = GetParam().subject;
    for (const std::string& line : headerLines(composeMessage(mail, 0))) {
        // The word may still appear inside another header's value; what counts is that no line
        // starts with it.
        EXPECT_FALSE(line.starts_with("Bcc:")) << line;
        EXPECT_LE(line.size(), 78u) << line;
    }
}

// The umlaut subject is split into several literals because a hex escape takes in the hex digits
// that follow it: 9F directly before the letter e would be read as one longer number.
INSTANTIATE_TEST_SUITE_P(
    Cases, MailHeaders,
    testing::Values(HeaderCase{"SubjectWithLineBreak", "Dalmo", "Hello\r\nBcc: evil@example.test"},
                    HeaderCase{"NameWithLineBreak", "Dalmo\nBcc: evil@example.test", "Hello"},
                    HeaderCase{"LongUmlautSubject", "Dalmo",
                               "Gr\xC3\xBC\xC3\x9F"
                               "e \xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4 "
                               "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC "
                               "and a good deal more text to need several encoded words"}),
    [](const auto& info) { return info.param.label; });

class NotAddresses : public testing::TestWithParam<std::string> {};

TEST_P(NotAddresses, AreRefused) {
    EXPECT_THROW(checkAddress(GetParam()), JobError);
}

// The third address holds a closing bracket and a line break, which inside an SMTP command would
// end that command and begin another recipient.
INSTANTIATE_TEST_SUITE_P(Cases, NotAddresses,
                         testing::Values("nobody", "sam @example.test", "sam@example.test>\r\nRCPT TO:<x@y.test",
                                         "<sam@example.test>", ""));

struct ServerCase {
    const char* label;
    SmtpServer server;
    std::string url;
};

class SmtpServers : public testing::TestWithParam<ServerCase> {};

TEST_P(SmtpServers, AreReachedByTheRightUrl) {
    EXPECT_EQ(smtpUrl(GetParam().server), GetParam().url);
}

// Port 0 becomes 25, and 465 changes the scheme to smtps because there encryption starts with the
// connection. The Gmail row shows that account and password stay out of the URL.
INSTANTIATE_TEST_SUITE_P(Cases, SmtpServers,
                         testing::Values(ServerCase{"NoPortMeansTwentyFive", {"mail.example.test", 0, "", ""},
                                                    "smtp://mail.example.test:25"},
                                         ServerCase{"Submission", {"mail.example.test", 587, "", ""},
                                                    "smtp://mail.example.test:587"},
                                         ServerCase{"ImplicitTls", {"mail.example.test", 465, "", ""},
                                                    "smtps://mail.example.test:465"},
                                         ServerCase{"Gmail", gmailServer("bob@gmail.test", "app password"),
                                                    "smtp://smtp.gmail.com:587"}),
                         [](const auto& info) { return info.param.label; });

TEST(SmtpServers, GmailNeedsAccountAndPassword) {
    // Either part missing is refused as soon as the server is built, before there is a URL to
    // connect to.
    EXPECT_THROW(gmailServer("bob@gmail.test", ""), JobError);
    EXPECT_THROW(gmailServer("", "app password"), JobError);
}

} // namespace
} // namespace dalmo
