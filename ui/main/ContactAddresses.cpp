#include "ui/main/ContactAddresses.h"

#include "platform/core/ProgramLog.h"

#include <string_view>

namespace {

constexpr std::string_view kSupportAddress = "support@belltide.example.org";
constexpr std::string_view kWebSite = "https://belltide.example.org/";
constexpr std::string_view kForumPage = "forum/";

} // namespace

std::string SupportAddress() {
    return std::string(kSupportAddress);
}

std::string SupportMailAddress() {
    return "mailto:" + SupportAddress() + '?' + "Subject=Dalmo Zozod";
}

std::string WebSiteAddress() {
    return std::string(kWebSite);
}

std::string SupportForumAddress() {
    return WebSiteAddress() + std::string(kForumPage);
}

void OpenContactAddress(os::ShellOpener& shell, const std::string& address) {
    if (const os::StartResult result = shell.open({.target = address, .parameters = {}, .workingFolder = {}});
        !result.started)
        core::writeLog("The desktop could not be asked to open " + address + ": " + result.reason);
}
