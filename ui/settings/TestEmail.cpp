/*
 * Checks, writes and launches a test e-mail job. SendTestEmail does not repeat the checks of
 * TestEmailRefusal, so a caller has to ask that first. It then seals the password, has
 * TestEmailXml build the document, writes it into the data folder and starts the utility program
 * on the file.
 */
#include "ui/settings/TestEmail.h"

#include "engine/JobFile.h"
#include "engine/JobXmlDocument.h"
#include "platform/core/FixedWidthText.h"
#include "platform/core/ProgramLog.h"

namespace {

constexpr int kOwnSender = 0;
constexpr int kGmail = 2;

std::string trimmed(const std::string& text) {
    return std::string(core::trimRight(text));
}

// 1 gives emailmapi and 2 gives emailgmail; 0 and a number outside the list both fall to
// emailsmtp.
std::string_view actionOf(int method) {
    switch (method) {
    case 1:
        return "emailmapi";
    case kGmail:
        return "emailgmail";
    default:
        return "emailsmtp";
    }
}

} // namespace

// Fields are trimmed before the test, so one of trailing blanks alone counts as missing. Method 1
// needs only a recipient.
std::optional<std::string> TestEmailRefusal(const TestEmail& email) {
    if (trimmed(email.sendTo).empty())
        return "Please enter the reply to address so I know where to send the test email";
    if (email.method == kGmail && (trimmed(email.userName).empty() || trimmed(email.password).empty()))
        return "Please enter the GMail account name and password";
    if (email.method == kOwnSender && trimmed(email.server).empty())
        return "Please enter the smtp server name";
    return std::nullopt;
}

// The clear password in email is not read here; the element takes jobPassword instead.
std::string TestEmailXml(const TestEmail& email, std::string_view jobPassword) {
    JobXmlDocument xml("Dalmo", JobXmlDocument::Declaration::Left);
    xml.element("Action", actionOf(email.method));
    xml.element("domain", trimmed(email.server));
    xml.element("port", trimmed(email.port));
    xml.element("username", trimmed(email.userName));
    xml.element("password", jobPassword);
    xml.element("replytoaddress", trimmed(email.senderAddress));
    xml.element("sendername", trimmed(email.senderName));
    xml.element("TheMessage", "Congratulations. This is your test email from Dalmo Zozod");
    xml.element("MailSendTo", trimmed(email.sendTo));
    xml.element("MailSubject", "Test Email From Dalmo Zozod");
    xml.element("MailAttachments", "");
    return xml.finish();
}

RunOutcome SendTestEmail(const TestEmail& email, const std::filesystem::path& dataFolder,
                         const std::filesystem::path& utilityProgram, const ProgramRunner& runner) {
    const std::filesystem::path job = dataFolder / kTestEmailJobName;
    const auto password = JobPassword(dataFolder, trimmed(email.password));
    // An empty failure means the job was written. Without a sealed password WriteJobFile is not
    // called at all.
    const std::string failure = password ? WriteJobFile(job, TestEmailXml(email, *password))
                                         : std::string("the password cannot be sealed for the job");
    if (!failure.empty()) {
        core::writeLog("The test e-mail was not sent: " + failure);
        tellUser(runner.showMessage, {"Unable to write " + job.string(), {}});
        return {false, failure};
    }
    const RunOutcome outcome =
        RunProgram({{utilityProgram.string(), job.string()}, dataFolder, os::ShowMode::Normal},
                   utilityProgram.string() + " \"" + job.string() + "\"", runner);
    // Nothing else will read the job, and it holds a password.
    if (!outcome.started) {
        // A failed removal must not hide the start failure held in outcome. After a successful
        // start the file stays, as the program may still have to read it.
        std::error_code ignored;
        std::filesystem::remove(job, ignored);
    }
    return outcome;
}
