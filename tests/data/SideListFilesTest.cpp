/*
 * Exercises the smaller files: to-do items and categories, contacts, holidays, transfer profiles
 * and the log. Each test fills the record buffer of a file object, saves it, and checks the
 * returned status along with the message the user would see. Where stored form or order matters,
 * the records are read back through a key or straight from the database. All tests share the
 * fixture's folder and its recorded messages, so the newest message is the one compared.
 */
#include "tests/data/DataFolderFixture.h"

#include "data/Contacts.h"
#include "data/FTPProfiles.h"
#include "data/Holidays.h"
#include "data/ToDoCats.h"
#include "data/ToDoItems.h"
#include "data/ZozodLog.h"
#include "platform/core/DayNumber.h"
#include "tests/support/ScopedClock.h"

#include <sqlite3.h>

using store::Status;

using SideListFiles = DataFolderTest;

TEST_F(SideListFiles, ToDoPriorityMustBeAnUpperCaseLetterOfTheList) {
    auto& items = Access<ToDoItems>();
    ASSERT_EQ(items.primeRecord(), Status::Ok);
    // A lower-case letter is refused although its capital is accepted below, so the check on the
    // list respects case.
    items.record().Priority = "n";
    EXPECT_EQ(items.insert(), Status::CheckFailed);
    EXPECT_EQ(errors->shown().back(),
              (store::FileMessage{"Value Error",
                                  "The value of TOM:Priority must be in the list : 'High','Normal','Low'."}));
    items.record().Priority = "N";
    // Tries both sides of the upper limit: 101 is refused and 100 is saved. The buffer keeps its
    // other values after a refusal, so only the faulty field is corrected.
    items.record().PercentageComplete = 101;
    EXPECT_EQ(items.insert(), Status::CheckFailed);
    EXPECT_EQ(errors->shown().back().text, "The value of TOM:PercentageComplete must be in range 0 .. 100.");
    items.record().PercentageComplete = 100;
    EXPECT_EQ(items.insert(), Status::Ok);
}

TEST_F(SideListFiles, NewToDoItemIsDueNowAndIsNotAddedUntilSaved) {
    // The clock is fixed before priming, because priming takes the due date and time from it.
    testing_support::ScopedClock clock({core::makeDate(3, 1, 2024), core::makeTime(9, 30)});
    auto& items = Access<ToDoItems>();
    ASSERT_EQ(items.primeRecord(), Status::Ok);
    EXPECT_EQ(items.record().DateDue, core::makeDate(3, 1, 2024));
    EXPECT_EQ(items.record().TimeDue, core::makeTime(9, 30));
    ASSERT_EQ(items.setOrder(ToDoItems::KeyDateTimeDuePriority), Status::Ok);
    // Priming alone must leave the file empty, so the first step through the key finds no record.
    EXPECT_EQ(items.next(), Status::NotFound);
}

