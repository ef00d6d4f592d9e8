// The include and exclude source lines of one backup alarm, on the alarm form's thread; its form is
// UpdateBackup.
#pragma once

#include <string>

void BrowseBackupParameters(const std::string& alarmNumber);
