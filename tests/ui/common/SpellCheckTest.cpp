// F7 on a field of a form: the spelling window walks the words the dictionary does not know, the
// corrected text comes back into the field, and the clipboard is left alone.
#include "ui/common/SpellingWords.h"
#include "ui/common/StandardWindowHelpers.h"
#include "ui/common/WordSpellCheck.h"

#include "data/ThreadFileObjects.h"
#include "platform/framework/WindowManager.h"
#include "platform/os/testing/FakeSpelling.h"
#include "platform/runtime/Clipboard.h"
#include "platform/runtime/Dialogs.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

namespace {

// The controls differ in whether F7 should check them: the plain entry and the note are checked,
// while the password, the list and the button must be passed over.
const rt::WindowSpec kForm{.procedure = "SpellForm",
                           .caption = "Spell Form",
                           .controls = {
                               rt::entry("?NAME", "@s60"),
                               rt::entry("?SECRET", "@s20").password(),
                               rt::text("?NOTE").multiLine(),
                               rt::list("?ROWS"),
                               rt::button("?OK", "OK"),
                           }};

class SpellForm final : public fw::WindowManager {
    const rt::WindowSpec& spec() const override { return kForm; }
    void init() override {
        WindowManager::init();
        // The row holds a word the dictionary does not know, so a list that was checked by mistake
        // would open the spelling window and fail the test.
        window().setRows("?ROWS", {{{{"mlik"}}}});
    }
    void takeAccepted(const rt::Event& event) override {
        if (event.useName == "?OK")
            window().requestClose();
    }
};

class SpellCheckTest : public testing_support::ProgramTest {
protected:
    SpellCheckTest() : ProgramTest(kThreadFileObjects) {
        spelling.words = {"Buy", "milk", "and", "bread", "the", "cat", "dog", "a", "line"};
        // "bred" has itself as its first suggestion, so taking the first one would change nothing;
        // a test that wants "bread" must choose row 2 or type the word.
        spelling.suggested = {{"mlik", {"milk", "mink"}}, {"bred", {"bred", "bread"}}, {"teh", {"the"}}};
        UseSpelling(&spelling);
        InstallWindowHelpers();
    }
    // The constructor hands out the address of the member `spelling`. This body runs before
    // members are destroyed, so the pointer is withdrawn while it still points at a live object.
    // The helpers' maker is also set outside the fixture and would otherwise carry over into later
    // tests.
    ~SpellCheckTest() override {
        fw::setWindowHelpersMaker({});
        UseSpelling(nullptr);
    }

    rt::DriverWindow openForm() { return driver.launch([] { SpellForm().run(); }); }

    // F7 on the field, then the spelling window as the test finds it (empty when none opened).
    rt::DriverWindow pressF7On(rt::DriverWindow& form, const std::string& field) {
        // The key goes to the focused control, so the focus is set first. The form is expected to
        // take F7 in every case, even on a field with nothing to check; what differs is whether a
        // window opens, and callers test the returned window for that.
        form.focusOn(field);
        EXPECT_TRUE(form.pressKey("F7"));
        return driver.isOpen("CheckSpelling") ? driver.window("CheckSpelling") : rt::DriverWindow();
    }

