// The controls of the alarm form: a sheet of two pages, the simple page with the fields most alarms need
// and the advanced page with every field, each page with its own copy of the shared fields (":2" on the
// simple page).
#pragma once

#include "platform/runtime/WindowSpec.h"

const rt::WindowSpec& UpdateAlarmsWindow();
