// Desktop mode or service mode, from how the program was started.
#include "app/ProgramMode.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramMode, OnlyTheServiceManagerStartsServiceModeAndTheUserCanAlwaysAskForTheDesktop) {
    struct Case {
        const char* name;
        app::StartFacts facts;
        app::ProgramMode mode;
    };
    const std::filesystem::path program = "/opt/belltide";
    const std::filesystem::path data = "/";
    using app::ProgramMode;
    // The facts are the switches, a folder, the program's folder and whether the service manager
    // started it. Service needs that last fact, no /exe, and a first folder other than the
    // program's. As /opt/../opt/belltide counts as /opt/belltide, comparing the two as plain text
    // would not be enough.
    const Case cases[] = {
        {"started by the user", {{}, data, program, false}, ProgramMode::Desktop},
        {"started by the service manager", {{}, data, program, true}, ProgramMode::Service},
        {"the service manager with /exe", {{"/exe"}, data, program, true}, ProgramMode::Desktop},
        {"the service manager from the program's folder",
         {{}, "/opt/../opt/belltide", "/opt/belltide", true},
         ProgramMode::Desktop},
        {"switches that once installed a service do nothing",
         {{"/iss", "/is", "/rs", "/silent"}, data, program, true},
         ProgramMode::Service},
        {"the same switches from the user",
         {{"/iss", "/is", "/rs", "/silent"}, data, program, false},
         ProgramMode::Desktop},
    };
    // The name tells in a failure which row of the table went wrong.
    for (const Case& c : cases)
        EXPECT_EQ(app::chooseMode(c.facts), c.mode) << c.name;
}

} // namespace
