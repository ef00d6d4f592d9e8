// A combo filled from a file: its choices in key order, and a typed text that is no choice offered for
// adding with the question.
#include "tests/platform/framework/FrameworkFixture.h"

#include "platform/framework/FileDrop.h"
#include "tests/support/Journal.h"

namespace {

using testing_support::Journal;

const rt::WindowSpec kWindow{.procedure = "CategoryPicker",
                             .controls = {
                                 rt::combo("?NUM:Note", "@s100"),
                                 rt::button("?OK", "&OK"),
                             }};

class CategoryPicker final : public fw::WindowManager {
public:
    // The window keeps a reference to the journal, so the journal must outlive it.
    explicit CategoryPicker(Journal& journal)
        : journal_(journal), drop_(TestFiles::access<NumberedNote>(),
                                   {.useName = "?NUM:Note",
                                    .key = NumberedNote::KeyNumber,
                                    .text = [](const NumberedNote& n) { return n.Note.str(); },
                                    .value = {},
                                    .addNew = [](const std::string& typed) -> std::optional<std::string> {
                                        // Called with the typed text once the user agrees to add
                                        // it. An empty result means that nothing was added,
                                        // whether priming or inserting failed.
                                        auto& notes = TestFiles::access<NumberedNote>();
                                        if (notes.primeRecord() != store::Status::Ok)
                                            return std::nullopt;
                                        notes.record().Note = typed;
                                        if (notes.insert() != store::Status::Ok)
                                            return std::nullopt;
                                        // Hands back the text as the record now holds it and not
                                        // as it was typed.
                                        return notes.record().Note.str();
                                    }}) {
        addItem(drop_);
    }

private:
    const rt::WindowSpec& spec() const override { return kWindow; }
    void takeAccepted(const rt::Event& event) override {
        // Use name, a blank, then the value, so a cleared combo leaves a line that ends in a
        // blank. A text that is refused never gets here and leaves no line.
        journal_.add(event.useName + " " + window().value("?NUM:Note"));
    }

    Journal& journal_;
    fw::FileDrop<NumberedNote> drop_;
};

class FileDropTest : public FrameworkTest {
protected:
    // The assertions leave only this helper when they fail; the calling test goes on.
    void addNote(const char* text) {
        auto& notes = TestFiles::access<NumberedNote>();
        ASSERT_EQ(notes.primeRecord(), store::Status::Ok);
        notes.record().Note = text;
        ASSERT_EQ(notes.insert(), store::Status::Ok);
    }
    std::vector<std::string> choiceTexts(const rt::DriverWindow& window) {
        std::vector<std::string> texts;
        for (const auto& choice : window.control("?NUM:Note").choices)
            texts.push_back(choice.text);
        return texts;
    }
    // Setting the order starts the reading at the beginning of the key, and any status but Ok ends
    // it. The check is an EXPECT because a fatal assertion cannot be used in a function that
    // returns a value.
    std::vector<std::string> storedNotes() {
        std::vector<std::string> notes;
        auto& file = TestFiles::access<NumberedNote>();
        EXPECT_EQ(file.setOrder(NumberedNote::KeyNumber), store::Status::Ok);
        while (file.next() == store::Status::Ok)
            notes.push_back(file.record().Note.str());
        return notes;
    }
    Journal journal;
};

TEST_F(FileDropTest, ChoicesAreTheRecordsInKeyOrderAndAChoiceIsTakenWithoutAQuestion) {
    addNote("Work");
    addNote("Home");
    driver.start([&] { CategoryPicker(journal).run(); });
    auto window = driver.window("CategoryPicker");
    // Work stands before Home because the key is the number and not the text: the notes come in
    // the order they were added.
    EXPECT_EQ(choiceTexts(window), (std::vector<std::string>{"Work", "Home"}));
    window.choose("?NUM:Note", "Home");
    // An empty text is no choice either, but it is accepted without the question.
    window.type("?NUM:Note", "");
    EXPECT_TRUE(driver.dialogs().empty());
    EXPECT_EQ(journal.lines(), (std::vector<std::string>{"?NUM:Note Home", "?NUM:Note "}));
}

TEST_F(FileDropTest, ATypedTextThatIsNoChoiceIsAddedOnYesAndRefusedOnNo) {
    struct Case {
        rt::Button answer;
        std::vector<std::string> stored;
        std::vector<std::string> seen; // by the window's own handler
        std::string focus;
    };
    // On Yes the note is stored, joins the choices and reaches the window's handler. On No nothing
    // is stored, the handler is not told and the focus goes back to the combo. The quotes in the
    // text must be stored unchanged.
    const Case cases[] = {
        {rt::Button::Yes, {"Work", "Garden \"shed\""}, {"?NUM:Note Garden \"shed\""}, ""},
        {rt::Button::No, {"Work"}, {}, "?NUM:Note"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(rt::buttonName(c.answer));
        auto& notes = TestFiles::access<NumberedNote>();
        (void)notes.setOrder(NumberedNote::KeyNumber);
        // The file is shared by both cases and the first leaves two notes in it, so it is emptied
        // before each one.
        while (notes.next() == store::Status::Ok)
            (void)notes.deleteRecord();
        addNote("Work");
        journal.clear();
        driver.start([&] { CategoryPicker(journal).run(); });
        auto window = driver.window("CategoryPicker");
        // The focus starts elsewhere, so that finding it on the combo after No means something.
        window.focusOn("?OK");
        // One driver serves both cases, so the dialogs are counted from here and not from zero.
        const auto before = driver.dialogs().size();
        driver.answerNext(c.answer);
        window.type("?NUM:Note", "Garden \"shed\"");
        const auto asked = driver.dialogs();
        ASSERT_EQ(asked.size(), before + 1);
        const auto& question = std::get<rt::MessageRequest>(asked.back());
        EXPECT_EQ(question.text, "Record match not found, do you wish to add a new one?");
        EXPECT_EQ(question.icon, rt::Icon::Question);
        EXPECT_EQ(storedNotes(), c.stored);
        EXPECT_EQ(choiceTexts(window), c.stored);
        EXPECT_EQ(journal.lines(), c.seen);
        // An empty focus in the table means that it is not checked.
        if (!c.focus.empty()) {
            EXPECT_EQ(window.focus(), c.focus);
        }
        window.closeBox();
        // The window must be gone before the next case empties the file and starts another one.
        window.waitClosed();
    }
}

} // namespace
