// The FTP profiles used as a user uses them: the maintenance list, the pick list and the profile form.
#include "tests/ui/alarms/AlarmWindowsFixture.h"

#include "data/FTPProfiles.h"
#include "settings/PasswordCipher.h"
#include "ui/alarms/BrowseFTPProfiles.h"
#include "ui/alarms/SelectFTPProfiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Works the profile windows through the driver and compares them with the FTPProfiles records.
// addProfile writes records directly, openList and openForm bring up the windows, and
// storedProfile reads back what a form saved. Passwords are sealed with a PasswordCipher made for
// the test's data folder, so the same folder must be given to open them again. The pick list is
// launched separately because its result comes back as a response plus the record left in the
// buffer.
class FTPProfilesTest : public AlarmWindowsTest {
protected:
    // Port, folder and user name are not set here, yet the list tests rely on them showing as 21,
    // "/" and empty. The host name is derived from the description: "One" gives "One.example".
    // Without a password argument an empty text is sealed.
    void addProfile(std::uint16_t code, const std::string& desc, const std::string& password = {}) {
        auto& profiles = Access<FTPProfiles>();
        ASSERT_EQ(profiles.primeRecord(), store::Status::Ok);
        profiles.record().ProfileCode = code;
        profiles.record().Desc = desc;
        profiles.record().Hostname = desc + ".example";
        profiles.record().Password = PasswordCipher(folder.path()).seal(password);
        ASSERT_EQ(profiles.insert(), store::Status::Ok);
    }

    // The key field is set in the record buffer first, because fetch looks for the value it finds
    // there. The record is returned as a copy, so later reads through the same buffer cannot
    // change it. Any status but Ok counts as not found.
    std::optional<FTPProfiles> storedProfile(std::uint16_t code) {
        auto& profiles = Access<FTPProfiles>();
        profiles.record().ProfileCode = code;
        if (profiles.fetch(FTPProfiles::KEYProfileCode) != store::Status::Ok)
            return std::nullopt;
        return profiles.record();
    }

    // Every byte of the data folder's files, to look for what must never be there.
    std::string allStoredBytes() {
        std::string bytes;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
            std::ifstream in(entry.path(), std::ios::binary);
            // The empty braces make the end-of-stream iterator, so the file is read to its end;
            // binary mode keeps the bytes untranslated.
            bytes.append(std::istreambuf_iterator<char>(in), {});
        }
        return bytes;
    }

    rt::DriverWindow openList() { return driver.launch(BrowseFTPProfiles); }
    rt::DriverWindow openForm(rt::DriverWindow& list, std::string_view button) {
        list.press(button);
        // The form runs on the list's own thread, so it is found as that thread's topmost window.
        return driver.topWindowOf(list.thread());
    }
};

TEST_F(FTPProfilesTest, NewProfileStartsWithPort21AndRootAndStoresItsPasswordSealed) {
    auto list = openList();
    EXPECT_EQ(list.caption(), "FTP Profiles");
    EXPECT_EQ(list.statusText(1), "Browsing the FTPProfiles file");
    EXPECT_EQ(list.state().find("?SELECT:2"), nullptr); // the maintenance list never selects

    auto form = openForm(list, "?INSERT:3");
    EXPECT_EQ(form.caption(), "Record Will Be Added");
    // The form pads the port to six characters, while the list shows the same number as plain
    // "21".
    EXPECT_EQ(form.value("?PRO:PORT"), "    21");
    EXPECT_EQ(form.value("?PRO:DEFAULTFOLDER"), "/");
    EXPECT_TRUE(form.control("?PRO:PASSWORD").password);
    form.type("?PRO:PROFILECODE", "7");
    form.type("?PRO:DESC", "Office");
    form.type("?PRO:HOSTNAME", "ftp.office.example");
    form.type("?PRO:USERNAME", "me");
    form.type("?PRO:PASSWORD", "Sesame-4711");
    form.check("?PRO:FGPASSIVE", true);
    form.press("?OK");
    ASSERT_TRUE(form.waitClosed());

    EXPECT_EQ(list.rows("?BROWSE:1"), (rt::Rows{{"7", "Office", "ftp.office.example", "21", "me", "/"}}));
    const auto stored = storedProfile(7);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->fgPassive, 1);
    // Both checks are needed: the stored text has to be recognised as sealed, and it has to open
    // to exactly what was typed.
    EXPECT_TRUE(PasswordCipher::isSealed(stored->Password.str()));
    EXPECT_EQ(PasswordCipher(folder.path()).open(stored->Password.str()), "Sesame-4711");
    list.press("?CLOSE");
    ASSERT_TRUE(list.waitClosed());
    // Looks through all files in the data folder, not just the profiles, and does so after the
    // list has closed. The password is an unusual text so that a chance match is unlikely.
    EXPECT_EQ(allStoredBytes().find("Sesame-4711"), std::string::npos);
}

