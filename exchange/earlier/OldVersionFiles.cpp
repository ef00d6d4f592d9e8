/*
 * Only joins names to the folder and never looks on disk, so a returned path may name no file; a
 * blank folder gives relative paths.
 */
#include "exchange/earlier/OldVersionFiles.h"

#include "platform/core/FixedWidthText.h"

#include <string>

OldVersionFiles OldVersionFilesIn(std::string_view folder) {
    const std::filesystem::path base{std::string(core::trimRight(folder))};
    return {.alarms = base / "alarms.tps",
            .notes = base / "alarmrtf.tps",
            .backup = base / "backup.tps",
            .profiles = base / "ftpprofi.tps",
            .log = base / "alarmlog.tps",
            .settings = base / "dalmoalarm.ini"};
}
