// Taking over the preferences and e-mail settings of an earlier version's settings file: the running
// program's settings globals change at once, then the current settings file is written in one order.
// Only the keys below are carried over. A key of the earlier version that this version has no key for is
// left behind (it would mean nothing here), except `UseMapiEmail`, which is today's `UseEmailMethod`; the
// alternate-row colour, calendar type, access password, service settings and hot keys stay as they are.
// `DefaultSoundDirectory` is carried over when the earlier file names one and is otherwise left alone.
#pragma once

#include <filesystem>

class SettingsFile;

void CopyOldSettings(const std::filesystem::path& oldSettingsFile, int version, const SettingsFile& current);
