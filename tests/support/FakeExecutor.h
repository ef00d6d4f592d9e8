// The action executor's services for a test: nothing is started, opened or shut down, every request is
// recorded, messages and pop-up notes go to the program log.
#pragma once

#include "engine/ExecuteZozod.h"
#include "platform/os/testing/FakeOsServices.h"

namespace testing_support {

struct FakeExecutor {
    os::testing::FakeProcessStarter processes;
    os::testing::FakeShellOpener shell;
    os::testing::FakePowerControl power;
    ExecutorServices services{.processes = processes,
                              .shell = shell,
                              .power = power,
                              .utilityProgram = "/opt/belltide/dalmoutils",
                              .showMessage = {},
                              .openPopUpNote = {}};
};

} // namespace testing_support
