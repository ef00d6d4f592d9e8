// The controls of the alarm form: a sheet of two pages, the simple page with the fields most alarms need
// and the advanced page with every field, each page with its own copy of the shared fields (":2" on the
// simple page).
#pragma once

#include "platform/runtime/WindowSpec.h"

// The window's size in each mode, in dialog units.
inline constexpr rt::Rect kSimpleSize{.width = 195, .height = 295};
inline constexpr rt::Rect kAdvancedSize{.width = 415, .height = 320};

const rt::WindowSpec& UpdateAlarmsWindow();
