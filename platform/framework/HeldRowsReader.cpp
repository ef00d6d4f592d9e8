/*
 * Asks the C library to hand freed heap memory back.
 */
#include "platform/framework/HeldRowsReader.h"

#include <malloc.h>

namespace fw {

void returnMemoryOfEndedReads() {
    malloc_trim(0);
}

} // namespace fw
