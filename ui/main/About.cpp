/*
 * Shows the product's name, version and contact details in a small window. Transparent regions
 * over the two address lines take the clicks and pass the address to the desktop. A timer keeps
 * the repeat check of the sound player going while the window is open.
 */
#include "ui/main/About.h"

#include "engine/SoundPlayer.h"
#include "platform/core/Picture.h"
#include "platform/framework/WindowManager.h"
#include "ui/main/ContactAddresses.h"

namespace {

constexpr double kVersion = 5.44;

// Each link region has exactly the position and size of the label beneath it, so moving one means
// moving the other. The version label starts empty and is filled in init().
const rt::WindowSpec kWindow{
    .procedure = "About",
    .caption = "About",
    .position = {0, 0, 180, 110},
    .timer = 100,
    .controls = {
        rt::label("?STRING1", "Dalmo Zozod Vanta")
            .font({.face = "Comic Sans MS", .size = 14})
            .at(40, 6, 136, 14),
        rt::label("?STRING2", "Version:").at(40, 24, 36, 10),
        rt::label("?DZVERSION", "").at(78, 24, 30, 10),
        rt::image("?IMAGE1", "dalmoalarmicon.ico").at(6, 6, 28, 28),
        rt::label("?STRING4", "The belltide developers").at(40, 38, 136, 10),
        rt::prompt("?PROMPT1", "Contact:").at(6, 56, 32, 10),
        rt::label("?EMAIL", SupportAddress()).colours({.text = 0xFF0000}).at(40, 56, 136, 10),
        rt::region("?EMAILLINK").tip("Write to us").at(40, 56, 136, 10),
        rt::prompt("?PROMPT1:2", "Web Site:").at(6, 70, 32, 10),
        rt::label("?WEBSITE", WebSiteAddress()).colours({.text = 0xFF0000}).at(40, 70, 136, 10),
        rt::region("?WEBSITELINK").tip("Visit the web site").at(40, 70, 136, 10),
        rt::button("?EXIT", "Exit").at(136, 90, 40, 14),
    }};

class AboutWindow final : public fw::WindowManager {
public:
    explicit AboutWindow(os::ShellOpener& shell) : shell_(shell) {}

private:
    const rt::WindowSpec& spec() const override { return kWindow; }

    void init() override {
        WindowManager::init();
        // Two decimals are displayed, so the constant reads as 5.44.
        window().setText("?DZVERSION", core::Picture("@n5.2").format(kVersion));
    }

    void takeAccepted(const rt::Event& event) override {
        if (event.useName == "?EXIT")
            window().requestClose();
        else if (event.useName == "?EMAILLINK")
            OpenContactAddress(shell_, SupportMailAddress());
        else if (event.useName == "?WEBSITELINK")
            OpenContactAddress(shell_, WebSiteAddress());
    }

    void takeWindowEvent(const rt::Event& event) override {
        // The check is made only when a sound is open, and the base still gets every timer event.
        if (event.is(rt::event::Timer) && soundPlayer().isOpen())
            soundPlayer().RepeatSoundCheck();
        WindowManager::takeWindowEvent(event);
    }

    os::ShellOpener& shell_;
};

} // namespace

void About(os::ShellOpener& shell) {
    AboutWindow(shell).run();
}
