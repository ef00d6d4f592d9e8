/*
 * Builds the contact addresses from a few constants and opens them through the desktop, with
 * failures reported by ShowUserMessageAside.
 */
#include "ui/main/ContactAddresses.h"

#include "engine/OpenWithDesktop.h"
#include "ui/main/UserMessageAside.h"

#include <string_view>

namespace {

constexpr std::string_view kSupportAddress = "support@belltide.example.org";
constexpr std::string_view kWebSite = "https://belltide.example.org/";
// Appended directly to the site address, which must therefore keep its closing slash.
constexpr std::string_view kForumPage = "forum/";

} // namespace

std::string SupportAddress() {
    return std::string(kSupportAddress);
}

std::string SupportMailAddress() {
    // The question mark separates the mail address from the subject.
    return "mailto:" + SupportAddress() + '?' + "Subject=Dalmo Zozod";
}

std::string WebSiteAddress() {
    return std::string(kWebSite);
}

std::string SupportForumAddress() {
    return WebSiteAddress() + std::string(kForumPage);
}

void OpenContactAddress(os::ShellOpener& shell, const std::string& address) {
    OpenWithDesktop(shell, {.target = address, .parameters = {}, .workingFolder = {}}, ShowUserMessageAside);
}
