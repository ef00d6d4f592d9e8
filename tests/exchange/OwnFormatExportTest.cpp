// The field chooser of the own-format exports: fields marked and added, removed, moved and given pictures
// as the user does it, and the file written with the chosen fields in their order; the contacts' export
// read back by their import and by Python's csv module.
#include "exchange/ImportWizard.h"
#include "exchange/OwnFormatExports.h"

#include "data/Contacts.h"
#include "platform/framework/ProgressWindow.h"
#include "tests/exchange/ExchangeTest.h"
#include "tests/support/ProgramOutput.h"

namespace {

class OwnFormatExportTest : public ExchangeTest {
protected:
    rt::DriverWindow open(void (*procedure)(), const char* name) {
        driver.start(procedure);
        return driver.window(name);
    }

    static std::vector<std::string> rowTexts(const rt::DriverWindow& window, const char* list) {
        std::vector<std::string> texts;
        for (const auto& row : window.rows(list))
            texts.push_back(row.at(0));
        return texts;
    }

    // OK with a file name, then the progress window to its end.
    void exportTo(rt::DriverWindow& chooser, const std::filesystem::path& file) {
        driver.answerNext(rt::FileAnswer{{file.string()}});
        chooser.press("?OKBUTTON");
        for (int tick = 0; tick < 100 && chooser.isOpen(); ++tick)
            driver.advanceTime(fw::kProcessTimer);
        EXPECT_TRUE(chooser.waitClosed());
    }

    static void addContact(const char* company, const char* name, const char* phone, int month) {
        auto& contacts = Access<Contacts>();
        contacts.record() = Contacts{};
        contacts.record().Company = company;
        contacts.record().Name = name;
        contacts.record().Phone = phone;
        contacts.record().City = "Perth";
        contacts.record().BirthMonth = static_cast<std::uint16_t>(month);
        ASSERT_EQ(contacts.insert(), store::Status::Ok);
    }

