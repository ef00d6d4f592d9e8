// A window with a control of every kind, and a procedure that writes what it receives to a journal.
//
// Its "?CHANGE" button changes the model as a window's own code would: the note's text, the Active
// check hidden, the name disabled, three list rows with the second chosen, the caption and the first
// status zone. "?CLOSE" and the File menu's Close end it; the close box asks first (journalled) and
// closes too.
#pragma once

#include "platform/runtime/WindowSpec.h"

#include "tests/support/Journal.h"

namespace qtview_test {

using testing_support::Journal;

const rt::WindowSpec& everyControlSpec();
void RunEveryControl(Journal& journal);

} // namespace qtview_test
