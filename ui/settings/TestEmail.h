// The test e-mail of the Preferences window: the checks that stop it, the job file "dalmotestemail.xml"
// (the alarm job's elements under the root "Dalmo", without an XML declaration) and the start of the
// utility program on it by its full path.
#pragma once

#include "engine/RunProgram.h"

#include <filesystem>
#include <optional>
#include <string>

struct TestEmail {
    int method = 0; // 0 the program's own sender, 1 the user's mail program, 2 Gmail
    std::string server;
    std::string port;
    std::string userName;
    std::string password; // in the clear as typed; the job carries it sealed
    std::string senderAddress;
    std::string senderName;
    std::string sendTo;
};

inline constexpr std::string_view kTestEmailJobName = "dalmotestemail.xml";

// The message that stops the test, checked in order; nothing when it may go.
std::optional<std::string> TestEmailRefusal(const TestEmail& email);

// The job, with the password as the job carries it (JobPassword).
std::string TestEmailXml(const TestEmail& email, std::string_view jobPassword);

// Writes the job into the data folder and starts the utility program on it; a failure to write or to start
// is told to the user and logged.
RunOutcome SendTestEmail(const TestEmail& email, const std::filesystem::path& dataFolder,
                         const std::filesystem::path& utilityProgram, const ProgramRunner& runner);
