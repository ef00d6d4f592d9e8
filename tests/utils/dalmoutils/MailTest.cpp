/*
 * Runs dalmoutils as a separate process on a job file and judges it from outside, by its exit
 * status, its error output and what arrived. For SMTP jobs a local server script is started first,
 * because its port goes into the job file; it stores a received mail, which a second script takes
 * apart for comparison with the source files. Desktop mail jobs need no server: the arguments
 * given to xdg-email are read from a folder of fakes. In both kinds the job file must be gone
 * after the run.
 */
#include "settings/PasswordCipher.h"

#include "tests/support/TempDataFolder.h"
#include "tests/utils/dalmoutils/TestProcesses.h"

#include <gtest/gtest.h>

#include <optional>

namespace {
namespace fs = std::filesystem;
using dalmo_test::fileContent;
using dalmo_test::Finished;
using dalmo_test::LocalServer;
using dalmo_test::runDalmoutils;
using dalmo_test::writeFile;

constexpr const char* kUser = "sam";
// The umlaut, the blank and the ampersand make the password pass through XML escaping and UTF-8 on
// its way to the login.
constexpr const char* kPassword = "p\xC3\xA4ss w&rd";
constexpr int kJobFailed = 1;

enum class Server { Plain, StartTls, StartTlsWithLogin, Dropping };
// Right and RightSealed are the same password, stored as plain text or sealed by PasswordCipher;
// both must log in.
enum class Password { None, Right, RightSealed, Wrong };

// The logged text need only be a part of the error output, where successful jobs report as well.
// When delivered is false, no stored mail may exist.
struct MailCase {
    const char* label;
    Server server;
    Password password;
    std::string attachments; // relative to the test folder's "files"; ";" between
    int status;
    std::string logged;
    bool delivered;
};

// Works character by character, so the ampersand of an inserted entity is not escaped again: a&b<c
// becomes a&amp;b&lt;c. A bare > is allowed in XML text and stays.
std::string escaped(std::string text) {
    std::string out;
    for (const char c : text)
        out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : std::string(1, c);
    return out;
}

class MailJob : public testing::TestWithParam<MailCase> {
protected:
    // The attachments cover text with CRLF line ends, 70000 random bytes under a name with a blank
    // and an umlaut, and two files for one wildcard. The last two folders are handed to the
    // scripts as places to write to.
    MailJob() {
        writeFile(folder_.file("files/report.txt"), "Fish & chips <today>\r\nä ß €\r\n");
        writeFile(folder_.file("files/photo \xC3\xA4.bin"), dalmo_test::randomBytes(70000, 7));
        writeFile(folder_.file("files/one.csv"), "1,2\n");
        writeFile(folder_.file("files/two.csv"), "3,4\n");
        fs::create_directories(folder_.file("received"));
        fs::create_directories(folder_.file("read"));
    }

    std::vector<std::string> serverArguments(Server kind) {
        std::vector<std::string> arguments{folder_.file("received").string()};
        if (kind == Server::Dropping)
            arguments.push_back("--drop");
        // The certificate has to exist before the server starts, since the server gets the paths
        // on its command line. Both encrypted kinds need it; the login is added for one of them.
        if (kind == Server::StartTls || kind == Server::StartTlsWithLogin) {
            dalmo_test::makeThrowAwayCertificate(folder_.file("cert.pem"), folder_.file("key.pem"));
            arguments.insert(arguments.end(), {"--cert", folder_.file("cert.pem").string(), "--key",
                                               folder_.file("key.pem").string()});
        }
        if (kind == Server::StartTlsWithLogin)
            arguments.insert(arguments.end(), {"--user", kUser, "--password", kPassword});
        return arguments;
    }