    os::testing::FakeSpelling spelling;
};

TEST_F(SpellCheckTest, AMisspeltWordIsFoundAndReplacedAndTheClipboardKeepsItsText) {
    auto form = openForm();
    form.type("?NAME", "Buy mlik and bred");
    rt::setClipboardText("what the user copied");
    // Counted after the test's own setClipboardText, so that a later difference can come only from
    // the spelling check.
    const auto putBefore = driver.clipboardHistory().size();
    // The answer to the closing message is queued in advance, because the message comes up as soon
    // as the last word has been dealt with.
    driver.answerNext(rt::Button::Ok);

    auto check = pressF7On(form, "?NAME");
    ASSERT_TRUE(check);
    EXPECT_EQ(check.value("?WORD"), "mlik");
    EXPECT_EQ(check.rows("?SUGGESTIONS"), (rt::Rows{{"milk"}, {"mink"}}));
    EXPECT_EQ(check.value("?CHANGETO"), "milk");
    check.press("?CHANGE");

    // The same window moves on to the next unknown word; "and" lies between the two and is skipped
    // because the dictionary has it.
    EXPECT_EQ(check.value("?WORD"), "bred");
    // Rows count from 1, so 2 is "bread"; choosing it also fills the "Change to" field.
    check.chooseRow("?SUGGESTIONS", 2);
    EXPECT_EQ(check.value("?CHANGETO"), "bread");
    check.press("?CHANGE");
    ASSERT_TRUE(check.waitClosed());

    EXPECT_EQ(form.value("?NAME"), "Buy milk and bread");
    EXPECT_EQ(rt::clipboardText(), "what the user copied");
    // Comparing the text alone would miss a check that used the clipboard and then put the old
    // text back. The history would have grown in that case.
    EXPECT_EQ(driver.clipboardHistory().size(), putBefore);
    const auto dialogs = driver.dialogs();
    const auto* done = std::get_if<rt::MessageRequest>(&dialogs.back());
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->text, "The spelling check is complete");
}

// The number of presses is part of each check. If the window stops at more words than there are
// presses, it stays open and waitClosed fails; this is how "ChangeAll" and "IgnoreAll" show that
// one press settles both places of "teh". Without a typed "Change to", the first suggestion is
// used, so "teh" becomes "the". The Cancel case shows that a change already made in the window
// does not reach the field when the check is abandoned.
TEST_F(SpellCheckTest, EachWayThroughTheWindowGivesTheTextTheUserMeant) {
    struct Case {
        const char* name;
        std::string typed;
        std::vector<std::string> presses; // on the spelling window, one per word it stops at
        std::string changeTo;             // typed into "Change to" before each press, unless empty
        std::string result;
    } const cases[] = {
        {"ChangeAllChangesLaterWordsUnasked", "teh cat and teh dog", {"?CHANGEALL"}, "", "the cat and the dog"},
        {"IgnoreAllLetsEveryOneStand", "teh cat and teh dog", {"?IGNOREALL"}, "", "teh cat and teh dog"},
        {"IgnoreStopsAtTheNextOne", "teh cat and teh dog", {"?IGNORE", "?CHANGE"}, "", "teh cat and the dog"},
        {"AWordTypedByTheUser", "a bred", {"?CHANGE"}, "bread", "a bread"},
        {"CancelKeepsTheTextAsItWas", "teh cat and teh dog", {"?CHANGE", "?CANCEL"}, "", "teh cat and teh dog"},
        {"WordsWithDigitsAndApostrophesInside", "teh 2nd cat's dog", {"?CHANGE"}, "", "the 2nd cat's dog"},
    };
    // With "cat's" known as a whole, the last case should stop at "teh" alone. "2nd" is not in the
    // dictionary either, so a stop there would need a second press and fail the case.
    spelling.words.insert("cat's");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = openForm();
        form.type("?NAME", c.typed);
        driver.answerNext(rt::Button::Ok);
        auto check = pressF7On(form, "?NAME");
        ASSERT_TRUE(check);
        for (const auto& press : c.presses) {
            if (!c.changeTo.empty())
                check.type("?CHANGETO", c.changeTo);
            check.press(press);
        }
        ASSERT_TRUE(check.waitClosed()) << "the window stopped at " << check.value("?WORD");
        EXPECT_EQ(form.value("?NAME"), c.result);
        // The form is closed before the next case opens its own, so no text is carried from one
        // case to another.
        form.press("?OK");
        ASSERT_TRUE(form.waitClosed());
    }
}

TEST_F(SpellCheckTest, ANoteIsCheckedLikeAnEntry) {
    auto form = openForm();
    // The unknown word is on the second line, so the replacement must land at the right place past
    // the line break and leave the break itself as it was.
    form.type("?NOTE", "a line\nteh cat");
    driver.answerNext(rt::Button::Ok);
    auto check = pressF7On(form, "?NOTE");
    ASSERT_TRUE(check);
    check.press("?CHANGE");
    ASSERT_TRUE(check.waitClosed());
    EXPECT_EQ(form.value("?NOTE"), "a line\nthe cat");
}

