// A list's green bar as the settings have it: read each time the list shows a page, and the page shown again
// when Preferences has saved new settings, so that an open list follows at once. A list under a form of its
// thread misses the news, and shows it as the form returns.
#pragma once

#include "platform/framework/BrowseListBase.h"

class ListGreenBar final : public fw::WindowItem {
public:
    explicit ListGreenBar(fw::BrowseListBase& list);

    void init(rt::Window&) override {}
    bool takeEvent(const rt::Event& event) override;

private:
    fw::BrowseListBase& list_;
};
