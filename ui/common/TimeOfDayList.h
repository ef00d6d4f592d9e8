// The times of day a time combo drops down: every half hour from midnight, as the picture shows them.
#pragma once

#include "platform/runtime/Control.h"

#include <string_view>
#include <vector>

std::vector<rt::Choice> TimeOfDayChoices(std::string_view picture);
