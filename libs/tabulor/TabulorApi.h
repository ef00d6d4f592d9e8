// Marks what libtabulor.so exports; everything else in the library stays hidden.
#pragma once

#define TABULOR_API [[gnu::visibility("default")]]
