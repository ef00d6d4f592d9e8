// The import wizards: fields assigned by the user or from a header line, dates read by the picture the user
// sets, contacts merged into the ones that exist; and every kind of bad input told in words, with no line
// stored in part.
#include "exchange/ImportWizard.h"

#include "data/Contacts.h"
#include "data/Holidays.h"
#include "platform/core/FixedWidthText.h"
#include "platform/framework/ProgressWindow.h"
#include "tests/exchange/ExchangeTest.h"

namespace {

// These helpers drive the wizard as a user would. A test opens it on a file with open(), gives
// sources to targets with assign() or the auto-assign button, sets date pictures where needed, and
// finishes with importAll(), whose return value is the summary text.
class ImportWizardTest : public ExchangeTest {
protected:
    // The file answer is queued before the procedure starts, because the file is asked for before
    // the wizard's window exists.
    rt::DriverWindow open(void (*procedure)(), const std::filesystem::path& file, const char* name) {
        driver.answerNext(rt::FileAnswer{{file.string()}});
        driver.start(procedure);
        return driver.window(name);
    }

    // OK, the progress window to its end, and the summary shown after it.
    std::string importAll(rt::DriverWindow& wizard) {
        // This answer is for the summary message, so it must be queued before OK starts the run
        // that ends in it.
        driver.answerNext(rt::Button::Ok);
        wizard.press("?OKBUTTON");
        // The tick limit turns a wizard that never closes into a failed check instead of an
        // endless loop. For a million lines it leaves room for an average of 500 lines a tick.
        for (int tick = 0; tick < 2000 && wizard.isOpen(); ++tick)
            driver.advanceTime(fw::kProcessTimer);
        EXPECT_TRUE(wizard.waitClosed());
        return lastMessage();
    }

    // The text of the newest dialog, or an empty string when there was none or it was not a
    // message, so a comparison fails instead of reading through a null pointer.
    std::string lastMessage() const {
        const auto asked = driver.dialogs();
        if (asked.empty())
            return {};
        const auto* message = std::get_if<rt::MessageRequest>(&asked.back());
        return message ? message->text : std::string();
    }

    // Both numbers are list rows counted from 1, and source and target need not match: in the
    // contacts wizard the phone is target row 4, so a phone in the third column is assign(wizard,
    // 3, 4).
    static void assign(rt::DriverWindow& wizard, int source, int target) {
        wizard.chooseRow("?IMPORTFIELDSLIST", source);
        wizard.chooseRow("?TARGETFIELDSLIST", target);
        wizard.press("?ASSIGNBUTTON");
    }

    // The picture goes to the source row that is highlighted, so the row is chosen before the
    // button is pressed. The function is static and therefore reaches the driver through the test
    // passed in.
    static void setPicture(ImportWizardTest& test, rt::DriverWindow& wizard, int source, const char* picture) {
        wizard.chooseRow("?IMPORTFIELDSLIST", source);
        wizard.press("?PICTUREBUTTON");
        auto dialog = test.driver.window("EnterPicture");
        dialog.type("?L_PICTURE", picture);
        dialog.press("?OKBUTTON");
    }