    static std::vector<Contacts> allContacts() {
        std::vector<Contacts> all;
        auto& contacts = Access<Contacts>();
        EXPECT_EQ(contacts.setRecordOrder(), store::Status::Ok);
        while (contacts.next() == store::Status::Ok)
            all.push_back(contacts.record());
        return all;
    }
};

TEST_F(OwnFormatExportTest, ChoosingFieldsAsTheUserDoes) {
    auto chooser = open(ExportAlarmsToCSVOwnFormat, "ExportAlarmsToCSVOwnFormat");
    EXPECT_EQ(chooser.caption(), "Export ALARMS - Choose Fields for Export...");
    EXPECT_EQ(chooser.rows("?ALLFIELDSLIST").size(), 69u);

    // OK with nothing chosen says so and keeps the window.
    driver.answerNext(rt::Button::Ok);
    chooser.press("?OKBUTTON");
    EXPECT_EQ(std::get<rt::MessageRequest>(driver.dialogs().back()).caption, "No Fields Selected for Export!");
    EXPECT_EQ(chooser.focus(), "?ALLFIELDSLIST");
    chooser.press("?ADDBUTTON"); // nothing marked: nothing added
    EXPECT_TRUE(chooser.rows("?EXPORTFIELDSLIST").empty());

    // Rows 1 to 3 marked with Space and Shift+Down, added; then row 2 to 4 added again: one of each.
    chooser.focusOn("?ALLFIELDSLIST");
    ASSERT_TRUE(chooser.pressKey("Space"));
    ASSERT_TRUE(chooser.pressKey("Shift+Down"));
    ASSERT_TRUE(chooser.pressKey("Shift+Down"));
    chooser.press("?ADDBUTTON");
    EXPECT_EQ(rowTexts(chooser, "?EXPORTFIELDSLIST"),
              (std::vector<std::string>{"ALM:ZozodNo", "ALM:FromDate", "ALM:NextZozodDate"}));
    EXPECT_EQ(chooser.focus(), "?EXPORTFIELDSLIST");
    chooser.focusOn("?ALLFIELDSLIST");
    chooser.chooseRow("?ALLFIELDSLIST", 2);
    ASSERT_TRUE(chooser.pressKey("Ctrl")); // row 2 alone switches, becoming the anchor
    ASSERT_TRUE(chooser.pressKey("Space"));
    ASSERT_TRUE(chooser.pressKey("Space"));
    chooser.chooseRow("?ALLFIELDSLIST", 4);
    ASSERT_TRUE(chooser.pressKey("Shift"));
    chooser.press("?ADDBUTTON");
    EXPECT_EQ(rowTexts(chooser, "?EXPORTFIELDSLIST"),
              (std::vector<std::string>{"ALM:ZozodNo", "ALM:FromDate", "ALM:NextZozodDate", "ALM:ToDate"}));

    // Every added entry is marked, so Remove right away takes all four out again.
    chooser.press("?REMOVEBUTTON");
    EXPECT_TRUE(chooser.rows("?EXPORTFIELDSLIST").empty());
    EXPECT_EQ(chooser.focus(), "?ALLFIELDSLIST");

    // Add again: the rows still marked in All Fields (2 to 4) come back, marked.
    chooser.press("?ADDBUTTON");
    EXPECT_EQ(rowTexts(chooser, "?EXPORTFIELDSLIST"),
              (std::vector<std::string>{"ALM:FromDate", "ALM:NextZozodDate", "ALM:ToDate"}));

    // Shift Up on the first entry and Shift Down on the last change nothing; in between they move it.
    chooser.chooseRow("?EXPORTFIELDSLIST", 1);
    chooser.press("?SHIFTUPBUTTON");
    chooser.chooseRow("?EXPORTFIELDSLIST", 3);
    chooser.press("?SHIFTDOWNBUTTON");
    EXPECT_EQ(rowTexts(chooser, "?EXPORTFIELDSLIST"),
              (std::vector<std::string>{"ALM:FromDate", "ALM:NextZozodDate", "ALM:ToDate"}));
    chooser.press("?SHIFTUPBUTTON");
    EXPECT_EQ(rowTexts(chooser, "?EXPORTFIELDSLIST"),
              (std::vector<std::string>{"ALM:FromDate", "ALM:ToDate", "ALM:NextZozodDate"}));
    EXPECT_EQ(chooser.selection("?EXPORTFIELDSLIST"), 2);
    EXPECT_EQ(chooser.value("?EXPORTPICTURE"), "@D17");

    // Only the first entry left marked; removing it, the highlight stays on the same field.
    chooser.focusOn("?EXPORTFIELDSLIST");
    ASSERT_TRUE(chooser.pressKey("Space"));
    chooser.chooseRow("?EXPORTFIELDSLIST", 3);
    ASSERT_TRUE(chooser.pressKey("Space"));
    chooser.chooseRow("?EXPORTFIELDSLIST", 2);
    chooser.press("?REMOVEBUTTON");
    EXPECT_EQ(rowTexts(chooser, "?EXPORTFIELDSLIST"),
              (std::vector<std::string>{"ALM:ToDate", "ALM:NextZozodDate"}));
    EXPECT_EQ(chooser.selection("?EXPORTFIELDSLIST"), 1);

    // A text picture reads "Alpha-numeric"; a cancelled picture dialog keeps the picture.
    chooser.chooseRow("?EXPORTFIELDSLIST", 1);
    chooser.press("?PICTUREBUTTON");
    auto picture = driver.window("EnterPicture");
    picture.type("?L_PICTURE", "@s10");
    picture.press("?OKBUTTON");
    EXPECT_EQ(chooser.value("?EXPORTPICTURE"), "Alpha-numeric");
    chooser.press("?PICTUREBUTTON");
    driver.window("EnterPicture").press("?CANCELBUTTON");
    EXPECT_EQ(chooser.value("?EXPORTPICTURE"), "Alpha-numeric");
    chooser.press("?CANCELBUTTON");
    EXPECT_TRUE(chooser.waitClosed());
}

TEST_F(OwnFormatExportTest, TheLogIsWrittenNewestFirstUnderItsHeader) {
    addLogEntry({core::makeDate(3, 3, 2025), 9, 0, 1, "Morning", "first"});
    addLogEntry({core::makeDate(3, 3, 2025), 14, 5, 2, "Afternoon", "second"});
    auto chooser = open(ExportLogToCSVOwnFormat, "ExportLogToCSVOwnFormat");
    chooser.focusOn("?ALLFIELDSLIST");
    for (const int row : {1, 5, 26}) { // ALOG:ZozodNo, ALOG:DaysOfWeek[1], ALOG:LogTime
        chooser.chooseRow("?ALLFIELDSLIST", row);
        ASSERT_TRUE(chooser.pressKey("Space"));
    }
    chooser.press("?ADDBUTTON");
    chooser.check("?INCLUDEHEADERRECORD", true);
    exportTo(chooser, folder.file("log.csv"));
    EXPECT_EQ(fileLines(folder.file("log.csv")),
              (std::vector<std::string>{"\"ALOG:ZozodNo\",\"ALOG:DaysOfWeek_1\",\"ALOG:LogTime\"",
                                        "2,0,\" 2:05PM\"", "1,0,\" 9:00AM\""}));
}

TEST_F(OwnFormatExportTest, AProgramFileIsNeverTheTarget) {
    addContact("Acme", "Ann", "1", 1);
    const auto contactsFile = Access<Contacts>().path();
    const std::string before = fileText(contactsFile);
    auto chooser = open(ExportContacts, "ExportContacts");
    chooser.focusOn("?ALLFIELDSLIST");
    ASSERT_TRUE(chooser.pressKey("Space"));
    chooser.press("?ADDBUTTON");
    driver.answerNext(rt::FileAnswer{{contactsFile.string()}});
    driver.answerNext(rt::Button::Ok);
    chooser.press("?OKBUTTON");
    EXPECT_EQ(std::get<rt::MessageRequest>(driver.dialogs().back()).caption, "Export File");
    EXPECT_TRUE(chooser.isOpen());
    EXPECT_EQ(fileText(contactsFile), before);
    chooser.press("?CANCELBUTTON");
    EXPECT_TRUE(chooser.waitClosed());
}

TEST_F(OwnFormatExportTest, ContactsComeBackWholeThroughTheirImportAndPythonReadsTheFile) {
    addContact("Smith, Jones & \"Partners\"", "Zo\xC3\xAB", "0411 222 333", 12);
    addContact("Acme", "Bob", "", 0);
    addContact("Acme", "Ann", "9", 3);
    const std::vector<Contacts> exported = allContacts();

    auto chooser = open(ExportContacts, "ExportContacts");
    chooser.focusOn("?ALLFIELDSLIST");
    ASSERT_TRUE(chooser.pressKey("Space"));
    ASSERT_TRUE(chooser.pressKey("Ctrl+Shift+End"));
    chooser.press("?ADDBUTTON");
    chooser.check("?INCLUDEHEADERRECORD", true);
    const auto file = folder.file("contacts.csv");
    exportTo(chooser, file);

    const auto rows = testing_support::outputLines(
        {"/usr/bin/python3", "-c",
         "import csv,sys\nfor r in csv.reader(open(sys.argv[1], newline='', encoding='utf-8')): print(len(r), r[0], r[1], r[13])",
         file.string()});
    EXPECT_EQ(rows, (std::vector<std::string>{"15 CON:Company CON:Name CON:BirthMonth",
                                              "15 Smith, Jones & \"Partners\" Zo\xC3\xAB 12", "15 Acme Bob 0",
                                              "15 Acme Ann 3"}));

    // The file read back: each contact as it was (Bob's empty phone stays empty, the merge keeps the rest).
    auto& contacts = Access<Contacts>();
    ASSERT_EQ(contacts.setRecordOrder(), store::Status::Ok);
    while (contacts.next() == store::Status::Ok)
        ASSERT_EQ(contacts.deleteRecord(), store::Status::Ok);
    driver.answerNext(rt::FileAnswer{{file.string()}});
    driver.start(ImportContacts);
    auto wizard = driver.window("ImportContacts");
    wizard.press("?AUTOASSIGNBUTTON");
    EXPECT_EQ(wizard.value("?STRIPHEADERRECORD"), "1");
    driver.answerNext(rt::Button::Ok);
    wizard.press("?OKBUTTON");
    for (int tick = 0; tick < 100 && wizard.isOpen(); ++tick)
        driver.advanceTime(fw::kProcessTimer);
    EXPECT_TRUE(wizard.waitClosed());
    const auto summary = std::get<rt::MessageRequest>(driver.dialogs().back());
    EXPECT_EQ(summary.text, "3 records were imported.");

    const std::vector<Contacts> imported = allContacts();
    ASSERT_EQ(imported.size(), exported.size());
    for (std::size_t i = 0; i < imported.size(); ++i) {
        std::vector<store::Value> before, after;
        Contacts::layout().toValues(exported[i], before);
        Contacts::layout().toValues(imported[i], after);
        EXPECT_EQ(after, before) << i;
    }
}

} // namespace
