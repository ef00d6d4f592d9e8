// The columns both FTP profile lists begin with, at the widths each list gives them.
#pragma once

#include "data/FTPProfiles.h"
#include "platform/framework/BrowseList.h"

#include <vector>

std::vector<fw::BrowseColumn<FTPProfiles>> ftpProfileColumns(int codeWidth, int descWidth, int hostWidth);
