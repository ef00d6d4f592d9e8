// The form rules every form inherits, shown on forms over numbered notes (a numbered file) and tasks (a file
// with value checks).
#include "tests/platform/framework/FrameworkFixture.h"

#include "platform/framework/Form.h"
#include "tests/support/RepeatedText.h"

#include <gtest/gtest-spi.h>

using testing_support::repeated;

namespace {

// The percentage stands before the priority both here and in fields(), and the first test depends
// on that order: with both values wrong, OK has to complain about the percentage first.
const rt::WindowSpec kTaskWindow{.procedure = "TaskForm",
                                 .controls = {
                                     rt::entry("?TSK:PERCENTAGECOMPLETE", "@n3"),
                                     rt::entry("?TSK:PRIORITY", "@s1"),
                                     rt::button("?OK", "&OK"),
                                     rt::button("?CANCEL", "&Cancel"),
                                 }};

// Gives a window, two bindings and a primed value and checks nothing itself, so the refusals the
// test sees come from the inherited form and the rules of the Task file.
class TaskForm final : public fw::Form<Task> {
public:
    using Form::Form;

private:
    const rt::WindowSpec& spec() const override { return kTaskWindow; }
    std::vector<fw::FieldBinding<Task>> fields() const override {
        return {fw::bind("?TSK:PERCENTAGECOMPLETE", &Task::PercentageComplete),
                fw::bind("?TSK:PRIORITY", &Task::Priority)};
    }
    // The test reads this N back from the control before it types anything, which also shows that
    // a primed value reaches the window on an insert.
    void prime(Task& item) override { item.Priority = "N"; }
};

// Shared by NoteForm and MisspeltNoteForm, so the driver finds either form under the name
// NoteForm.
const rt::WindowSpec kNoteWindow{.procedure = "NoteForm",
                                  .controls = {
                                      rt::entry("?NUM:Note", "@s100"),
                                      rt::button("?OK", "&OK"),
                                      rt::button("?CANCEL", "&Cancel"),
                                  }};

class NoteForm final : public fw::Form<NumberedNote> {
public:
    using Form::Form;

private:
    const rt::WindowSpec& spec() const override { return kNoteWindow; }
    std::vector<fw::FieldBinding<NumberedNote>> fields() const override {
        return {fw::bind("?NUM:Note", &NumberedNote::Note)};
    }
};

// The binding's name is misspelt: the window's control is "?NUM:Note".
class MisspeltNoteForm final : public fw::Form<NumberedNote> {
public:
    using Form::Form;

private:
    const rt::WindowSpec& spec() const override { return kNoteWindow; }
    std::vector<fw::FieldBinding<NumberedNote>> fields() const override {
        return {fw::bind("?NUM:Nte", &NumberedNote::Note)};
    }
};

class FormTest : public FrameworkTest {
protected:
    // Walks the tasks in due order through the test thread's own access to the file, so it can
    // count while a form is open. setOrder() starts the walk over on each call, and the first
    // status other than Ok ends it.
    int storedItems() {
        int count = 0;
        auto& items = TestFiles::access<Task>();
        EXPECT_EQ(items.setOrder(Task::KeyDue), store::Status::Ok);
        while (items.next() == store::Status::Ok)
            ++count;
        return count;
    }
};

TEST_F(FormTest, OkStopsAtTheFirstFailingFieldInFormOrderWithItsMessageAndFocus) {
    fw::Response response = fw::Response::None;
    // The lambda writes response on the form's thread, so the test reads it only after
    // waitClosed().
    driver.start([&] { response = TaskForm(fw::Request::Insert, TestFiles::relate<Task>()).run(); });
    auto form = driver.window("TaskForm");
    EXPECT_EQ(form.caption(), "Record Will Be Added");
    EXPECT_EQ(form.value("?TSK:PRIORITY"), "N");
    // Both values are wrong, typed in reverse order and with the focus left on the priority, so
    // neither the typing order nor the focus can explain why the percentage is refused first.
    form.type("?TSK:PRIORITY", "X");
    form.type("?TSK:PERCENTAGECOMPLETE", "150");
    form.focusOn("?TSK:PRIORITY");
    form.press("?OK");

    auto first = driver.nextDialog();
    ASSERT_TRUE(first.message());
    EXPECT_EQ(first.message()->caption, "Range Error");
    first.answer(rt::Button::Ok);
    EXPECT_EQ(form.focus(), "?TSK:PERCENTAGECOMPLETE");
    EXPECT_EQ(driver.dialogs().size(), 1u); // the priority was not checked yet

    form.type("?TSK:PERCENTAGECOMPLETE", "50");
    form.press("?OK");
    auto second = driver.nextDialog();
    ASSERT_TRUE(second.message());
    EXPECT_EQ(second.message()->caption, "Value Error");
    second.answer(rt::Button::Ok);
    EXPECT_EQ(form.focus(), "?TSK:PRIORITY");
    // Two refused presses of OK have stored nothing; the task reaches the file with the third.
    EXPECT_EQ(storedItems(), 0);

    form.type("?TSK:PRIORITY", "H");
    form.press("?OK");
    EXPECT_TRUE(form.waitClosed());
    EXPECT_EQ(response, fw::Response::Completed);
    EXPECT_EQ(storedItems(), 1);
}

TEST_F(FormTest, CancellingANewNumberedRecordRemovesWhatNumberingAdded) {
    fw::Response response = fw::Response::None;
    driver.start([&] { response = NoteForm(fw::Request::Insert, TestFiles::relate<NumberedNote>()).run(); });
    auto form = driver.window("NoteForm");
    form.type("?NUM:Note", "Dentist");
    form.press("?CANCEL");
    EXPECT_TRUE(form.waitClosed());
    EXPECT_EQ(response, fw::Response::Cancelled);

    auto& alarms = TestFiles::access<NumberedNote>();
    ASSERT_EQ(alarms.setOrder(NumberedNote::KeyNumber), store::Status::Ok);
    // The very first next() after setOrder() finds nothing, so the record added to hold the number
    // is gone, not merely left blank.
    EXPECT_EQ(alarms.next(), store::Status::NotFound);
}

TEST_F(FormTest, SavingANewNumberedRecordKeepsTheNumberItWasGiven) {
    driver.start([&] { (void)NoteForm(fw::Request::Insert, TestFiles::relate<NumberedNote>()).run(); });
    auto form = driver.window("NoteForm");
    form.type("?NUM:Note", "Dentist");
    form.press("?OK");
    EXPECT_TRUE(form.waitClosed());

    auto& alarms = TestFiles::access<NumberedNote>();
    ASSERT_EQ(alarms.setOrder(NumberedNote::KeyNumber), store::Status::Ok);
    ASSERT_EQ(alarms.next(), store::Status::Ok);
    // The first number in an empty file is 1. The NotFound below shows that OK filled in the
    // numbered record instead of adding a second one.
    EXPECT_EQ(alarms.record().Number, 1);
    EXPECT_EQ(alarms.record().Note, "Dentist");
    EXPECT_EQ(alarms.next(), store::Status::NotFound);
}

TEST_F(FormTest, BindingAControlTheWindowLacksFailsAsTheFormOpensAndOkKeepsTheStoredField) {
    auto& notes = TestFiles::access<NumberedNote>();
    ASSERT_EQ(notes.primeRecord(), store::Status::Ok);
    notes.record().Note = "Dentist";
    ASSERT_EQ(notes.insert(), store::Status::Ok);
    const std::int32_t number = notes.record().Number;

    testing::TestPartResultArray failures;
    {
        // The misspelt binding reports its failure on the form's thread, so failures are
        // intercepted on all threads. The scope ends once the form has closed and before the
        // checks below, whose own failures must be reported as usual.
        const testing::ScopedFakeTestPartResultReporter intercept(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
        driver.start([number] {
            auto& files = TestFiles::access<NumberedNote>();
            // Each thread has its own record buffer, so the form's thread has to fetch the record
            // itself before it opens the form on a change.
            files.record().Number = number;
            if (files.fetch(NumberedNote::KeyNumber) == store::Status::Ok)
                (void)MisspeltNoteForm(fw::Request::Change, TestFiles::relate<NumberedNote>()).run();
        });
        auto form = driver.window("NoteForm");
        form.press("?OK");
        form.waitClosed();
    }
    // Any other failure raised inside the scope would land in this array too, so a size of 1 also
    // says that nothing else failed there.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("Window NoteForm has no control ?NUM:Nte"),
              std::string::npos);

    // Fetches from the file again: the buffer left over from the insert would say Dentist whatever
    // OK had written.
    notes.record().Number = number;
    ASSERT_EQ(notes.fetch(NumberedNote::KeyNumber), store::Status::Ok);
    EXPECT_EQ(notes.record().Note, "Dentist");
}

} // namespace

