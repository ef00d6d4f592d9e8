/*
 * Checks which key events SendKeyString sends for a given string, using a keyboard that only
 * records. One table compares full event sequences for modifiers, braces and skipped input, and a
 * second one checks that each token presses its own key. The remaining tests cover the pauses in
 * long strings and the empty string. Each test makes its own keyboard, so no events carry over.
 */
#include "libs/keystroker/SendKeyString.h"
#include "tests/libs/keystroker/RecordingKeyBackend.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace keystroker_test;
using keystroker::SendKeyString;

namespace {

struct KeyStringCase {
    const char* name;
    std::string keys;
    std::vector<KeyEvent> expected;
};

// Makes GoogleTest show a failing case by its name and not as a dump of the struct.
void PrintTo(const KeyStringCase& c, std::ostream* out) {
    *out << c.name;
}

class SendKeyStringCases : public ::testing::TestWithParam<KeyStringCase> {};

TEST_P(SendKeyStringCases, PressesTheExpectedKeys) {
    RecordingKeyBackend keyboard;
    SendKeyString(keyboard, GetParam().keys);
    // Compares the whole record, pauses included, so an extra release or a changed order fails as
    // well.
    EXPECT_EQ(keyboard.events, GetParam().expected);
}

// A sign presses its modifier at once and the release follows the next token. In "+A" the capital
// needs Shift too, but Shift is already held, so it goes down once. In "^{a" the brace has no
// partner and types nothing, yet it counts as the token Ctrl was held for, so Ctrl is up before
// the a. A backslash-x byte such as the one before "z" has no key and is dropped.
const KeyStringCase kCases[] = {
    {"PlusHoldsShiftForTheNextCharacter", "+a", {down(XK_Shift_L), down(XK_a), up(XK_a), up(XK_Shift_L)}},
    {"CapitalPressesShiftItself", "A", {down(XK_Shift_L), down(XK_a), up(XK_a), up(XK_Shift_L)}},
    {"HeldShiftIsNotPressedTwice", "+A", {down(XK_Shift_L), down(XK_a), up(XK_a), up(XK_Shift_L)}},
    {"DoubledPlusTypesOnePlus", "++", {down(XK_Shift_L), down(XK_equal), up(XK_equal), up(XK_Shift_L)}},
    {"DoubledCaretTypesOneCaret", "^^", {down(XK_Shift_L), down(XK_6), up(XK_6), up(XK_Shift_L)}},
    {"DoubledPercentTypesOnePercent", "%%", {down(XK_Shift_L), down(XK_5), up(XK_5), up(XK_Shift_L)}},
    {"CaretWithTokenIsCtrlEnterThenCtrlReleased",
     "^{CR}",
     {down(XK_Control_L), down(XK_Return), up(XK_Return), up(XK_Control_L)}},
    {"TokenNamesIgnoreCase", "{cr}", {down(XK_Return), up(XK_Return)}},
    {"PercentHoldsAlt", "%{F4}", {down(XK_Alt_L), down(XK_F4), up(XK_F4), up(XK_Alt_L)}},
    {"HeldModifiersAreReleasedShiftCtrlAlt",
     "%^+{END}",
     {down(XK_Alt_L), down(XK_Control_L), down(XK_Shift_L), down(XK_End), up(XK_End), up(XK_Shift_L),
      up(XK_Control_L), up(XK_Alt_L)}},
    {"ModifiersLastForOneTokenOnly",
     "+{TAB}b",
     {down(XK_Shift_L), down(XK_Tab), up(XK_Tab), up(XK_Shift_L), down(XK_b), up(XK_b)}},
    {"UnknownTokenSendsNothingAndTheRestIsSent", "{WORD}x", {down(XK_x), up(XK_x)}},
    {"BraceWithClosingTooCloseIsSkippedAndClosingTyped",
     "a{}b",
     {down(XK_a), up(XK_a), down(XK_Shift_L), down(XK_bracketright), up(XK_bracketright), up(XK_Shift_L),
      down(XK_b), up(XK_b)}},
    {"ClosingBraceBeforeTheOpeningIsTyped",
     "}a{b",
     {down(XK_Shift_L), down(XK_bracketright), up(XK_bracketright), up(XK_Shift_L), down(XK_a), up(XK_a),
      down(XK_b), up(XK_b)}},
    {"SkippedBraceStillEndsTheHeldModifiers",
     "^{a",
     {down(XK_Control_L), up(XK_Control_L), down(XK_a), up(XK_a)}},
    {"TrailingPlusLeavesShiftReleased",
     "ab+",
     {down(XK_a), up(XK_a), down(XK_b), up(XK_b), down(XK_Shift_L), up(XK_Shift_L)}},
    {"CharacterNoKeyTypesIsSkipped", "\xe9z", {down(XK_z), up(XK_z)}},
    {"CopyIsCtrlCThenAPause",
     "{COPY}",
     {down(XK_Control_L), down(XK_c), up(XK_c), up(XK_Control_L), pause(100)}},
    {"PasteIsCtrlVThenAPause",
     "{paste}",
     {down(XK_Control_L), down(XK_v), up(XK_v), up(XK_Control_L), pause(100)}},
};

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, SendKeyStringCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TokenKey {
    const char* token;
    KeySym key;
};

class KeyTokens : public ::testing::TestWithParam<TokenKey> {};

TEST_P(KeyTokens, TokenPressesItsKey) {
    RecordingKeyBackend keyboard;
    SendKeyString(keyboard, GetParam().token);
    // Exactly one press and one release are allowed, so a token that needed a modifier or a pause
    // does not belong in this table.
    EXPECT_EQ(keyboard.events, (std::vector{down(GetParam().key), up(GetParam().key)}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyTokens,
    ::testing::Values(TokenKey{"{CR}", XK_Return}, TokenKey{"{TAB}", XK_Tab}, TokenKey{"{SP}", XK_space},
                      TokenKey{"{BS}", XK_BackSpace}, TokenKey{"{RIGHT}", XK_Right},
                      TokenKey{"{LEFT}", XK_Left}, TokenKey{"{UP}", XK_Up}, TokenKey{"{DOWN}", XK_Down},
                      TokenKey{"{HOME}", XK_Home}, TokenKey{"{END}", XK_End},
                      TokenKey{"{PGDN}", XK_Page_Down}, TokenKey{"{PGUP}", XK_Page_Up},
                      TokenKey{"{INS}", XK_Insert}, TokenKey{"{DEL}", XK_Delete},
                      TokenKey{"{ESC}", XK_Escape}, TokenKey{"{F1}", XK_F1}, TokenKey{"{F12}", XK_F12},
                      TokenKey{"{PRTSC}", XK_Print}, TokenKey{"{WIN}", XK_Super_L},
                      TokenKey{"{CAPSLOCK}", XK_Caps_Lock}, TokenKey{"{NUMLOCK}", XK_Num_Lock},
                      TokenKey{"{ScrollLock}", XK_Scroll_Lock}));

// Number of key presses sent before each pause.
std::vector<std::size_t> pressesBeforePauses(const std::vector<KeyEvent>& events) {
    // Each mark is the running total since the start, not the presses since the last pause, so
    // pauses after 128 and 256 presses give {128, 256}. Shift presses count as well.
    std::vector<std::size_t> marks;
    std::size_t presses = 0;
    for (const KeyEvent& e : events) {
        if (e.kind == KeyEvent::Down)
            ++presses;
        else if (e.kind == KeyEvent::Pause) {
            // Position pauses last 128 ms. The 100 ms pause after {COPY} or {PASTE} would fail
            // here, so strings with those tokens cannot use this helper.
            EXPECT_EQ(e.value, 128u);
            marks.push_back(presses);
        }
    }
    return marks;
}

TEST(SendKeyString, LongStringPausesAfterEvery128Positions) {
    RecordingKeyBackend keyboard;
    SendKeyString(keyboard, std::string(300, 'k'));
    // 300 positions hold two full blocks of 128, and the 44 left over end without a pause.
    EXPECT_EQ(pressesBeforePauses(keyboard.events), (std::vector<std::size_t>{128, 256}));
    // Counting the releases shows that no key was lost around the pauses.
    EXPECT_EQ(std::count(keyboard.events.begin(), keyboard.events.end(), up(XK_k)), 300);
}

TEST(SendKeyString, PositionsCountTheSignsToo) {
    // 64 doubled plus signs reach position 128 having typed 64 plus signs, each a Shift and a key press.
    RecordingKeyBackend keyboard;
    SendKeyString(keyboard, std::string(128, '+') + "a");
    // Only 65 characters are typed, so counting typed characters would give no pause at all. The
    // press of the a comes after the pause and is not in the mark.
    EXPECT_EQ(pressesBeforePauses(keyboard.events), (std::vector<std::size_t>{64 * 2}));
}

TEST(SendKeyString, EmptyStringSendsNothing) {
    RecordingKeyBackend keyboard;
    SendKeyString(keyboard, "");
    // Checks the full record, so not even a pause may be sent.
    EXPECT_TRUE(keyboard.events.empty());
}

} // namespace
