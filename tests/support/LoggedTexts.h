// What the alarm log says of one alarm, read through the calling thread's file objects.
#pragma once

#include "data/ZozodLog.h"
#include "tests/support/StoredRecords.h"

#include <string>
#include <vector>

namespace testing_support {

// The texts of the alarm's log entries, oldest first.
inline std::vector<std::string> loggedTexts(std::int32_t zozodNo) {
    std::vector<std::string> texts;
    for (const ZozodLog& entry : allStoredRecords<ZozodLog>(ZozodLog::KEYLogDateLogTime))
        if (entry.ZozodNo == zozodNo)
            texts.insert(texts.begin(), entry.LogDesc.str()); // the key runs newest first
    return texts;
}

} // namespace testing_support
