/*
 * Shows a ready-made report in a read-only box. The caller's string is moved into a temporary
 * window object that lives until run() returns, so the text needs no other owner; init puts it
 * into the box and takeAccepted asks for the close.
 */
#include "ui/settings/ServiceStatusWindow.h"

#include "platform/framework/WindowManager.h"

namespace {

const rt::WindowSpec kWindow{.procedure = "ServiceStatusWindow",
                             .caption = "Dalmo Zozod Service",
                             .controls = {
                                 rt::text("?ServiceStatus").multiLine().readOnly(),
                                 rt::button("?CLOSE", "&Close"),
                             }};

class ServiceStatus final : public fw::WindowManager {
public:
    explicit ServiceStatus(std::string report) : report_(std::move(report)) {}

private:
    const rt::WindowSpec& spec() const override { return kWindow; }

    void init() override {
        WindowManager::init();
        window().setValue("?ServiceStatus", report_);
    }

    // Close is the one control acted on; an event from elsewhere does nothing here.
    void takeAccepted(const rt::Event& event) override {
        if (event.useName == "?CLOSE")
            window().requestClose();
    }

    std::string report_;
};

} // namespace

void ServiceStatusWindow(std::string report) {
    ServiceStatus(std::move(report)).run();
}