// A bound text is taken whole or not at all, counted in characters: never cut, and never cut in a character.
TEST(FieldBinding, ATextIsTakenWholeOrRefusedWithTheMessageThatSaysWhy) {
    const auto binding = fw::bind("?NUM:Note", &NumberedNote::Note);
    struct Case {
        const char* what;
        std::string typed;
        std::string refusal; // empty: taken
    };
    // The limit counts characters, not bytes: the 100 two-byte letters take 200 bytes, and the
    // mixed text has 24 * 4 + 4 = 100 characters in 24 * 9 + 16 = 232 bytes. Both are taken.
    const Case cases[] = {
        {"100 two-byte letters", repeated("Ё", 100), ""},
        {"100 signs of one to four bytes", repeated("aß€中", 24) + "😀😀😀😀", ""},
        {"101 letters", repeated("Ё", 101),
         "The text is too long to be kept: this field holds at most 100 characters, and 101 were entered."},
    };
    for (const Case& c : cases) {
        NumberedNote note;
        // A known earlier value shows that a refused text leaves the field as it was, neither
        // emptied nor filled with a shortened text.
        note.Note = "before";
        EXPECT_EQ(binding.take(note, c.typed, core::Picture("@s100")), c.refusal) << c.what;
        EXPECT_EQ(note.Note.str(), c.refusal.empty() ? c.typed : "before") << c.what;
    }
}