TEST_F(SideListFiles, ToDoDatesAreStoredAsCalendarDatesAndReadBackAsDayNumbers) {
    auto& items = Access<ToDoItems>();
    ASSERT_EQ(items.primeRecord(), Status::Ok);
    // Clears the values set by priming, leaving only those assigned here.
    items.record() = ToDoItems{};
    items.record().DateDue = core::makeDate(12, 31, 2023);
    // The last argument is hundredths of a second: 17, 30, 5, 7 is stored as 17:30:05.07.
    items.record().TimeDue = core::makeTime(17, 30, 5, 7);
    items.record().Priority = "H";
    ASSERT_EQ(items.insert(), Status::Ok);
    // Closed first so that the raw connection below reads the file without the file object holding
    // it.
    items.close();

    sqlite3* db = nullptr;
    // Despite its extension the file is an SQLite database, so its columns can be checked as plain
    // text.
    ASSERT_EQ(sqlite3_open(folder.file("TODOITEM.tps").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT DateDue, TimeDue FROM records", -1, &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "2023-12-31");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)), "17:30:05.07");
    sqlite3_finalize(statement);
    sqlite3_close(db);

    // Reads the same record through the file object again, which proves the text converts back to
    // the same day number and time.
    ASSERT_EQ(items.setOrder(ToDoItems::KeyDateTimeDuePriority), Status::Ok);
    ASSERT_EQ(items.next(), Status::Ok);
    EXPECT_EQ(items.record().DateDue, core::makeDate(12, 31, 2023));
    EXPECT_EQ(items.record().TimeDue, core::makeTime(17, 30, 5, 7));
}

TEST_F(SideListFiles, ContactThatDiffersOnlyInCaseIsADuplicate) {
    auto& contacts = Access<Contacts>();
    contacts.record().Company = "Acme";
    contacts.record().Name = "Ann Lee";
    ASSERT_EQ(contacts.insert(), Status::Ok);
    // Differs from the first contact in trailing spaces as well as in case, and the key ignores
    // both.
    contacts.record().Company = "ACME  ";
    contacts.record().Name = "ann lee";
    EXPECT_EQ(contacts.insert(), Status::DuplicateKey);
    EXPECT_EQ(
        errors->shown().back(),
        (store::FileMessage{"Duplicate Key Error",
                            "Adding this record creates a duplicate entry for the key: CON:KEYCompName"}));
}

TEST_F(SideListFiles, BirthMonthZeroIsValidAndThirteenIsRefused) {
    auto& contacts = Access<Contacts>();
    contacts.record().Name = "Bo";
    // BirthMonth is left at its default here, and the save must accept it.
    ASSERT_EQ(contacts.insert(), Status::Ok);
    // The change applies to the contact just saved, so the range check is shown to work on updates
    // as well as on inserts.
    contacts.record().BirthMonth = 13;
    EXPECT_EQ(contacts.change(), Status::CheckFailed);
    EXPECT_EQ(errors->shown().back().text, "The value of CON:BirthMonth must be in range 0 .. 12.");
}

TEST_F(SideListFiles, CategoryNamesAreUniqueWhateverTheirCase) {
    auto& categories = Access<ToDoCats>();
    categories.record().DESCRIPTION = "Work";
    ASSERT_EQ(categories.insert(), Status::Ok);
    // Only the case differs from the saved name, which is enough for the unique key to refuse it.
    categories.record().DESCRIPTION = "WORK";
    EXPECT_EQ(categories.insert(), Status::DuplicateKey);
    EXPECT_EQ(errors->shown().back().text,
              "Adding this record creates a duplicate entry for the key: TOD:KeyDesc");
}

TEST_F(SideListFiles, DeletingACategoryLeavesItsItems) {
    Access<ToDoCats>().record().DESCRIPTION = "Home";
    ASSERT_EQ(Access<ToDoCats>().insert(), Status::Ok);
    auto& items = Access<ToDoItems>();
    items.record() = ToDoItems{};
    items.record().Category = "Home";
    items.record().Priority = "L";
    ASSERT_EQ(items.insert(), Status::Ok);
    // Deletes the category still in the buffer from the insert. Going through Relate matters,
    // since that is where rules about related records apply.
    ASSERT_EQ(Relate<ToDoCats>().deleteRecord(), Status::Ok);
    // Sets the key value again, because the range is taken from the buffer.
    items.record().Category = "Home";
    ASSERT_EQ(items.setRange(ToDoItems::KeyCatDateTimeDuePriority, 1), Status::Ok);
    ASSERT_EQ(items.next(), Status::Ok);
    EXPECT_EQ(items.record().Category, "Home");
}

TEST_F(SideListFiles, TwoHolidaysOnOneDateBothExistAndTheDateIsFound) {
    auto& holidays = Access<Holidays>();
    const auto day = core::makeDate(12, 25, 2024);
    // Saving two names on one day shows that the date key allows duplicates.
    for (const char* name : {"Christmas", "Office closed"}) {
        holidays.record() = Holidays{day, name};
        ASSERT_EQ(holidays.insert(), Status::Ok);
    }
    // The name is blanked, so a match on the description can only come from the record fetched.
    holidays.record() = Holidays{day, ""};
    ASSERT_EQ(holidays.fetch(Holidays::KeyDate), Status::Ok);
    EXPECT_EQ(holidays.record().Desc, "Christmas");
    // The day after has no holiday; the fetch must report that and not settle for a nearby date.
    holidays.record() = Holidays{day + 1, ""};
    EXPECT_EQ(holidays.fetch(Holidays::KeyDate), Status::NotFound);
}

TEST_F(SideListFiles, ProfileCodeZeroIsRefusedAndNewProfilesUseTheUsualPort) {
    auto& profiles = Access<FTPProfiles>();
    ASSERT_EQ(profiles.primeRecord(), Status::Ok);
    EXPECT_EQ(profiles.record().Port, 21);
    EXPECT_EQ(profiles.record().DefaultFolder, "/");
    // Priming fills in the port and folder but no acceptable code, so the save fails until one is
    // set.
    EXPECT_EQ(profiles.insert(), Status::CheckFailed);
    EXPECT_EQ(errors->shown().back(),
              (store::FileMessage{"Range Error", "The value of PRO:ProfileCode must be higher than 1."}));
    profiles.record().ProfileCode = 1;
    // At 120 characters, a password field that cut long values short would fail the comparison.
    const std::string sealed(120, 'x');
    profiles.record().Password = sealed;
    ASSERT_EQ(profiles.insert(), Status::Ok);
    // Reads the profile back by its code, so the comparison is with what was stored.
    ASSERT_EQ(profiles.fetch(FTPProfiles::KEYProfileCode), Status::Ok);
    EXPECT_EQ(profiles.record().Password.str(), sealed);
}

TEST_F(SideListFiles, LogListsNewestEntryFirst) {
    auto& log = Access<ZozodLog>();
    const auto today = core::makeDate(5, 2, 2024);
    // The hours are chosen so that date must count before time. Sorting by time alone would put 20
    // first, but it belongs to the day before, so the right order is 10, 9, 20.
    const std::vector<std::pair<int, int>> entries{{today - 1, 20}, {today, 9}, {today, 10}};
    for (auto [date, hour] : entries) {
        ASSERT_EQ(log.primeRecord(), Status::Ok);
        log.record().LogDate = date;
        log.record().LogTime = core::makeTime(hour, 0);
        log.record().LogDesc = std::to_string(hour);
        ASSERT_EQ(log.insert(), Status::Ok);
    }
    std::vector<std::string> order;
    ASSERT_EQ(log.setOrder(ZozodLog::KEYLogDateLogTime), Status::Ok);
    while (log.next() == Status::Ok)
        order.push_back(log.record().LogDesc.str());
    EXPECT_EQ(order, (std::vector<std::string>{"10", "9", "20"}));
}
