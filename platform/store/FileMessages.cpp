/*
 * Builds the title and text of each message as a FileMessage value and returns it; nothing is
 * shown, logged or retried here. The functions keep no state and call only the joining helper
 * below, so they can be called in any order and from several threads at once. Names and error
 * texts go in exactly as given, so what a message says about the file's state is true only if the
 * caller picks the one that fits what happened.
 */
#include "platform/store/FileMessages.h"

namespace store::messages {
namespace {

// Joins up to seven pieces in order; those left out are empty views and add nothing. The result is
// a string of its own, so the pieces need to live only for the call.
std::string text(std::string_view a, std::string_view b = {}, std::string_view c = {},
                 std::string_view d = {}, std::string_view e = {}, std::string_view f = {},
                 std::string_view g = {}) {
    std::string all;
    // A piece added as an eighth parameter must be named in this list too, or it would be dropped
    // silently.
    for (std::string_view part : {a, b, c, d, e, f, g})
        all += part;
    return all;
}

} // namespace

FileMessage creationError(std::string_view file, std::string_view errorText) {
    return {"File Creation Error", text("Error: (", errorText, ") creating ", file, ".")};
}

FileMessage accessDenied(std::string_view file) {
    return {"Access Denied", text("Could not get write access to ", file, " so trying read-only.")};
}

FileMessage invalidKey(std::string_view file) {
    return {"Invalid Key", text(file, " key file is invalid. Key must be rebuilt.")};
}

FileMessage keyNotBuilt(std::string_view file, std::string_view errorText) {
    return {"Key was not built", text("Error: (", errorText, ") repairing key for ", file, ".")};
}

FileMessage accessError(std::string_view file, std::string_view errorText) {
    return {"File Access Error", text("File ", file, " could not be opened.  Error: ", errorText, ".")};
}

// Uses all seven pieces. The bars go into the text as they are; nothing here turns them into line
// breaks.
FileMessage autoIncrementError(std::string_view file, std::string_view key, std::string_view errorText) {
    return {"Auto Increment Error", text("Attempts to automatically number this record have failed.|File: ",
                                         file, "|Key: ", key, "|Error: ", errorText, ".|Try Again?")};
}

// The key comes last with no full stop after it, unlike the error texts.
FileMessage duplicateKey(std::string_view key) {
    return {"Duplicate Key Error", text("Adding this record creates a duplicate entry for the key: ", key)};
}

FileMessage insertError(std::string_view file, std::string_view errorText) {
    return {"Record Insert Error", text("An error was experienced during the creation of a record.|File: ",
                                        file, "|Error: ", errorText, ".")};
}

// Pass true only where the caller does put the other station's values on display, as the longer
// text promises it.
FileMessage changedByOther(bool showsNewValues) {
    if (showsNewValues)
        return {
            "Record Was Not Updated",
            "This record was changed by another station. Those changes will now be displayed. Use the Ditto "
            "Button or Ctrl+H to recall your changes."};
    return {"Record Was Not Updated", "This record was changed by another station."};
}

FileMessage updateError(std::string_view file, std::string_view errorText) {
    return {"Record was not updated",
            text("An error (", errorText, ") was experienced when making changes to the ", file, " file.")};
}

FileMessage deleteError(std::string_view file, std::string_view errorText) {
    return {
        "Record was not deleted",
        text("An error (", errorText, ") was experienced when deleting a record from the ", file, " file.")};
}

// The text promises that nothing was removed, so it fits only a removal undone as a whole.
FileMessage emptyError(std::string_view file, std::string_view errorText) {
    return {"File Not Emptied",
            text("An error (", errorText, ") was experienced when emptying the ", file,
                 " file. No record was removed.")};
}

FileMessage transactionCancelled(std::string_view file, std::string_view errorText) {
    return {"Transaction cancelled",
            text("Error: (", errorText, ") attempting to frame the transaction on ", file, ".")};
}

// Shares its title with transactionCancelled(); only the text tells a failed commit from a
// transaction that could not be framed.
FileMessage commitError(std::string_view file, std::string_view errorText) {
    return {"Transaction cancelled",
            text("Error: (", errorText, ") committing the changes to ", file, ". None of them were saved.")};
}

// What `message` holds depends on the kind: the list, the range, the bound or the name of the
// looked-up file. Range with field "Level" and message "1 to 9" gives "The value of Level must be
// in range 1 to 9."
FileMessage valueCheck(CheckKind kind, std::string_view field, std::string_view message) {
    switch (kind) {
    case CheckKind::List:
        return {"Value Error", text("The value of ", field, " must be in the list : ", message, ".")};
    case CheckKind::Range:
        return {"Range Error", text("The value of ", field, " must be in range ", message, ".")};
    case CheckKind::LowerBound:
        return {"Range Error", text("The value of ", field, " must be higher than ", message, ".")};
    // Leaves the switch for the return below, which also serves a value outside the enumerators,
    // so the function returns a message on every path.
    case CheckKind::Lookup:
        break;
    }
    return {"Field contents error",
            text("The value of ", field, " must be found in the ", message, " file.")};
}

FileMessage notANumber(std::string_view field) {
    return {"Value Error", text("The value of ", field, " is not a number.")};
}

FileMessage readError(std::string_view file, std::string_view errorText) {
    return {"File Read Error", text("An error (", errorText, ") was experienced when reading the ", file,
                                    " file. Records after this point could not be read.")};
}

// Says the file is already open for reading only; the caller must have seen to that, as nothing is
// opened here.
FileMessage damagedFile(std::string_view file, std::string_view path, std::string_view errorText) {
    return {"Damaged File",
            text("The ", file, " file (", path, ") is damaged: ", errorText,
                 ".|It has been opened for reading only, so nothing more is written into it.|Close the "
                 "program and restore the file from your latest backup.")};
}

} // namespace store::messages
