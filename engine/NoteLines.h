// The lines in which an e-mail's message is written into its job file: each line holds up to 250 characters
// of the note; a line break of the note (CR LF, or a lone CR or LF) ends a line early and stays in it as one
// blank, so a reader can tell a line the user ended (it ends in that blank) from one cut for length (it runs
// on into the next; blanks that would end it are moved to the start of the next). Trailing blanks of the note
// are dropped; an empty note gives one empty line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> NoteLines(std::string_view note);
