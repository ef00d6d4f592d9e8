// The keystroke library's C interface: type a key string into a window as if the user typed it, and find
// another program's window by part of its title. Window handles are X window ids.
//
// Key strings: "+" holds Shift, "^" Ctrl and "%" Alt for the next character or token; a sign written twice
// types the sign itself. Tokens in braces, any case: {CR} {TAB} {SP} {BS} {RIGHT} {LEFT} {UP} {DOWN} {HOME}
// {END} {PGDN} {PGUP} {INS} {DEL} {ESC} {F1}..{F12} {PRTSC} {WIN} {CAPSLOCK} {NUMLOCK} {SCROLLLOCK} {COPY}
// {PASTE}. Unknown tokens and characters that no key produces are skipped.
#pragma once

#include <stdint.h>

#define KEYSTROKER_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

// window: 0 = whatever has the focus now, 1 = the window the user last worked in, else that window.
// Returns 1 when the keys were sent; 0 when keys is empty, there is no X display, or the target window is
// gone, minimised or cannot be brought forward (then nothing is typed).
KEYSTROKER_API int32_t KEYSTROKER(const char* keys, uint32_t window);

// The first top-level window of another process whose title contains name, compared in upper case; 0 when
// name is empty, nothing matches or there is no X display.
KEYSTROKER_API uint32_t ZUNAME2HANDLE(const char* name);

#ifdef __cplusplus
}
#endif
