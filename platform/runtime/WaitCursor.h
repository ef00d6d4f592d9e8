// The wait cursor: shown over the program's windows while one lives, so a user sees that a long search or
// load is under way. Nested ones show it once; it goes when the last one ends, on any thread.
//
//   { rt::WaitCursor busy; walkEveryRow(); }
#pragma once

namespace rt {

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace rt
