// The file layer's message titles and texts, each written once. %File is the file's name ("Alarms"),
// %ErrorText the store's own description of what failed.
#pragma once

#include "platform/store/ErrorSink.h"

#include <string_view>

namespace store {

enum class CheckKind { List, Range, LowerBound, Lookup };

namespace messages {

FileMessage creationError(std::string_view file, std::string_view errorText);
FileMessage accessDenied(std::string_view file);
FileMessage invalidKey(std::string_view file);
FileMessage keyNotBuilt(std::string_view file, std::string_view errorText);
FileMessage accessError(std::string_view file, std::string_view errorText);
FileMessage autoIncrementError(std::string_view file, std::string_view key, std::string_view errorText);
FileMessage duplicateKey(std::string_view key);
FileMessage insertError(std::string_view file, std::string_view errorText);
// `showsNewValues`: the caller shows the other station's values in place of the user's.
FileMessage changedByOther(bool showsNewValues);
FileMessage updateError(std::string_view file, std::string_view errorText);
FileMessage deleteError(std::string_view file, std::string_view errorText);
// Emptying the whole file failed; no record was removed.
FileMessage emptyError(std::string_view file, std::string_view errorText);
FileMessage transactionCancelled(std::string_view file, std::string_view errorText);
FileMessage commitError(std::string_view file, std::string_view errorText);
FileMessage valueCheck(CheckKind kind, std::string_view field, std::string_view message);
// A decimal that is not a number, or is infinite.
FileMessage notANumber(std::string_view field);
// A read that failed part-way: the records after it could not be read.
FileMessage readError(std::string_view file, std::string_view errorText);
// A file whose check at opening found damage: it is opened for reading only.
FileMessage damagedFile(std::string_view file, std::string_view path, std::string_view errorText);

} // namespace messages
} // namespace store
