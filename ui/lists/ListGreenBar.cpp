/*
 * Gives the list a function that fetches the colour, not a colour, so the refresh on a settings
 * change is enough to bring in a new one.
 */
#include "ui/lists/ListGreenBar.h"

#include "settings/GreenBar.h"
#include "settings/UserEvents.h"

ListGreenBar::ListGreenBar(fw::BrowseListBase& list) : list_(list) {
    list_.setGreenBar(std::function<std::optional<rt::Colour>()>(GreenBarOfLists));
}

bool ListGreenBar::takeEvent(const rt::Event& event) {
    if (!event.is(UserEvent::SettingsChangedEvent))
        return false;
    list_.refresh();
    return true;
}
