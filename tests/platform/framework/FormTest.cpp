// The form rules every form inherits, shown on forms over the alarms (a numbered file) and the to-do items
// (a file with value checks).
#include "tests/platform/framework/FrameworkFixture.h"

#include "data/Alarms.h"
#include "data/ToDoItems.h"
#include "platform/framework/Form.h"
#include "tests/support/ScopedClock.h"

namespace {

const rt::WindowSpec kItemWindow{.procedure = "ItemForm",
                                 .controls = {
                                     rt::entry("?TOM:PERCENTAGECOMPLETE", "@n3"),
                                     rt::entry("?TOM:PRIORITY", "@s1"),
                                     rt::button("?OK", "&OK"),
                                     rt::button("?CANCEL", "&Cancel"),
                                 }};

class ItemForm final : public fw::Form<ToDoItems> {
public:
    using Form::Form;

private:
    const rt::WindowSpec& spec() const override { return kItemWindow; }
    std::vector<fw::FieldBinding<ToDoItems>> fields() const override {
        return {fw::bind("?TOM:PERCENTAGECOMPLETE", &ToDoItems::PercentageComplete),
                fw::bind("?TOM:PRIORITY", &ToDoItems::Priority)};
    }
    void prime(ToDoItems& item) override { item.Priority = "N"; }
};

const rt::WindowSpec kAlarmWindow{.procedure = "AlarmForm",
                                  .controls = {
                                      rt::entry("?ALM:Note", "@s100"),
                                      rt::button("?OK", "&OK"),
                                      rt::button("?CANCEL", "&Cancel"),
                                  }};

class AlarmForm final : public fw::Form<Alarms> {
public:
    using Form::Form;

private:
    const rt::WindowSpec& spec() const override { return kAlarmWindow; }
    std::vector<fw::FieldBinding<Alarms>> fields() const override {
        return {fw::bind("?ALM:Note", &Alarms::Note)};
    }
};

class FormTest : public FrameworkTest {
protected:
    int storedItems() {
        int count = 0;
        auto& items = Access<ToDoItems>();
        EXPECT_EQ(items.setOrder(ToDoItems::KeyDateTimeDuePriority), store::Status::Ok);
        while (items.next() == store::Status::Ok)
            ++count;
        return count;
    }

    testing_support::ScopedClock clock{core::DateTime{core::makeDate(6, 15, 2024), core::makeTime(9, 0)}};
};

TEST_F(FormTest, OkStopsAtTheFirstFailingFieldInFormOrderWithItsMessageAndFocus) {
    fw::Response response = fw::Response::None;
    driver.start([&] { response = ItemForm(fw::Request::Insert, Relate<ToDoItems>()).run(); });
    auto form = driver.window("ItemForm");
    EXPECT_EQ(form.caption(), "Record Will Be Added");
    EXPECT_EQ(form.value("?TOM:PRIORITY"), "N");
    form.type("?TOM:PRIORITY", "X");
    form.type("?TOM:PERCENTAGECOMPLETE", "150");
    form.focusOn("?TOM:PRIORITY");
    form.press("?OK");

    auto first = driver.nextDialog();
    ASSERT_TRUE(first.message());
    EXPECT_EQ(first.message()->caption, "Range Error");
    first.answer(rt::Button::Ok);
    EXPECT_EQ(form.focus(), "?TOM:PERCENTAGECOMPLETE");
    EXPECT_EQ(driver.dialogs().size(), 1u); // the priority was not checked yet

    form.type("?TOM:PERCENTAGECOMPLETE", "50");
    form.press("?OK");
    auto second = driver.nextDialog();
    ASSERT_TRUE(second.message());
    EXPECT_EQ(second.message()->caption, "Value Error");
    second.answer(rt::Button::Ok);
    EXPECT_EQ(form.focus(), "?TOM:PRIORITY");
    EXPECT_EQ(storedItems(), 0);

    form.type("?TOM:PRIORITY", "H");
    form.press("?OK");
    EXPECT_TRUE(form.waitClosed());
    EXPECT_EQ(response, fw::Response::Completed);
    EXPECT_EQ(storedItems(), 1);
}

TEST_F(FormTest, CancellingANewNumberedRecordRemovesWhatNumberingAdded) {
    fw::Response response = fw::Response::None;
    driver.start([&] { response = AlarmForm(fw::Request::Insert, Relate<Alarms>()).run(); });
    auto form = driver.window("AlarmForm");
    form.type("?ALM:Note", "Dentist");
    form.press("?CANCEL");
    EXPECT_TRUE(form.waitClosed());
    EXPECT_EQ(response, fw::Response::Cancelled);

    auto& alarms = Access<Alarms>();
    ASSERT_EQ(alarms.setOrder(Alarms::KeyZozodNo), store::Status::Ok);
    EXPECT_EQ(alarms.next(), store::Status::NotFound);
}

TEST_F(FormTest, SavingANewNumberedRecordKeepsTheNumberItWasGiven) {
    driver.start([&] { (void)AlarmForm(fw::Request::Insert, Relate<Alarms>()).run(); });
    auto form = driver.window("AlarmForm");
    form.type("?ALM:Note", "Dentist");
    form.press("?OK");
    EXPECT_TRUE(form.waitClosed());

    auto& alarms = Access<Alarms>();
    ASSERT_EQ(alarms.setOrder(Alarms::KeyZozodNo), store::Status::Ok);
    ASSERT_EQ(alarms.next(), store::Status::Ok);
    EXPECT_EQ(alarms.record().ZozodNo, 1);
    EXPECT_EQ(alarms.record().Note, "Dentist");
    EXPECT_EQ(alarms.next(), store::Status::NotFound);
}

} // namespace