TEST_F(FTPProfilesTest, ChangeShowsThePasswordInTheClearAndKeepsTheProfileCode) {
    addProfile(3, "Backup", "old-secret");
    auto list = openList();
    // Rows are counted from 1, so this is the first profile.
    list.chooseRow("?BROWSE:1", 1);
    auto form = openForm(list, "?CHANGE:3");
    EXPECT_EQ(form.caption(), "Record Will Be Changed");
    EXPECT_EQ(form.value("?PRO:PASSWORD"), "old-secret");
    EXPECT_TRUE(form.control("?PRO:PROFILECODE").readOnly); // alarms name the profile by it
    EXPECT_EQ(form.focus(), "?PRO:DESC");
    form.type("?PRO:PASSWORD", "new-secret");
    form.press("?OK");
    ASSERT_TRUE(form.waitClosed());
    const auto stored = storedProfile(3);
    ASSERT_TRUE(stored);
    EXPECT_EQ(PasswordCipher(folder.path()).open(stored->Password.str()), "new-secret");
}

TEST_F(FTPProfilesTest, ProfileNumberZeroIsRefusedWhenLeftAndAgainOnOk) {
    auto list = openList();
    auto form = openForm(list, "?INSERT:3");
    // The first pass types the number and presses nothing, so the refusal comes from leaving the
    // field; the second presses OK as well. Each pass must end with the form open and the cursor
    // back on the number.
    for (const char* action : {"leave", "ok"}) {
        form.type("?PRO:PROFILECODE", "0");
        if (std::string(action) == "ok")
            form.press("?OK");
        auto refusal = driver.nextDialog();
        ASSERT_TRUE(refusal.message()) << action;
        EXPECT_EQ(refusal.message()->text, "The value of PRO:ProfileCode must be higher than 1.") << action;
        refusal.answer(rt::Button::Ok);
        EXPECT_EQ(form.focus(), "?PRO:PROFILECODE") << action;
        EXPECT_TRUE(form.isOpen()) << action;
    }
    EXPECT_FALSE(storedProfile(0));
}

TEST_F(FTPProfilesTest, ANumberAnotherProfileHasIsADuplicate) {
    addProfile(2, "First");
    auto list = openList();
    auto form = openForm(list, "?INSERT:3");
    form.type("?PRO:PROFILECODE", "2");
    form.type("?PRO:DESC", "Second");
    form.press("?OK");
    auto refusal = driver.nextDialog();
    ASSERT_TRUE(refusal.message());
    EXPECT_EQ(refusal.message()->caption, "Duplicate Key Error");
    refusal.answer(rt::Button::Ok);
    EXPECT_TRUE(form.isOpen());
    EXPECT_EQ(storedProfile(2)->Desc, "First");
}

