/*
 * Asks with No as the default button; the && means that emptyFile is called only after a Yes.
 */
#include "ui/lists/ClearLog.h"

#include "data/Dictionary.h"
#include "data/ZozodLog.h"
#include "platform/runtime/Dialogs.h"

bool ClearLog() {
    const rt::Button answer =
        rt::message("This will permanently delete all entries in the log. Are you sure?", "Clear Log File",
                    rt::Icon::Exclamation, rt::Button::Yes | rt::Button::No, rt::Button::No);
    return answer == rt::Button::Yes && Access<ZozodLog>().emptyFile() == store::Status::Ok;
}
