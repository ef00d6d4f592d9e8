// The contact list and form used as a user uses them, headless: orders, locators, the address on the
// clipboard, the duplicate refusal, and the select mode the alarm form's lookup opens the list in.
#include "ui/lists/BrowseContacts.h"
#include "ui/lists/ContactAddress.h"

#include "data/ContactGrp.h"
#include "data/Contacts.h"
#include "data/Dictionary.h"
#include "data/ThreadFileObjects.h"
#include "platform/framework/FileDrop.h"
#include "platform/runtime/KeyInput.h"
#include "settings/Globals.h"
#include "settings/UserEvents.h"
#include "tests/support/ProgramTest.h"
#include "tests/ui/lists/ImportBesideTheList.h"
#include "tests/ui/lists/ListQuery.h"
#include "tests/ui/lists/StoredTexts.h"

namespace {

constexpr const char* kList = "?BROWSE:1";

// The fixed phone number lets a test compare a complete row of the list; fields not set here stay
// blank and show as empty columns.
Contacts contact(std::string company, std::string name, std::string email) {
    Contacts c;
    c.Company = company;
    c.Name = name;
    c.EmailAddress = email;
    c.Phone = "555-0100";
    return c;
}

TEST(ContactAddress, OneLinePerPartThatIsNotBlankEachEndedByCrLf) {
    struct Case {
        const char* name;
        Contacts contact;
        std::string text;
    };
    Contacts full;
    full.Name = "Ann Smith";
    full.AddressLine1 = "1 High Street";
    full.AddressLine2 = "Flat 2";
    full.City = "Springfield";
    full.State = "IL";
    full.ZipCode = "62701";
    full.Country = "USA";
    Contacts zipOnly;
    zipOnly.ZipCode = "62701";
    Contacts stateOnly;
    // The blanks typed after the state are trimmed, but the two spaces that separate it from the
    // zip code are added even when no zip code follows. A zip code without a state gets no such
    // spaces, as the case for it shows.
    stateOnly.State = "Oregon   ";
    Contacts gaps;
    gaps.Name = "Bob";
    gaps.AddressLine2 = "Flat 2";
    gaps.Country = "France";
    for (const Case& c : {Case{"every part", full,
                               "Ann Smith\r\n1 High Street\r\nFlat 2\r\nSpringfield\r\nIL  62701\r\nUSA\r\n"},
                          Case{"zip code alone, no leading spaces", zipOnly, "62701\r\n"},
                          Case{"state alone, then two spaces", stateOnly, "Oregon  \r\n"},
                          Case{"blank parts left out", gaps, "Bob\r\nFlat 2\r\nFrance\r\n"},
                          Case{"every part blank", Contacts{}, ""}}) {
        EXPECT_EQ(ContactAddressText(c.contact), c.text) << c.name;
    }
}

class ContactsTest : public testing_support::ProgramTest {
protected:
    ContactsTest() : ProgramTest(kThreadFileObjects) {
        // The green bar is off unless a test turns it on, so row colours do not depend on default
        // settings. The lock is held until the constructor ends.
        auto g = lockGlobals();
        g->settings.FgTurnOffUseGreenBar = 1;
    }

