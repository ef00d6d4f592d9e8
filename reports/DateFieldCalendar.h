// The calendar button beside a date entry: the date picker, placed just below and right of the button,
// starting at the entry's date; a date picked replaces the entry's.
#pragma once

#include "platform/runtime/Window.h"

#include <string_view>

// True when a date was picked.
bool pickDateForField(rt::Window& window, std::string_view button, std::string_view dateField);
