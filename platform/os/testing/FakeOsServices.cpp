/*
 * Prints requests for test messages and implements the recording fakes, which append each request
 * to a public list before returning the preset answer.
 */
#include "platform/os/testing/FakeOsServices.h"

namespace os {

void PrintTo(const ProcessRequest& request, std::ostream* out) {
    *out << "{argv:";
    for (const std::string& argument : request.argv)
        *out << " [" << argument << "]";
    *out << ", folder: " << request.workingFolder << ", show: " << static_cast<int>(request.show) << "}";
}

void PrintTo(const ShellOpenRequest& request, std::ostream* out) {
    *out << "{target: [" << request.target << "], parameters: [" << request.parameters
         << "], folder: " << request.workingFolder << "}";
}

} // namespace os

namespace os::testing {

StartResult FakeProcessStarter::start(const ProcessRequest& request) {
    requests.push_back(request);
    // The request is already listed when the hook runs, and the answer is read afterwards, so a
    // hook may still change it.
    if (onStart)
        onStart(request);
    return answer;
}

StartResult FakeShellOpener::open(const ShellOpenRequest& request) {
    requests.push_back(request);
    return answer;
}

StartResult FakePowerControl::request(PowerAction action) {
    requests.push_back(action);
    return answer;
}

} // namespace os::testing
