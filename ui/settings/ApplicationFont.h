// The application font of Main's Tools menu: which font the font dialog starts from, and what is kept in
// section AnyFont of the window-state file once one is chosen.
#pragma once

#include "platform/framework/WindowState.h"
#include "platform/runtime/Control.h"

// The kept font, each value still empty or -1 taken from the frame's own font.
rt::Font FontToOffer(const fw::AnyFont& kept, const rt::Font& frame);

// The chosen font to keep, with the on/off switch as it was.
fw::AnyFont FontToKeep(const rt::Font& chosen, const fw::AnyFont& kept);
