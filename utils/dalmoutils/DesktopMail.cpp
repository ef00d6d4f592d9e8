/*
 * Builds an xdg-email command line from a message and waits for that program to end. Status 0
 * means the message was handed over, not that it was sent.
 */
#include "utils/dalmoutils/DesktopMail.h"

#include "utils/dalmoutils/ChildProcess.h"
#include "utils/dalmoutils/JobError.h"

namespace dalmo {

void handToDesktopMail(const MailContent& mail) {
    std::vector<std::string> argv{"xdg-email", "--utf8", "--subject", mail.subject, "--body", mail.body};
    for (const auto& file : mail.attachments) {
        argv.push_back("--attach");
        argv.push_back(file.string());
    }
    // Recipients are bare arguments after the options, each put through checkAddress before it is
    // added.
    for (const std::string& recipient : mail.recipients) {
        checkAddress(recipient);
        argv.push_back(recipient);
    }
    const int status = runProgram(argv);
    if (status != 0)
        throw JobError("the desktop's mail program did not take the e-mail (xdg-email ended with " +
                       std::to_string(status) + ")");
}

} // namespace dalmo