TEST_F(FormTest, OkRefusesATextTooLongForItsFieldWithItsMessageAndStoresItWholeOnceItFits) {
    fw::Response response = fw::Response::None;
    driver.start([&] { response = NoteForm(fw::Request::Insert, TestFiles::relate<NumberedNote>()).run(); });
    auto form = driver.window("NoteForm");
    form.type("?NUM:Note", repeated("Ё", 101));
    form.press("?OK");

    auto refusal = driver.nextDialog();
    ASSERT_TRUE(refusal.message());
    EXPECT_EQ(
        refusal.message()->text,
        "The text is too long to be kept: this field holds at most 100 characters, and 101 were entered.");
    refusal.answer(rt::Button::Ok);
    EXPECT_EQ(form.focus(), "?NUM:Note");
    auto& notes = TestFiles::access<NumberedNote>();
    ASSERT_EQ(notes.setOrder(NumberedNote::KeyNumber), store::Status::Ok);
    ASSERT_EQ(notes.next(), store::Status::Ok); // the record numbering added, not yet saved
    // Read while the form is still open: the refused text has not reached the file, not even its
    // first 100 letters.
    EXPECT_EQ(notes.record().Note.str(), "");

    form.type("?NUM:Note", repeated("Ё", 100));
    form.press("?OK");
    EXPECT_TRUE(form.waitClosed());
    EXPECT_EQ(response, fw::Response::Completed);
    // Starts the walk again; going on from the earlier next() would run past the one record there
    // is.
    ASSERT_EQ(notes.setOrder(NumberedNote::KeyNumber), store::Status::Ok);
    ASSERT_EQ(notes.next(), store::Status::Ok);
    EXPECT_EQ(notes.record().Note.str(), repeated("Ё", 100));
}
