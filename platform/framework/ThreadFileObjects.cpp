/*
 * Ties DictionaryInit to the start of each runtime thread and DictionaryKill to its end; the
 * thread number is ignored.
 */
#include "platform/framework/ThreadFileObjects.h"

#include "data/Dictionary.h"

namespace fw {

ThreadFileObjects::ThreadFileObjects()
    : hooks_([](rt::ThreadNumber) { DictionaryInit(); }, [](rt::ThreadNumber) { DictionaryKill(); }) {}

} // namespace fw