TEST_F(FTPProfilesTest, DeletingAProfileThatAlarmsUseLeavesTheAlarmsAsTheyWere) {
    addProfile(4, "Used");
    auto& alarms = Access<Alarms>();
    alarms.record() = Alarms{};
    alarms.record().FTPProfileCode = 4;
    // The profile code is set before this call and has to survive it, since the end of the test
    // expects to find 4 in the stored alarm.
    ASSERT_EQ(alarms.primeRecord(false), store::Status::Ok);
    const auto alarm = alarms.record().ZozodNo;

    auto list = openList();
    list.chooseRow("?BROWSE:1", 1);
    // Answers the question that Delete asks, so it is queued before the press.
    driver.answerNext(rt::Button::Yes);
    list.press("?DELETE:3");
    EXPECT_EQ(list.rows("?BROWSE:1"), rt::Rows{});
    EXPECT_FALSE(storedProfile(4));
    Access<Alarms>().record().ZozodNo = alarm;
    // Fetched again by its number, so the check reads the stored alarm and not whatever the buffer
    // still held.
    ASSERT_EQ(Access<Alarms>().fetch(Alarms::KeyZozodNo), store::Status::Ok);
    EXPECT_EQ(Access<Alarms>().record().FTPProfileCode, 4);
}

TEST_F(FTPProfilesTest, TabsOrderByCodeOrByDescription) {
    addProfile(1, "Zulu");
    addProfile(2, "alpha");
    auto list = openList();
    EXPECT_EQ(list.rows("?BROWSE:1"), (rt::Rows{{"1", "Zulu", "Zulu.example", "21", "", "/"},
                                                {"2", "alpha", "alpha.example", "21", "", "/"}}));
    // Plain byte order would put "Zulu" before "alpha", as capitals come first; the expected order
    // shows that the description tab ignores case.
    list.chooseTab("?TAB:3");
    EXPECT_EQ(list.rows("?BROWSE:1"), (rt::Rows{{"2", "alpha", "alpha.example", "21", "", "/"},
                                                {"1", "Zulu", "Zulu.example", "21", "", "/"}}));
}

TEST_F(FTPProfilesTest, PickListLeavesTheChosenProfileInTheBufferOrAnswersCancelled) {
    addProfile(1, "One");
    addProfile(2, "Two");
    for (const bool choose : {true, false}) {
        fw::Response response = fw::Response::None;
        std::uint16_t chosen = 0;
        auto pick = driver.launch([&] {
            response = SelectFTPProfiles(fw::Request::Select);
            // Read on the thread that ran the pick list, straight after it returns, because the
            // record buffer is what carries the choice.
            chosen = Access<FTPProfiles>().record().ProfileCode;
        });
        EXPECT_EQ(pick.caption(), "Select FTPProfile");
        EXPECT_TRUE(pick.visible("?SELECT:2"));
        EXPECT_EQ(pick.rows("?BROWSE:1"),
                  (rt::Rows{{"1", "One", "One.example"}, {"2", "Two", "Two.example"}}));
        // Row 2 is chosen in both passes, so the button alone makes the difference between
        // Completed and Cancelled.
        pick.chooseRow("?BROWSE:1", 2);
        pick.press(choose ? "?SELECT:2" : "?CLOSE");
        ASSERT_TRUE(pick.waitClosed());
        // A closed window is not enough: the launched code still has to store the response and the
        // code in these locals. Waiting for the thread to end makes them ready to read, and keeps
        // them alive for as long as it refers to them.
        ASSERT_TRUE(driver.waitEnded(pick.thread()));
        EXPECT_EQ(response, choose ? fw::Response::Completed : fw::Response::Cancelled);
        if (choose) {
            EXPECT_EQ(chosen, 2);
        }
    }
}

TEST_F(FTPProfilesTest, StatusBarSaysWhatTheFocusedControlDoes) {
    addProfile(1, "One");
    auto pick = driver.launch([] { SelectFTPProfiles(fw::Request::Select); });
    EXPECT_EQ(pick.statusText(1), "Browsing the FTPProfiles file");
    pick.focusOn("?SELECT:2");
    EXPECT_EQ(pick.statusText(1), "Select the Record");
    pick.focusOn("?BROWSE:1");
    // The list shows the window's general text, so this proves that the button's text goes away
    // again when the focus moves on.
    EXPECT_EQ(pick.statusText(1), "Browsing the FTPProfiles file");
    pick.press("?CLOSE");
    ASSERT_TRUE(pick.waitClosed());

    auto list = openList();
    auto form = openForm(list, "?INSERT:3");
    form.focusOn("?PRO:FGPASSIVE");
    EXPECT_EQ(form.statusText(1), "0=Active connection, 1=Passive Connection");
}

} // namespace
