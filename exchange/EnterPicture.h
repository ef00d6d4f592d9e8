// The "Enter Picture..." dialog, in which the field choosers of the exports and import wizards let the
// user type the picture of one field. Runs on the caller's runtime thread, on top of its windows.
#pragma once

#include <string>
#include <string_view>

// The picture the user confirmed (at most 30 characters, trailing blanks gone), or an empty text when the
// user cancels or the window is closed; callers then keep the picture they had.
std::string EnterPicture(std::string_view picture);

// A picture the dialog accepts: one that begins with "@".
bool isAcceptablePicture(std::string_view picture);