    // Reads the holidays in record order, with the padding of the description trimmed so that it
    // compares with plain text. The loop ends at the first status that is not Ok.
    static std::vector<std::pair<core::DayNumber, std::string>> holidays() {
        std::vector<std::pair<core::DayNumber, std::string>> all;
        auto& file = Access<Holidays>();
        EXPECT_EQ(file.setRecordOrder(), store::Status::Ok);
        while (file.next() == store::Status::Ok)
            all.emplace_back(file.record().HolidayDate, std::string(core::trimRight(file.record().Desc)));
        return all;
    }
};

TEST_F(ImportWizardTest, AHeaderLineAssignsTheTargetsAndTheDatesReadByTheirPicture) {
    const auto file = folder.file("holidays.csv");
    // The header holds the target labels themselves, which is what auto-assign matches. The quoted
    // comma in the last line must stay inside one field.
    writeFile(file, "HOL:HolidayDate,HOL:Desc\r\n25/12/2025,Christmas Day\r\n26/12/2025,\"Boxing Day, too\"\r\n");
    auto wizard = open(ImportHolidays, file, "ImportHolidays");
    EXPECT_EQ(wizard.caption(), "Import Holidays");
    // The second line's bare fields make both sources numbers; the user must give the date its picture.
    EXPECT_EQ(wizard.rows("?IMPORTFIELDSLIST"),
              (rt::Rows{{"Field_1", "Numeric", "HOL:HolidayDate"}, {"Field_2", "Numeric", "HOL:Desc"}}));
    wizard.press("?AUTOASSIGNBUTTON");
    EXPECT_EQ(wizard.rows("?TARGETFIELDSLIST"),
              (rt::Rows{{"HOL:HolidayDate", "=", "Field_1"}, {"HOL:Desc", "=", "Field_2"}}));
    EXPECT_EQ(wizard.value("?STRIPHEADERRECORD"), "1");
    // With this picture the day comes first: 25/12/2025 is read as 25 December, as the
    // makeDate(12, 25, 2025) below confirms.
    setPicture(*this, wizard, 1, "@D6");

    wizard.press("?NEXTBUTTON");
    EXPECT_EQ(wizard.value("?RECORDNUMBER"), "2");
    EXPECT_FALSE(wizard.enabled("?AUTOASSIGNBUTTON"));
    EXPECT_EQ(importAll(wizard), "2 records were imported.");
    EXPECT_EQ(holidays(), (std::vector<std::pair<core::DayNumber, std::string>>{
                              {core::makeDate(12, 25, 2025), "Christmas Day"},
                              {core::makeDate(12, 26, 2025), "Boxing Day, too"}}));

    // The same file again doubles every holiday.
    wizard = open(ImportHolidays, file, "ImportHolidays");
    // A new window starts without the earlier assignments and picture, so both are given again.
    // Holidays are not merged as contacts are: 2 stored before and 2 now make 4.
    wizard.press("?AUTOASSIGNBUTTON");
    setPicture(*this, wizard, 1, "@D6");
    importAll(wizard);
    EXPECT_EQ(holidays().size(), 4u);
}

TEST_F(ImportWizardTest, ADateThatDoesNotReadLeavesItsLineOutAndSaysWhich) {
    const auto file = folder.file("holidays.csv");
    // Without the date picture nothing reads as a date: each line is left out, none half-stored.
    writeFile(file, "\"25/12/2025\",Christmas\n\"someday\",No such day\n\"01/01/2026\",New Year\n");
    auto wizard = open(ImportHolidays, file, "ImportHolidays");
    assign(wizard, 1, 1);
    assign(wizard, 2, 2);
    setPicture(*this, wizard, 1, "@D6");
    // The bad line sits between two good ones, which shows that the import carries on after it: 3
    // lines less 1 left out gives 2 records.
    EXPECT_EQ(importAll(wizard),
              "2 records were imported.\n1 line was left out:\nLine 2 has a date that does not read as a date "
              "(someday); set the date picture the file uses");
    EXPECT_EQ(holidays().size(), 2u);
}

TEST_F(ImportWizardTest, BadLinesAreLeftOutWithTheirLineNumbersAndTheRestStored) {
    const auto file = folder.file("contacts.csv");
    // The line with the NUL is built with its length, 11, because a plain literal would end at the
    // NUL and lose the rest of the line. The doubled quotes in the last line stand for one quote
    // each.
    writeFile(file, std::string("Company,Name,Phone\n") +          // line 1: the header, stripped
                        "Acme,Ann,1\n" +                            // stored
                        "Acme,Bob\n" +                              // too few fields
                        "Acme,Cy,3,extra\n" +                       // too many
                        "\"Acme,Di,4\n" +                           // a quote never closed
                        "Acme,Ed\xC3\x28,5\n" +                     // not UTF-8
                        std::string("Acme,F\0x,6\n", 11) +          // a NUL byte
                        "Acme,\"Gus \"\"G\"\"\",7\n");              // stored
    auto wizard = open(ImportContacts, file, "ImportContacts");
    assign(wizard, 1, 1);
    assign(wizard, 2, 2);
    assign(wizard, 3, 4);
    // Ticked by hand, since auto-assign is not used here. Without it the header would be imported
    // as a contact called "Name".
    wizard.check("?STRIPHEADERRECORD", true);
    EXPECT_EQ(importAll(wizard), "2 records were imported.\n5 lines were left out:\n"
                                 "Line 3 has 2 fields where the first line has 3\n"
                                 "Line 4 has 4 fields where the first line has 3\n"
                                 "Line 5 has a quote that is never closed\n"
                                 "Line 6 holds bytes that are not text (a binary file, or not UTF-8)\n"
                                 "Line 7 holds bytes that are not text (a binary file, or not UTF-8)");
    auto& contacts = Access<Contacts>();
    EXPECT_EQ(contacts.setRecordOrder(), store::Status::Ok);
    std::vector<std::string> names;
    while (contacts.next() == store::Status::Ok)
        names.emplace_back(core::trimRight(contacts.record().Name));
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Gus \"G\""}));
}

