// Stand-ins for the process starter, the shell opener and the power control: each records every request
// and answers with the result a test sets, so nothing is started, opened or shut down.
#pragma once

#include "platform/os/PowerControl.h"
#include "platform/os/ProcessStarter.h"
#include "platform/os/ShellOpener.h"

#include <functional>
#include <ostream>
#include <vector>

namespace os {

// Readable requests in test failures.
void PrintTo(const ProcessRequest& request, std::ostream* out);
void PrintTo(const ShellOpenRequest& request, std::ostream* out);

} // namespace os

namespace os::testing {

class FakeProcessStarter final : public ProcessStarter {
public:
    StartResult start(const ProcessRequest& request) override;

    std::vector<ProcessRequest> requests;
    StartResult answer{true, {}};
    std::function<void(const ProcessRequest&)> onStart; // to note the order of calls across services
};

class FakeShellOpener final : public ShellOpener {
public:
    StartResult open(const ShellOpenRequest& request) override;

    std::vector<ShellOpenRequest> requests;
    StartResult answer{true, {}};
};

class FakePowerControl final : public PowerControl {
public:
    StartResult request(PowerAction action) override;

    std::vector<PowerAction> requests;
    StartResult answer{true, {}};
};

} // namespace os::testing