    std::string jobFile(int port, Password password, const std::string& attachments) {
        std::string user;
        std::string stored;
        if (password != Password::None) {
            user = kUser;
            stored = password == Password::Wrong ? "not it" : kPassword;
            // Sealing is given the path of the test folder, the same folder the job file is
            // written to.
            if (password == Password::RightSealed)
                stored = PasswordCipher(folder_.path()).seal(stored);
        }
        std::string attachmentList;
        // Names become full paths joined by semicolons, and a wildcard is passed on unexpanded for
        // the program to resolve. The list goes into the XML unescaped, so neither a file name nor
        // the folder path may contain an ampersand or a <.
        for (const std::string& name : dalmoSplit(attachments))
            attachmentList += (attachmentList.empty() ? "" : ";") + folder_.file("files/" + name).string();
        // The message is written in its laid-out form, with a line break after the opening tag and
        // a blank before each line end. The expected body further down has neither.
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Dalmo>\n<Action>emailsmtp</Action>\n"
               "<domain>127.0.0.1</domain>\n<port>" +
               std::to_string(port) + "</port>\n<username>" + user + "</username>\n<password>" + escaped(stored) +
               "</password>\n<replytoaddress>alarm@example.test</replytoaddress>\n"
               "<sendername>Dalmo Zozod</sendername>\n<TheMessage>\nDear Sam, \n" +
               escaped("Fish & chips <today> \xC3\xA4 \xC3\x9F \xE2\x82\xAC") +
               " \n</TheMessage>\n<MailSendTo>sam@example.test; kim@example.test</MailSendTo>\n<MailSubject>" +
               escaped("Fish & chips <today> \xC3\xA4\xC3\x9F\xE2\x82\xAC") + "</MailSubject>\n<MailAttachments>" +
               attachmentList + "</MailAttachments>\n</Dalmo>\n";
    }

    static std::vector<std::string> dalmoSplit(const std::string& list) {
        std::vector<std::string> parts;
        for (std::size_t start = 0; start < list.size();) {
            // Without a further semicolon find returns npos, which min turns into the list's size,
            // so the last part runs to the end. An empty list gives no parts, and a semicolon at
            // the very end adds no empty one.
            const std::size_t end = std::min(list.find(';', start), list.size());
            parts.push_back(list.substr(start, end - start));
            start = end + 1;
        }
        return parts;
    }

