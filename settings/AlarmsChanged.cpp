#include "settings/AlarmsChanged.h"

#include "platform/runtime/Event.h"
#include "settings/Globals.h"
#include "settings/UserEvents.h"

#include <utility>

void TellAlarmsChanged() {
    int list = 0;
    int main = 0;
    {
        auto globals = lockGlobals();
        if (std::exchange(globals->AlarmsChanged, 1) != 0)
            return;
        list = globals->BrowseAlarmsThread;
        main = globals->MainThread;
    }
    // A list that has just ended takes no more events: Main is told instead.
    if (list != 0 && rt::post(UserEvent::AlarmsChangedEvent, 0, list))
        return;
    if (main != 0)
        rt::post(UserEvent::AlarmsChangedEvent, 0, main);
}
