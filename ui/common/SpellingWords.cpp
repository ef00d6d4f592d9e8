/*
 * Cuts a text into the words worth checking in one pass over its bytes: blanks and punctuation are
 * stepped over, then a run of letters, digits and inner apostrophes is taken whole and kept as a
 * byte offset and length, unless it held a digit.
 */
#include "ui/common/SpellingWords.h"

namespace {

bool isLetter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || byte >= 0x80;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::vector<WordPlace> WordsOf(std::string_view text) {
    std::vector<WordPlace> words;
    std::size_t at = 0;
    while (at < text.size()) {
        if (!isLetter(text[at]) && !isDigit(text[at])) {
            ++at;
            continue;
        }
        const std::size_t from = at;
        bool hasDigit = false;
        while (at < text.size()) {
            const char c = text[at];
            // In "don't" the apostrophe has a letter on both sides and stays in the word; in
            // "dogs' tails" a blank follows it, so the word ends at "dogs".
            const bool apostropheInside = c == '\'' && at + 1 < text.size() && isLetter(text[at + 1]) &&
                                          at > from && isLetter(text[at - 1]);
            if (!isLetter(c) && !isDigit(c) && !apostropheInside)
                break;
            hasDigit = hasDigit || isDigit(c);
            ++at;
        }
        if (!hasDigit)
            words.push_back({from, at - from});
    }
    return words;
}
