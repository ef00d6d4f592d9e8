// What Main does when an alarm falls due or is tested: the action executor, always on Main's thread, for the
// alarm and test flag the request carries.
#pragma once

#include "engine/CheckAlarms.h"

void PerformZozod(const FireZozodRequest& request);
