/*
 * Builds the profile code, description and host name columns, in that order. Headings, pictures
 * and alignment are fixed here, so a change reaches each list that calls it; only the widths come
 * from the caller, which may append columns of its own.
 */
#include "ui/alarms/FTPProfileColumns.h"

std::vector<fw::BrowseColumn<FTPProfiles>> ftpProfileColumns(int codeWidth, int descWidth, int hostWidth) {
    return {
        fw::browseColumn("PRO:ProfileCode", &FTPProfiles::ProfileCode, "@n6",
                         {.heading = "ProfileCode",
                          .width = codeWidth,
                          .align = rt::Align::Right,
                          .indent = 2,
                          .headingAlign = rt::Align::Centre}),
        fw::browseColumn("PRO:Desc", &FTPProfiles::Desc, "@s20",
                         {.heading = "Desc", .width = descWidth, .align = rt::Align::Left, .indent = 2}),
        fw::browseColumn("PRO:Hostname", &FTPProfiles::Hostname, "@s50",
                         {.heading = "Hostname", .width = hostWidth, .align = rt::Align::Left, .indent = 2})};
}
