// The %Message texts of the value checks that more than one file uses.
#pragma once

namespace checks {

inline constexpr const char* kRecTypesFile = "RecTypes";
// A text's place is its code, counted from 0, so 'Run Program' is 1. Add new texts at the end: one
// put in between would shift the meaning of codes already stored.
inline constexpr const char* kActions =
    "'Pop Up Message','Run Program','Play Sound','Send Email','Backup','Speak "
    "Message','Speak Time','FTP','Shutdown','Restart','Log Off','Open "
    "Document','Open Web Page'";
// Adjacent literals join into one string, so the blank after "Size" must stay.
inline constexpr const char* kWatchFileConditions =
    "'File Exists','Date/Time stamp changed','Date stamp changed','Time Stamp changed','File Size "
    "changed','File "
    "size greater than X k','File does NOT exist','Date/Time stamp NOT changed','Folder Has Changed'";
inline constexpr const char* kBackupTypes =
    "'No Compress','Compress First Tree Level','Compress Second Tree Level','Compress Each Folder'";
inline constexpr const char* kSourceActions =
    "'Nothing','Delete','Append DateTime To File Extension','Append "
    "String To File Extension','Move It To Another Folder'";
// Upload comes first because FTPFgUpload uses 0 for it.
inline constexpr const char* kUploadDownload = "'Upload','Download'";
inline constexpr const char* kIncludeExclude = "'Include','Exclude'";
// Only the wording; the limits are passed to rangeCheck as numbers and must be changed there too.
inline constexpr const char* kSnoozeRange = "0 .. 5000";
inline constexpr const char* kPercentRange = "0 .. 100";
inline constexpr const char* kDayOfMonthRange = "0 .. 31";

} // namespace checks