    // A fresh fixture object is made for each case, so mails and certificates do not carry over.
    testing_support::TempDataFolder folder_;
};

TEST_P(MailJob, ReachesTheServerExactlyOrFailsSayingWhy) {
    const MailCase& test = GetParam();
    // Building the arguments also creates the certificate, and the job file below needs the port,
    // so the server has to come first.
    LocalServer server("smtp_server.py", serverArguments(test.server));
    const fs::path job = folder_.file("dalmo3.xml");
    writeFile(job, jobFile(server.port(), test.password, test.attachments));

    // The throw-away certificate is signed by no known authority; SSL_CERT_FILE names it to the
    // program so that the encrypted cases can verify the server. In the other cases no such file
    // was made.
    const Finished run = runDalmoutils(job, folder_.file("fakes"), {{"SSL_CERT_FILE", folder_.file("cert.pem").string()}});

    EXPECT_EQ(run.status, test.status) << run.errors;
    EXPECT_NE(run.errors.find(test.logged), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(job));
    EXPECT_EQ(fs::exists(folder_.file("received/1.eml")), test.delivered);
    if (!test.delivered)
        return;

    // These are the recipients the server was given, checked apart from the To header below: the
    // semicolon list of the job has to become two of them.
    EXPECT_EQ(fileContent(folder_.file("received/1.rcpt")), "sam@example.test\nkim@example.test\n");
    const auto lines =
        dalmo_test::pythonLines("read_mail.py", {folder_.file("received/1.eml").string(), folder_.file("read").string()});
    // The doubled backslashes match the reader's output, which shows a line break as the visible
    // characters \r\n. The line feed of the message has become CRLF in the mail.
    std::vector<std::string> expected{
        "from \"Dalmo Zozod <alarm@example.test>\"",
        "to \"sam@example.test, kim@example.test\"",
        "subject \"Fish & chips <today> \xC3\xA4\xC3\x9F\xE2\x82\xAC\"",
        "body \"Dear Sam,\\r\\nFish & chips <today> \xC3\xA4 \xC3\x9F \xE2\x82\xAC\"",
    };
    // The wildcard row has to arrive as the two files it matches, in this order.
    for (const std::string& name : dalmoSplit(test.attachments == "*.csv" ? "one.csv;two.csv" : test.attachments))
        expected.push_back("attachment \"" + name + "\"");
    EXPECT_EQ(lines, expected);
    // Contents are compared byte for byte by file name. An attachment that did not arrive would
    // not show up in this loop, but the comparison of the lines above already catches it.
    for (const auto& entry : fs::directory_iterator(folder_.file("read")))
        EXPECT_EQ(fileContent(entry.path()), fileContent(folder_.file("files") / entry.path().filename()))
            << entry.path().filename();
}

// Several failures must stop the whole job: one missing attachment keeps report.txt from being
// sent too, and a server without encryption gets no mail at all once a password is set. Without a
// password the same plain server is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, MailJob,
    testing::Values(
        MailCase{"PlainWithoutLogin", Server::Plain, Password::None, "report.txt;photo \xC3\xA4.bin", 0,
                 "dalmoutils: Send Email: sent to sam@example.test, kim@example.test with 2 attachments", true},
        MailCase{"StartTlsWithoutLogin", Server::StartTls, Password::None, "*.csv", 0,
                 "with 2 attachments", true},
        MailCase{"StartTlsWithLogin", Server::StartTlsWithLogin, Password::Right, "report.txt", 0,
                 "with 1 attachments", true},
        MailCase{"SealedPassword", Server::StartTlsWithLogin, Password::RightSealed, "", 0,
                 "with 0 attachments", true},
        MailCase{"LoginRefused", Server::StartTlsWithLogin, Password::Wrong, "report.txt", kJobFailed,
                 "dalmoutils: Send Email failed: the mail server 127.0.0.1 refused the login of sam", false},
        MailCase{"NoEncryptionForAPassword", Server::Plain, Password::Right, "", kJobFailed,
                 "offers no encrypted connection, so the password was not sent", false},
        MailCase{"MissingAttachment", Server::Plain, Password::None, "report.txt;missing*.pdf", kJobFailed,
                 "missing*.pdf does not exist", false},
        MailCase{"ConnectionDropped", Server::Dropping, Password::None, "photo \xC3\xA4.bin", kJobFailed,
                 "dalmoutils: Send Email failed: the mail server 127.0.0.1 did not take the e-mail", false}),
    [](const auto& info) { return info.param.label; });

TEST(DesktopMailJob, HandsTheMessageToTheDesktopsMailProgram) {
    testing_support::TempDataFolder folder;
    writeFile(folder.file("files/menu.pdf"), "%PDF");
    const fs::path job = folder.file("dalmotestemail.xml");
    // The server fields are empty apart from the port, as this kind of job does not use them. The
    // message stands on one line, so it has no layout to undo.
    writeFile(job, "<Dalmo>\n<Action>emailmapi</Action>\n<domain></domain>\n<port>25</port>\n<username></username>\n"
                   "<password></password>\n<replytoaddress></replytoaddress>\n<sendername></sendername>\n"
                   "<TheMessage>Fish &amp; chips &lt;today></TheMessage>\n"
                   "<MailSendTo>sam@example.test;kim@example.test</MailSendTo>\n"
                   "<MailSubject>Lunch \xC3\xA4\xC3\x9F\xE2\x82\xAC</MailSubject>\n<MailAttachments>" +
                       folder.file("files/*.pdf").string() + "</MailAttachments>\n</Dalmo>\n");

    const Finished run = runDalmoutils(job, folder.file("fakes"));

    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("dalmoutils: Send Email: handed to the desktop's mail program for sam@example.test, "
                              "kim@example.test"),
              std::string::npos)
        << run.errors;
    // The fake records one argument per line. The wildcard is already resolved to a full path, and
    // the recipients come last as separate arguments instead of one semicolon list.
    EXPECT_EQ(fileContent(folder.file("fakes/xdg-email.args")),
              "--utf8\n--subject\nLunch \xC3\xA4\xC3\x9F\xE2\x82\xAC\n--body\nFish & chips <today>\n--attach\n" +
                  folder.file("files/menu.pdf").string() + "\nsam@example.test\nkim@example.test\n");
    EXPECT_FALSE(fs::exists(job));
}

} // namespace
