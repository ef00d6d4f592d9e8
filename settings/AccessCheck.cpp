#include "settings/AccessCheck.h"

bool AccessPasswordRequired(const SettingsFile& file) {
    return file.readNumber(AdminPreferences::FgNeedPasswordForAccess) == 1 &&
           !file.read(AdminPreferences::AccessPassword).empty();
}

bool AccessAllowed(const SettingsFile& file, bool loggedIn) {
    return loggedIn || !AccessPasswordRequired(file);
}
