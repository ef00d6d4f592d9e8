/*
 * Works out the guard state from the settings file on each call; both yes-or-no questions go
 * through accessGuard and so follow one rule.
 */
#include "settings/AccessCheck.h"

#include "platform/core/ProgramLog.h"

AccessGuard accessGuard(const SettingsFile& file) {
    if (file.readNumber(AdminPreferences::FgNeedPasswordForAccess) != 1)
        return AccessGuard::Open;
    // No value means unreadable and keeps access closed; an empty value means no password was set
    // and leaves it open.
    const std::optional<std::string> password = file.readPassword(AdminPreferences::AccessPassword);
    if (!password) {
        core::writeLog("The access password cannot be read; access stays closed until it is reset");
        return AccessGuard::Unreadable;
    }
    return password->empty() ? AccessGuard::Open : AccessGuard::Password;
}

bool AccessPasswordRequired(const SettingsFile& file) {
    return accessGuard(file) != AccessGuard::Open;
}

bool AccessAllowed(const SettingsFile& file, bool loggedIn) {
    const AccessGuard guard = accessGuard(file);
    // A login does not help when the state is Unreadable.
    return guard == AccessGuard::Open || (guard == AccessGuard::Password && loggedIn);
}