TEST_F(ImportWizardTest, FilesThatCannotBeImportedAreToldAndNothingIsStored) {
    // The caption and text are the beginnings of the expected message, not the whole of it.
    struct Case {
        const char* name;
        std::string content; // empty: the file is not there
        const char* caption;
        const char* text;
    };
    // The binary content is given its length so that its NULs are kept. Its literal is split after
    // \x7f because the E that follows is a hex digit and would be read as part of the escape.
    const Case cases[] = {
        {"missing.csv", "", "Cannot OPEN ", "Error #2 - "},
        {"binary.csv", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0\n\x03\0>\0", 16), "Import Holidays",
         "The file is not a CSV text file"},
        {"open.csv", "\"25/12/2025,Christmas\n", "Import Holidays", "The first line of the file has a quote"},
        // Text all the same, with a carriage return alone at each line's end (an old Macintosh layout).
        {"cr.csv", "25/12/2025,Christmas\r26/12/2025,Boxing Day\r", "Import Holidays",
         "The file's lines end in a carriage return alone"},
    };
    for (const Case& c : cases) {
        const auto file = folder.file(c.name);
        if (!c.content.empty())
            writeFile(file, c.content);
        // The driver keeps the dialogs of earlier cases, and several cases share a caption, so the
        // search below starts at the count taken here.
        const std::size_t asked = driver.dialogs().size();
        driver.answerNext(rt::FileAnswer{{file.string()}});
        driver.answerNext(rt::Button::Ok);
        // Started directly and not through open(), which asks for the wizard's window; here that
        // window must not appear.
        const auto thread = driver.start(ImportHolidays);
        ASSERT_TRUE(driver.waitIdle(thread));
        EXPECT_FALSE(driver.isOpen("ImportHolidays")) << c.name;
        const auto dialogs = driver.dialogs();
        bool told = false;
        // The file dialog is in the list too; get_if passes over it because it is not a message.
        for (std::size_t i = asked; i < dialogs.size(); ++i)
            if (const auto* message = std::get_if<rt::MessageRequest>(&dialogs[i]))
                told = told || (message->caption.starts_with(c.caption) && message->text.starts_with(c.text));
        EXPECT_TRUE(told) << c.name;
    }
    EXPECT_TRUE(holidays().empty());
}

TEST_F(ImportWizardTest, AMillionLinesAreAllStoredUnderTheProgressWindow) {
    const auto file = folder.file("many.csv");
    {
        // The inner block closes the stream, so the whole file is on disk before the wizard opens
        // it.
        std::ofstream out(file, std::ios::binary);
        // The dates are bare day numbers from 45000 to 47999, starting over every 3000 lines, so
        // they import without a date picture.
        for (int i = 0; i < 1000000; ++i)
            out << 45000 + i % 3000 << ",Day " << i << "\n";
    }
    auto wizard = open(ImportHolidays, file, "ImportHolidays");
    assign(wizard, 1, 1);
    assign(wizard, 2, 2);
    EXPECT_EQ(importAll(wizard), "1000000 records were imported.");
    auto& holidays = Access<Holidays>();
    ASSERT_EQ(holidays.setRecordOrder(), store::Status::Ok);
    // Right after setRecordOrder(), previous() gives the last record, which checks the end of the
    // file without reading a million records.
    ASSERT_EQ(holidays.previous(), store::Status::Ok);
    EXPECT_EQ(std::string(core::trimRight(holidays.record().Desc)), "Day 999999");
}

