/*
 * Cuts a command line into words in one pass from left to right. Quoted and unquoted pieces are
 * added to the same open word until a separator outside quotes ends it, so a"b c"'d' gives the
 * single word "ab cd". The first error ends the pass, and the words found so far are dropped.
 */
#include "platform/os/ShellWords.h"

#include <optional>

namespace os {
namespace {

bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool escapableInDoubleQuotes(char c) {
    return c == '"' || c == '\\' || c == '$' || c == '`' || c == '\n';
}

} // namespace

std::variant<std::vector<std::string>, ShellWordsError> splitShellWords(std::string_view line) {
    std::vector<std::string> words;
    std::optional<std::string> word; // set once a word has begun, even an empty one ("")
    const auto endWord = [&] {
        if (word)
            words.push_back(std::move(*word));
        // Needed even after the move, which leaves the optional set: without it the next separator
        // would add another word.
        word.reset();
    };
    const auto current = [&]() -> std::string& {
        if (!word)
            word.emplace();
        return *word;
    };

    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (isSeparator(c)) {
            endWord();
        } else if (c == '\\') {
            if (i + 1 == line.size())
                return ShellWordsError{"the command line ends with a backslash"};
            ++i;
            // The joined newline opens no word, so it adds no empty one between two separators.
            if (line[i] != '\n') // a backslash-newline joins two lines
                current().push_back(line[i]);
        } else if (c == '\'') {
            const std::size_t close = line.find('\'', i + 1);
            if (close == std::string_view::npos)
                return ShellWordsError{"a single quote is not closed"};
            current().append(line.substr(i + 1, close - i - 1));
            i = close;
        } else if (c == '"') {
            // Opens the word before anything is read, so that "" yields an empty argument instead
            // of none.
            std::string& text = current();
            for (++i;; ++i) {
                if (i == line.size())
                    return ShellWordsError{"a double quote is not closed"};
                if (line[i] == '"')
                    break;
                // Before other characters the backslash is kept: "\n" typed as a backslash and the
                // letter n stays two characters, while \$ becomes $.
                if (line[i] == '\\' && i + 1 < line.size() && escapableInDoubleQuotes(line[i + 1])) {
                    ++i;
                    if (line[i] != '\n')
                        text.push_back(line[i]);
                } else {
                    text.push_back(line[i]);
                }
            }
        } else {
            current().push_back(c);
        }
    }
    endWord();
    return words;
}

} // namespace os
