// A command line typed by the user, cut into the arguments a POSIX shell would pass, without running a shell:
// blanks and tabs separate words; '...' keeps everything literally; "..." keeps everything but \" \\ \$ \`
// and a backslash-newline; a backslash outside quotes keeps the next character. Nothing is expanded: $HOME,
// ~, * and ; are plain characters, so a command can never do more than start the one program it names.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace os {

struct ShellWordsError {
    std::string reason;
};

// The words, or why the line cannot be read (a quote or a final backslash left open). An empty line gives no
// words.
std::variant<std::vector<std::string>, ShellWordsError> splitShellWords(std::string_view line);

} // namespace os
