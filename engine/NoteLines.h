// The lines in which an e-mail's message is written into its job file: each line holds up to 250 characters
// of the note; a line break of the note (CR LF, or a lone CR or LF) ends a line early and stays in it as one
// blank. A reader rebuilds the note: a line of 250 characters that does not end in a blank was cut for length
// and runs on into the next; any other line ended at a line break of the note. (A cut that falls right after
// a blank reads back as a line break.) Trailing blanks of the note are dropped; an empty note gives one empty
// line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> NoteLines(std::string_view note);