    // Both calls work on the same record buffer: the first fills it and the second stores it. A
    // failed ASSERT in a helper leaves only the helper, so the test itself would go on without the
    // contact.
    void add(const Contacts& c) {
        Access<Contacts>().record() = c;
        ASSERT_EQ(Access<Contacts>().insert(), store::Status::Ok);
    }
    // Added in the order Carol, Bob, Alice, which none of the list's orders gives, so a list that
    // merely showed the order of entry would fail. By e-mail the order is Carol, Alice, Bob; by
    // name and by company it is Alice, Bob, Carol, since the two contacts of "Acme" are sorted by
    // name.
    void addThree() {
        add(contact("Zeta Ltd", "Carol", "a@zeta.example"));
        add(contact("Acme", "Bob", "c@acme.example"));
        add(contact("Acme", "Alice", "b@acme.example"));
    }
    std::vector<std::string> names(rt::DriverWindow& list) {
        std::vector<std::string> shown;
        for (const auto& row : list.rows(kList))
            shown.push_back(row[0]);
        return shown;
    }
    // The form opens on the thread of its list, so it is found as that thread's top window. The
    // import and export windows run on threads of their own and are looked up differently.
    rt::DriverWindow openForm(rt::DriverWindow& list, std::string_view button) {
        list.press(button);
        return driver.topWindowOf(list.thread());
    }
    // Read from the stored file in key order, not from a window, so it shows what was really
    // saved.
    static std::vector<std::string> companyGroups() {
        return storedTexts(ContactGrp::KEYCompany, &ContactGrp::COMPANYGROUP);
    }
};

TEST_F(ContactsTest, ListsByNameEmailOrCompanyAndLocatesWhatIsTyped) {
    addThree();
    auto list = driver.launch([] { BrowseContacts(); });
    EXPECT_EQ(list.caption(), "Contacts");
    EXPECT_EQ(list.statusText(1), "Browsing the Contacts file");
    EXPECT_FALSE(list.visible("?SELECT:2"));
    EXPECT_EQ(list.rows(kList)[0],
              (std::vector<std::string>{"Alice", "Acme", "b@acme.example", "555-0100", "", "", ""}));
    EXPECT_EQ(names(list), (std::vector<std::string>{"Alice", "Bob", "Carol"}));
    // The second tab sorts by e-mail address and the third by company. The first column goes on
    // showing the name, which is why names() serves for all three.
    list.chooseTab("?TAB:2");
    EXPECT_EQ(names(list), (std::vector<std::string>{"Carol", "Alice", "Bob"}));
    list.chooseTab("?TAB:3");
    EXPECT_EQ(names(list), (std::vector<std::string>{"Alice", "Bob", "Carol"}));
    list.focusOn(kList);
    // The locator follows the order in force. By company "Z" finds "Zeta Ltd" in row 3, while no
    // contact's name begins with that letter.
    list.pressKey("Z");
    EXPECT_EQ(list.selection(kList), 3);
}

TEST_F(ContactsTest, AContactTypedIntoTheFormIsStoredWithItsWholeCompany) {
    auto list = driver.launch([] { BrowseContacts(); });
    auto form = openForm(list, "?INSERT:4");
    EXPECT_EQ(form.procedure(), "UpdateContacts");
    EXPECT_EQ(form.caption(), "Record Will Be Added");
    const std::string company = "The Very Long Name Of A Company That Fills Fifty!";
    // Queued before the company is typed, because leaving that field asks at once whether the
    // unknown company should be added.
    driver.answerNext(rt::Button::Yes);
    form.type("?CON:COMPANY", company);
    form.type("?CON:NAME", "Dora");
    form.type("?CON:EMAILADDRESS", "dora@example.org");
    form.type("?CON:ZIPCODE", "12345");
    form.press("?OK");
    EXPECT_TRUE(form.waitClosed());
    EXPECT_EQ(list.rows(kList)[0][1], company);
    auto& contacts = Access<Contacts>();
    // The record's Name and Company are filled in first, as they identify the contact that the
    // fetch is to read back. Comparing the stored values afterwards shows that the long company
    // was not cut short.
    contacts.record().Name = "Dora";
    contacts.record().Company = company;
    ASSERT_EQ(contacts.fetch(Contacts::KEYName), store::Status::Ok);
    EXPECT_EQ(contacts.record().Company.str(), company);
    EXPECT_EQ(contacts.record().ZipCode.str(), "12345");
    EXPECT_EQ(companyGroups(), std::vector<std::string>{company}) << "the new company joins the drop list";
}

TEST_F(ContactsTest, ACompanyTheDropListDoesNotHoldIsOfferedForAddingToIt) {
    // Stored directly and before the form opens, so that the form's drop list starts with exactly
    // one company.
    Access<ContactGrp>().record().COMPANYGROUP = "Acme";
    ASSERT_EQ(Access<ContactGrp>().insert(), store::Status::Ok);
    auto list = driver.launch([] { BrowseContacts(); });
    auto form = openForm(list, "?INSERT:4");
    EXPECT_EQ(form.control("?CON:COMPANY").choices, std::vector<rt::Choice>{{"Acme"}});

    form.type("?CON:COMPANY", "Acme");
    EXPECT_EQ(driver.dialogs().size(), 0u) << "a company of the list asks nothing";

    // No leaves the focus on the company field and stores nothing, so the user can correct the
    // entry.
    driver.answerNext(rt::Button::No);
    form.type("?CON:COMPANY", "Zeta Ltd");
    const auto asked = std::get<rt::MessageRequest>(driver.dialogs().back());
    EXPECT_EQ(asked.text, fw::kRecordMatchNotFound);
    EXPECT_EQ(asked.caption, "Add New Record?");
    EXPECT_EQ(form.focus(), "?CON:COMPANY");
    EXPECT_EQ(companyGroups(), std::vector<std::string>{"Acme"}) << "No adds nothing";

    // The same company typed again is asked about again, as the earlier No was not remembered. Yes
    // stores it and refreshes the choices of the form that is already open.
    driver.answerNext(rt::Button::Yes);
    form.type("?CON:COMPANY", "Zeta Ltd");
    EXPECT_EQ(companyGroups(), (std::vector<std::string>{"Acme", "Zeta Ltd"}));
    EXPECT_EQ(form.control("?CON:COMPANY").choices, (std::vector<rt::Choice>{{"Acme"}, {"Zeta Ltd"}}));
    EXPECT_EQ(form.value("?CON:COMPANY"), "Zeta Ltd");
    form.press("?CANCEL");
    EXPECT_TRUE(form.waitClosed());
}

TEST_F(ContactsTest, TheQueryFiltersTheListByWhatIsTypedUnderItsColumns) {
    addThree();
    auto list = driver.launch([] { BrowseContacts(); });
    // The filter ignores case: "acme" finds both contacts of "Acme".
    askListQuery(driver, list, 1, "Company/Group:", "acme");
    EXPECT_EQ(names(list), (std::vector<std::string>{"Alice", "Bob"}));
    // Without a value the query window is cancelled, and the earlier filter has to survive that.
    askListQuery(driver, list, 1, "Company/Group:", std::nullopt);
    EXPECT_EQ(names(list), (std::vector<std::string>{"Alice", "Bob"})) << "Cancel keeps the query in force";
}

TEST_F(ContactsTest, ImportAndExportRunBesideTheListWhichGoesOnTakingInput) {
    addThree();
    auto list = driver.launch([] { BrowseContacts(); });
    // An empty file answer ends the import without a file, leaving the three contacts as they were
    // for the export part.
    pressImport(driver, list, "?IMPORTCONTACTSBUTTON", 2).answer(rt::FileAnswer{});

    list.press("?EXPORTCONTACTSBUTTON");
    auto chooser = driver.window("ExportContacts");
    // A thread of its own is what lets the list take input while the chooser is open; the row
    // chosen next shows that it does.
    EXPECT_NE(chooser.thread(), list.thread());
    list.chooseRow(kList, 3);
    EXPECT_EQ(list.selection(kList), 3) << "nor for the export";
    chooser.closeBox();
    EXPECT_TRUE(chooser.waitClosed());
}

TEST_F(ContactsTest, ASecondContactWithTheSameCompanyAndNameIsRefusedAndTheFormStaysOpen) {
    addThree();
    auto list = driver.launch([] { BrowseContacts(); });
    auto form = openForm(list, "?INSERT:4");
    // The contacts were added straight to their own file, which puts no company into the file
    // behind the drop list.
    driver.answerNext(rt::Button::No); // "Acme" is not yet a company of the drop list
    form.type("?CON:COMPANY", "Acme");
    form.type("?CON:NAME", "Bob");
    // Answers the message about the duplicate. The form must still be open afterwards, so that
    // what was typed is not lost.
    driver.answerNext(rt::Button::Ok);
    form.press("?OK");
    EXPECT_TRUE(form.isOpen());
    const auto refused = std::get<rt::MessageRequest>(driver.dialogs().back());
    EXPECT_EQ(refused.caption, "Duplicate Key Error");
    form.press("?CANCEL");
    EXPECT_TRUE(form.waitClosed());
    // Still the three contacts from the start, so the refused one left nothing behind.
    EXPECT_EQ(list.rows(kList).size(), 3u);
}

TEST_F(ContactsTest, BothClipboardButtonsCopyTheAddress) {
    Contacts ann = contact("Acme", "Ann", "ann@acme.example");
    // Name and city are the only address parts filled in. The company, e-mail address and phone
    // number are set as well but do not belong in the copied text.
    ann.City = "Springfield";
    add(ann);
    auto list = driver.launch([] { BrowseContacts(); });
    list.press("?COPYTOCLIPBOARDBUTTON");
    EXPECT_EQ(driver.clipboardHistory().back(), "Ann\r\nSpringfield\r\n");

    auto form = openForm(list, "?CHANGE:4");
    // The country is typed but not saved, so finding it on the clipboard shows that the form
    // copies its current values and not the stored record.
    form.type("?CON:COUNTRY", "Canada");
    form.press("?BUTTON3");
    EXPECT_EQ(driver.clipboardHistory().back(), "Ann\r\nSpringfield\r\nCanada\r\n")
        << "the form copies what it shows, typed values included";
    form.press("?CANCEL");
}

TEST_F(ContactsTest, SelectModeAnswersWithTheChosenContactOrCancelled) {
    struct Outcome {
        fw::Response response = fw::Response::None;
        std::string name;
    };
    // The outcome is written by the launched code once the list returns, so a test must wait for
    // the window to close before reading it. It is captured by reference and has to outlive the
    // launch, and each run gets its own so that an earlier result cannot pass for a new one.
    const auto openToSelect = [&](Outcome& outcome) {
        return driver.launch([&outcome] {
            outcome.response = BrowseContacts(fw::Request::Select);
            outcome.name = Access<Contacts>().record().Name.str();
        });
    };

    Outcome empty;
    auto list = openToSelect(empty);
    EXPECT_TRUE(list.visible("?SELECT:2"));
    EXPECT_FALSE(list.enabled("?SELECT:2")) << "nothing to select";
    // With no contacts there is no default button either, so Enter has nothing to press.
    EXPECT_EQ(rt::defaultButton(list.state()), 0);
    list.press("?CLOSE");
    EXPECT_TRUE(list.waitClosed());
    EXPECT_EQ(empty.response, fw::Response::Cancelled);

    addThree();
    Outcome chosen;
    list = openToSelect(chosen);
    // The list opens in name order, so row 2 is Bob.
    list.chooseRow(kList, 2);
    list.press("?SELECT:2");
    EXPECT_TRUE(list.waitClosed());
    EXPECT_EQ(chosen.response, fw::Response::Completed);
    EXPECT_EQ(chosen.name, "Bob");

    Outcome doubleClicked;
    list = openToSelect(doubleClicked);
    list.chooseRow(kList, 3);
    // An Accepted event on the list itself stands for the double click and selects the row without
    // the button being pressed.
    rt::Event accepted;
    accepted.number = rt::event::Accepted;
    accepted.control = list.control(kList).number;
    list.send(accepted);
    EXPECT_TRUE(list.waitClosed());
    EXPECT_EQ(doubleClicked.name, "Carol");

    Outcome entered;
    list = openToSelect(entered);
    list.chooseRow(kList, 1);
    // The focus is moved off the list, so that Enter reaches the default button and is not taken
    // as a key of the list.
    list.focusOn("?CURRENTTAB");
    ASSERT_TRUE(list.pressKey("Enter")) << "Select is the default button";
    EXPECT_TRUE(list.waitClosed());
    EXPECT_EQ(entered.response, fw::Response::Completed);
    EXPECT_EQ(entered.name, "Alice");
}

TEST_F(ContactsTest, EverySecondRowTakesTheGreenBarUnlessItIsTurnedOff) {
    addThree();
    {
        auto g = lockGlobals();
        g->settings.FgTurnOffUseGreenBar = 0;
        // The colour is kept as text in the settings and has to arrive at the cells as the number.
        g->settings.GreenBarColour = "14024661";
    }
    auto list = driver.launch([] { BrowseContacts(); });
    const auto rows = list.listRows(kList);
    ASSERT_EQ(rows.size(), 3u);
    // Colouring starts with the second row; the first keeps the control's own colour.
    EXPECT_EQ(rows[1].cells[0].colours.background, 14024661);
    EXPECT_EQ(rows[0].cells[0].colours.background, rt::kOwnColour);
    list.press("?CLOSE");
    EXPECT_TRUE(list.waitClosed());

    // The temporary lock lasts until the end of this statement. The list is opened again so that
    // it starts with the changed setting.
    lockGlobals()->settings.FgTurnOffUseGreenBar = 1;
    list = driver.launch([] { BrowseContacts(); });
    EXPECT_EQ(list.listRows(kList)[1].cells[0].colours.background, rt::kOwnColour);
}

TEST_F(ContactsTest, AnOpenListTakesTheGreenBarAsSoonAsPreferencesSavedIt) {
    addThree();
    auto list = driver.launch([] { BrowseContacts(); });
    // Makes sure the open list starts without the bar, so that the colour found later must come
    // from the event.
    ASSERT_EQ(list.listRows(kList)[1].cells[0].colours.background, rt::kOwnColour);
    {
        auto g = lockGlobals(); // as Preferences saves them
        g->settings.FgTurnOffUseGreenBar = 0;
        g->settings.GreenBarColour = "14024661";
    }
    // The event goes to the list's own thread and is handled there later. Without waiting until
    // all threads are idle, the rows could be read before they have been coloured.
    ASSERT_TRUE(rt::post(UserEvent::SettingsChangedEvent, 0, list.thread()));
    driver.waitAllIdle();
    EXPECT_EQ(list.listRows(kList)[1].cells[0].colours.background, 14024661);
    EXPECT_EQ(list.listRows(kList)[0].cells[0].colours.background, rt::kOwnColour);
}

} // namespace
