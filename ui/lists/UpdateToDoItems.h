// The form of one to-do item. From the to-do list it runs on the list's thread over that thread's
// ToDoItems buffer; Main starts it on a thread of its own for a new item, the request then coming as the
// thread's parameter.
#pragma once

#include "platform/framework/Request.h"
#include "platform/os/ShellOpener.h"

#include <string>

fw::Response UpdateToDoItems(fw::Request request, os::ShellOpener& shell);

// The parameter with which a thread of its own runs the form for a new item.
inline constexpr const char* kNewToDoItemRequest = "insert";
// A thread's procedure: the form for a new item when `request` is kNewToDoItemRequest; nothing otherwise.
void UpdateToDoItemsOnItsOwn(const std::string& request, os::ShellOpener& shell);
