// What the alarm log says of one alarm, read through the calling thread's file objects.
#pragma once

#include "data/Dictionary.h"
#include "data/ZozodLog.h"

#include <string>
#include <vector>

namespace testing_support {

// The texts of the alarm's log entries, oldest first.
inline std::vector<std::string> loggedTexts(std::int32_t zozodNo) {
    std::vector<std::string> texts;
    auto& log = Access<ZozodLog>();
    if (log.setOrder(ZozodLog::KEYLogDateLogTime) != store::Status::Ok)
        return texts;
    while (log.next() == store::Status::Ok)
        if (log.record().ZozodNo == zozodNo)
            texts.insert(texts.begin(), log.record().LogDesc.str()); // the key runs newest first
    return texts;
}

} // namespace testing_support
