// Where the program's makers are reached: the addresses About's contact lines and the Help menu's Email
// Author, Web Site and Support Forum open with the desktop's default application.
#pragma once

#include "platform/os/ShellOpener.h"

#include <string>

std::string SupportAddress();     // as About shows it
std::string SupportMailAddress(); // a new e-mail to the support address, subject "Dalmo Zozod"
std::string WebSiteAddress();
std::string SupportForumAddress();

// Hands the address to the desktop; when it cannot open it, the user is told and the program log says why.
void OpenContactAddress(os::ShellOpener& shell, const std::string& address);