TEST_F(ImportWizardTest, AContactThatExistsTakesOnlyTheFieldsTheFileGives) {
    auto& contacts = Access<Contacts>();
    contacts.record() = Contacts{};
    contacts.record().Company = "Acme";
    contacts.record().Name = "Ann";
    contacts.record().Phone = "9999";
    contacts.record().City = "Perth";
    ASSERT_EQ(contacts.insert(), store::Status::Ok);
    const auto file = folder.file("contacts.csv");
    // The first line has an empty phone and the second an empty city. The fourth column is never
    // assigned, so neither "Sydney" nor the blank may reach the stored contact.
    writeFile(file, "\"Acme\",\"Ann\",\"\",\"Sydney\"\n\"Acme\",\"Ann\",\"0411 222 333\",\"\"\n");

    auto wizard = open(ImportContacts, file, "ImportContacts");
    assign(wizard, 1, 1);
    assign(wizard, 3, 4);
    // Answers the refusal. The wizard stays open after it, so the same window goes on to the next
    // attempt.
    driver.answerNext(rt::Button::Ok);
    wizard.press("?OKBUTTON"); // no source for the name
    EXPECT_EQ(lastMessage(), "You must assign an import field\nto the \"Name\" target field");
    // Company is taken away and Name assigned, so that the second refusal can come only from the
    // missing company.
    wizard.chooseRow("?TARGETFIELDSLIST", 1);
    wizard.press("?UNASSIGNBUTTON");
    assign(wizard, 2, 2);
    driver.answerNext(rt::Button::Ok);
    wizard.press("?OKBUTTON"); // the company is needed too
    EXPECT_EQ(lastMessage(), "You must assign an import field\nto the \"Company\" target field");
    assign(wizard, 1, 1);
    // Both lines count as imported although they update one contact; the final next() confirms
    // that no second one was added.
    EXPECT_EQ(importAll(wizard), "2 records were imported.");

    ASSERT_EQ(contacts.setRecordOrder(), store::Status::Ok);
    ASSERT_EQ(contacts.next(), store::Status::Ok);
    EXPECT_EQ(std::string(core::trimRight(contacts.record().Phone)), "0411 222 333"); // the blank kept 9999 first
    EXPECT_EQ(std::string(core::trimRight(contacts.record().City)), "Perth");         // not assigned
    EXPECT_NE(contacts.next(), store::Status::Ok);
}

// A text is stored whole at its field's full width in any script; one longer leaves its line out, told in the
// words the forms use, never stored cut.
TEST_F(ImportWizardTest, ATextLongerThanItsFieldLeavesItsLineOutAndOneAtFullWidthIsStoredWhole) {
    // Six rounds of five characters make 30 characters but 72 bytes, so a limit counted in bytes
    // would refuse this text.
    std::string thirty;
    for (int i = 0; i < 6; ++i)
        thirty += "Ёäß€中"; // thirty characters of two and three bytes
    const auto holidaysFile = folder.file("holidays.csv");
    // The second line has one letter more, 31 characters, and must be refused.
    writeFile(holidaysFile, "\"25/12/2025\",\"" + thirty + "\"\n\"26/12/2025\",\"" + thirty + "x\"\n");
    auto wizard = open(ImportHolidays, holidaysFile, "ImportHolidays");
    assign(wizard, 1, 1);
    assign(wizard, 2, 2);
    setPicture(*this, wizard, 1, "@D6");
    EXPECT_EQ(importAll(wizard),
              "1 record was imported.\n1 line was left out:\nLine 2 in HOL:Desc: The text is too long to be "
              "kept: this field holds at most 30 characters, and 31 were entered.");
    EXPECT_EQ(holidays(),
              (std::vector<std::pair<core::DayNumber, std::string>>{{core::makeDate(12, 25, 2025), thirty}}));

    // Again the limit is in characters: 60 letters of two bytes each are 120 bytes and still fit
    // the name.
    std::string sixty;
    for (int i = 0; i < 60; ++i)
        sixty += "Ё";
    const auto contactsFile = folder.file("contacts.csv");
    writeFile(contactsFile, "Acme," + sixty + "\nAcme," + sixty + "Ё\n");
    wizard = open(ImportContacts, contactsFile, "ImportContacts");
    assign(wizard, 1, 1);
    assign(wizard, 2, 2);
    EXPECT_EQ(importAll(wizard),
              "1 record was imported.\n1 line was left out:\nLine 2 in CON:Name: The text is too long to be "
              "kept: this field holds at most 60 characters, and 61 were entered.");
    auto& contacts = Access<Contacts>();
    ASSERT_EQ(contacts.setRecordOrder(), store::Status::Ok);
    ASSERT_EQ(contacts.next(), store::Status::Ok);
    EXPECT_EQ(contacts.record().Name.str(), sixty);
    // A second record here would mean that the 61-character name had been stored cut to 60.
    EXPECT_NE(contacts.next(), store::Status::Ok);
}

} // namespace
