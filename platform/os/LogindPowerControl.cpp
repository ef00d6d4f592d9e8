/*
 * Turns a PowerAction into one blocking sd-bus call to logind, and its result into a StartResult.
 * Each request opens its own system bus connection and closes it on return, so nothing is kept
 * between requests. PowerOff and Reboot go to the manager object, EndSession to the caller's
 * session object; a refusal is then put into words by outcome.
 */
#include "platform/os/PowerControl.h"

#include <systemd/sd-bus.h>

#include <cstring>
#include <string>

namespace os {
namespace {

constexpr const char* kService = "org.freedesktop.login1";
constexpr const char* kManagerPath = "/org/freedesktop/login1";
constexpr const char* kManagerInterface = "org.freedesktop.login1.Manager";
// logind resolves "auto" to the caller's own session, or to the user's graphical session when the caller
// runs outside one (service mode under the user's service manager).
constexpr const char* kOwnSessionPath = "/org/freedesktop/login1/session/auto";
constexpr const char* kSessionInterface = "org.freedesktop.login1.Session";

class Bus {
public:
    Bus() : error_(sd_bus_open_system(&bus_)) {}
    ~Bus() { sd_bus_flush_close_unref(bus_); }
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;
    int error() const { return error_; }
    sd_bus* get() const { return bus_; }

private:
    // Must stay declared before error_: members are initialised in this order, and the call that
    // sets error_ also writes this pointer, which a later nullptr initialiser would wipe out.
    sd_bus* bus_ = nullptr;
    int error_;
};

// sd-bus reports failure as a negative errno value, so -13 is looked up as 13. The message in
// `error` is preferred when there is one; `what` completes the sentence, as in "refused to
// restart: ".
StartResult outcome(int result, const sd_bus_error& error, const char* what) {
    if (result >= 0)
        return {true, {}};
    std::string reason = std::string("the session manager refused to ") + what + ": ";
    reason += error.message != nullptr ? error.message : std::strerror(-result);
    return {false, reason};
}

class LogindPowerControl final : public PowerControl {
public:
    StartResult request(PowerAction action) override {
        Bus bus;
        if (bus.error() < 0)
            return {false, std::string("cannot reach the session manager: ") + std::strerror(-bus.error())};
        sd_bus_error error = SD_BUS_ERROR_NULL;
        // An int, because sd-bus reads a "b" argument from the variable arguments as an int.
        const int interactive = 1;
        int result = 0;
        const char* what = "";
        switch (action) {
        case PowerAction::PowerOff:
            what = "power off";
            result = sd_bus_call_method(bus.get(), kService, kManagerPath, kManagerInterface, "PowerOff",
                                        &error, nullptr, "b", interactive);
            break;
        case PowerAction::Reboot:
            what = "restart";
            result = sd_bus_call_method(bus.get(), kService, kManagerPath, kManagerInterface, "Reboot",
                                        &error, nullptr, "b", interactive);
            break;
        case PowerAction::EndSession:
            what = "end the session";
            result = sd_bus_call_method(bus.get(), kService, kOwnSessionPath, kSessionInterface, "Terminate",
                                        &error, nullptr, "");
            break;
        }
        // Must come before the free: the message that outcome copies belongs to `error`.
        StartResult answer = outcome(result, error, what);
        sd_bus_error_free(&error);
        return answer;
    }
};

} // namespace

std::unique_ptr<PowerControl> makeLogindPowerControl() {
    return std::make_unique<LogindPowerControl>();
}

} // namespace os
