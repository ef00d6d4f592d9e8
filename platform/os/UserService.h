// The program as a service of the user's own systemd manager, started with the user's session whether or not
// a desktop is shown: its unit written into the user's unit folder and enabled (and started), or disabled
// and removed, and its state as systemctl reports it. A user unit runs under the user's own account, so no
// other account or password applies.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace os {

inline constexpr std::string_view kServiceUnitName = "belltide.service";

struct ServiceResult {
    bool succeeded = false;
    std::string report; // what went wrong, or what systemctl said
};

class UserService {
public:
    virtual ~UserService() = default;
    // Writes the unit, reloads the manager and enables the unit (and starts it when asked).
    virtual ServiceResult install(bool startNow) = 0;
    // Stops and disables the unit, removes it and reloads the manager.
    virtual ServiceResult remove() = 0;
    // The unit's state in systemctl's words.
    virtual ServiceResult status() = 0;
};

struct UserServiceSetup {
    std::filesystem::path unitTemplate; // the unit installed beside the program
    std::filesystem::path program;      // what the unit starts
    std::filesystem::path dataFolder;   // its working folder, which is its data folder
    std::filesystem::path unitFolder;   // userUnitFolder() unless a test says otherwise
    std::filesystem::path systemctl = "/usr/bin/systemctl";
};

// $XDG_CONFIG_HOME/systemd/user, else ~/.config/systemd/user.
std::filesystem::path userUnitFolder();

// The template's text with its ExecStart and WorkingDirectory set to the given program and folder, quoted
// and escaped as systemd reads them.
std::string UserServiceUnitText(std::string_view unitTemplate, const std::filesystem::path& program,
                                const std::filesystem::path& workingFolder);

std::unique_ptr<UserService> makeSystemdUserService(UserServiceSetup setup);

} // namespace os
