// Where the words of a text are, for the spelling check: runs of letters (any character outside ASCII
// counts as one) with apostrophes inside them; a run holding a digit ("2nd", "A4") is no word to check.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

struct WordPlace {
    std::size_t from = 0; // bytes
    std::size_t length = 0;
    friend bool operator==(const WordPlace&, const WordPlace&) = default;
};

std::vector<WordPlace> WordsOf(std::string_view text);
