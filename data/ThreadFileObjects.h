// The program's data files as each thread holds them: every file manager and relation manager of the
// dictionary, made as a thread starts and freed as it ends.
#pragma once

#include "data/Dictionary.h"
#include "platform/store/ThreadFiles.h"

inline constexpr store::ThreadFiles kThreadFileObjects{&DictionaryInit, &DictionaryKill};
