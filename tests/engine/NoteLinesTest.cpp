/*
 * Checks how a note is cut into lines: at each line break and after 250 characters. A break of any
 * kind, CR LF, LF or CR, becomes one blank at the end of its line, and blanks at the end of the
 * note are dropped.
 */
#include "engine/NoteLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

std::string repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// The letters run through the alphabet, so a cut one character too early or late shows in the
// text.
std::string numbered(int characters) {
    std::string text;
    for (int i = 0; i < characters; ++i)
        text += static_cast<char>('a' + i % 26);
    return text;
}

struct Split {
    std::string name;
    std::string note;
    Lines lines;
};

class NoteLinesSplit : public ::testing::TestWithParam<Split> {};

TEST_P(NoteLinesSplit, CutsAtLineBreaksAndEvery250Characters) {
    EXPECT_EQ(NoteLines(GetParam().note), GetParam().lines);
}

const std::string k600 = numbered(600);

// The blank for a break counts towards the 250: after 249 characters it still fits, after 250 it
// becomes a line of its own. Likewise three blanks after 249 characters are split, one before the
// cut and two after. An empty note still gives one empty line.
INSTANTIATE_TEST_SUITE_P(
    Notes, NoteLinesSplit,
    ::testing::Values(
        Split{"Empty", "", {""}}, Split{"Blank", "    ", {""}}, Split{"OneLine", "Call Bob  ", {"Call Bob"}},
        Split{"ThreeLinesCrLf", "one\r\ntwo\r\nthree\r\n", {"one ", "two ", "three "}},
        Split{"LastLineWithoutBreak", "one\r\ntwo", {"one ", "two"}},
        Split{"LineFeedsAlone", "one\ntwo\nthree", {"one ", "two ", "three"}},
        Split{"CarriageReturnAlone", "one\rtwo", {"one ", "two"}},
        Split{"EmptyLineKept", "one\r\n\r\ntwo", {"one ", " ", "two"}},
        Split{"TrailingBlanksDropped", "one\r\n   ", {"one "}},
        Split{"SixHundredCharacters", k600, {k600.substr(0, 250), k600.substr(250, 250), k600.substr(500)}},
        Split{"CountsCharactersNotBytes", repeated("ä", 300), {repeated("ä", 250), repeated("ä", 50)}},
        Split{"BreakAfter250", numbered(250) + "\r\nz", {numbered(250), " ", "z"}},
        Split{"BreakWithinWindow", numbered(249) + "\r\nz", {numbered(249) + " ", "z"}},
        Split{"BlanksAcrossACut", numbered(249) + "   z", {numbered(249) + " ", "  z"}}),
    [](const auto& info) { return info.param.name; });

} // namespace