// No answer is queued here, since neither the spelling window nor a message is expected. That
// differs from a text whose words are all known, which still reports that the check is complete.
TEST_F(SpellCheckTest, NothingHappensWhereThereIsNothingToCheck) {
    struct Case {
        std::string field;
        std::string typed;
    } const cases[] = {
        {"?NAME", ""},          // empty
        {"?NAME", "   "},       // blanks only
        {"?ROWS", ""},          // a list, whatever its rows say
        {"?OK", ""},            // a button
        {"?SECRET", "mlik"},    // a password is never shown elsewhere
    };
    auto form = openForm();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field + " \"" + c.typed + "\"");
        // The list and the button cannot be typed into, so their cases leave the control as it is
        // and look only for windows and messages.
        if (form.control(c.field).kind == rt::ControlKind::Entry) {
            form.type(c.field, c.typed);
        }
        // The form is shared by all cases, so the count is taken afresh before each key press.
        const auto asked = driver.dialogs().size();
        EXPECT_FALSE(pressF7On(form, c.field));
        EXPECT_EQ(driver.dialogs().size(), asked);
        if (form.control(c.field).kind == rt::ControlKind::Entry) {
            EXPECT_EQ(form.value(c.field), c.typed);
        }
    }
}

TEST_F(SpellCheckTest, TextWithEveryWordKnownOpensNoWindowAndIsDone) {
    auto form = openForm();
    form.type("?NAME", "milk and bread");
    driver.answerNext(rt::Button::Ok);
    EXPECT_FALSE(pressF7On(form, "?NAME"));
    const auto dialogs = driver.dialogs();
    // The closing message is the one dialog of the whole test: with no unknown word, the check
    // goes straight to its end.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(std::get<rt::MessageRequest>(dialogs.back()).text, "The spelling check is complete");
    EXPECT_EQ(form.value("?NAME"), "milk and bread");
}

TEST_F(SpellCheckTest, WithoutTheDictionaryTheMessageNamesItAndTheFieldStays) {
    // The missing dictionary is reported under the name the speller gives, so an unusual name
    // shows that the message is built from it and not fixed.
    spelling.installed = false;
    spelling.name = "de_DE";
    auto form = openForm();
    form.type("?NAME", "Buy mlik");
    driver.answerNext(rt::Button::Cancel);
    EXPECT_FALSE(pressF7On(form, "?NAME"));
    const auto dialogs = driver.dialogs();
    ASSERT_FALSE(dialogs.empty());
    const auto* message = std::get_if<rt::MessageRequest>(&dialogs.back());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text, "Could not locate the de_DE spelling dictionary on your computer. Request Cancelled!");
    EXPECT_EQ(message->caption, "Notification...");
    EXPECT_EQ(form.value("?NAME"), "Buy mlik");
}

// An apostrophe belongs to a word when letters stand on both sides, so "rock'n'roll" is one word
// while the quotes around 'quoted' fall away. A group containing a digit is dropped whole: "2nd"
// does not leave "nd" behind.
TEST(SpellingWords, FindsTheWordsToCheck) {
    struct Case {
        std::string text;
        std::vector<std::string> words;
    } const cases[] = {
        {"", {}},
        {"  one, two.three ", {"one", "two", "three"}},
        {"don't 'quoted' rock'n'roll", {"don't", "quoted", "rock'n'roll"}},
        {"2nd A4 4 x1 word", {"word"}},
        {"Grüße aus Köln", {"Grüße", "aus", "Köln"}},
        {"line\nnext\ttab", {"line", "next", "tab"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> found;
        // Places are byte offsets into the text, as substr needs them. "Grüße" is five letters but
        // seven bytes in UTF-8, so counting letters would cut the words that follow at the wrong
        // places.
        for (const WordPlace& place : WordsOf(c.text))
            found.push_back(c.text.substr(place.from, place.length));
        EXPECT_EQ(found, c.words) << c.text;
    }
}

} // namespace
