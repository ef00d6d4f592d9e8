// The alarm list's search window ("Search", position kept under "BuscadorF3"): the text and direction of a
// search, which Do Search hands to the list through the shared search block and a press of the list's
// Search button; the window stays open and gets the focus back after each search. Cancel, or the list's
// close-down, closes it.
#pragma once

#include "platform/runtime/Event.h"
#include "ui/alarms/SearchBlock.h"

#include <memory>

// Runs on a thread of its own; `searchButton` is the control number of the list's Search button.
void SearchAlarms(std::shared_ptr<SearchBlock> block, rt::ThreadNumber listThread, int searchButton);
