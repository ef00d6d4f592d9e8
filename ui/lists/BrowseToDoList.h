// The to-do list, on a thread of its own: the items due, filtered by status and category and by the
// advanced data filter, from which the user adds, changes and deletes items, opens an item's related file
// and prints the list. Related files open through `shell`, which must outlive the list.
#pragma once

#include "platform/os/ShellOpener.h"

void BrowseToDoList(os::ShellOpener& shell);
