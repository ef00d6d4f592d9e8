// The name and postal address of a contact as the clipboard gets it: one line for each part that is not
// blank, the state and zip code together on one line ("State  Zip"), every line ended by CR LF; an empty text
// when every part is blank.
#pragma once

#include "data/Contacts.h"

#include <string>

std::string ContactAddressText(const Contacts& contact);
