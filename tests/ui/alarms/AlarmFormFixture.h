// The alarm form opened as the alarm list and a pop-up note open it, on a runtime thread with the caller's
// record, over data files of the test's own with the sixteen recurrence types, a fixed clock and settings.
#pragma once

#include "data/RecTypes.h"
#include "engine/RecurrenceTypes.h"
#include "settings/Globals.h"
#include "tests/support/ScopedClock.h"
#include "tests/ui/alarms/AlarmWindowsFixture.h"
#include "ui/alarms/UpdateAlarms.h"

#include <atomic>

// Thursday 12 March 2026.
inline const core::DayNumber kToday = core::makeDate(3, 12, 2026);

class AlarmFormTest : public AlarmWindowsTest {
protected:
    AlarmFormTest() : clock({kToday, core::makeTime(10, 0)}) {
        auto& types = Access<RecTypes>();
        for (std::uint16_t code = 0; code < kRecurrenceTypeTexts.size(); ++code) {
            types.record() = RecTypes{};
            types.record().RECTYPECODE = code;
            types.record().RECDESC = std::string(kRecurrenceTypeTexts[code]);
            EXPECT_EQ(types.insert(), store::Status::Ok);
        }
        auto globals = lockGlobals();
        globals->DataFolder = folder.path();
        globals->settings = SettingsGlobals{};
        globals->settings.PopUpNoteColor = "8454143";
        globals->settings.DefaultSoundFile = "/usr/share/sounds/bell.wav";
        globals->settings.SMTPSERVER = "127.0.0.1";
        globals->settings.SMTPPORT = 2525;
        globals->settings.SENDERADDRESS = "me@example.test";
        globals->AlarmsChanged = 0;
    }

    // A stored once-only pop-up alarm for tomorrow at 09:00, changed first by `setUp`.
    template <class SetUp> Alarms storeAlarm(SetUp setUp) {
        auto& alarms = Access<Alarms>();
        EXPECT_EQ(alarms.primeRecord(), store::Status::Ok);
        Alarms& a = alarms.record();
        a.FromDate = kToday;
        a.ToDate = core::makeDate(12, 31, 2099);
        a.NextZozodDate = kToday + 1;
        a.AtTime = core::makeTime(9, 0);
        a.RecurValue = 1;
        a.Note = "Dentist";
        a.volume = 100;
        setUp(a);
        EXPECT_EQ(alarms.insert(), store::Status::Ok);
        return alarms.record();
    }

    std::optional<Alarms> stored(std::int32_t number) {
        auto& alarms = Access<Alarms>();
        alarms.record() = Alarms{};
        alarms.record().ZozodNo = number;
        if (alarms.fetch(Alarms::KeyZozodNo) != store::Status::Ok)
            return std::nullopt;
        return alarms.record();
    }

    std::vector<Alarms> storedAlarms() {
        std::vector<Alarms> all;
        auto& alarms = Access<Alarms>();
        EXPECT_EQ(alarms.setOrder(Alarms::KeyZozodNo), store::Status::Ok);
        while (alarms.next() == store::Status::Ok)
            all.push_back(alarms.record());
        return all;
    }

    // Opens the form on a runtime thread as a caller would; the answer and the caller's record are read once
    // the form has closed (`closed()`).
    rt::DriverWindow open(fw::Request request, Alarms record = {}, AlarmCopy copy = AlarmCopy::No) {
        caller = record;
        done = false;
        driver.start([this, request, copy] {
            response = UpdateAlarms(request, caller, copy);
            done = true;
        });
        return driver.window("UpdateAlarms");
    }

    bool closed() {
        driver.waitAllIdle();
        return done;
    }

    // The next message box: its text and caption, answered with the button.
    std::pair<std::string, std::string> nextMessage(rt::Button answer = rt::Button::Ok) {
        auto dialog = driver.nextDialog();
        const rt::MessageRequest* message = dialog ? dialog.message() : nullptr;
        if (!message) {
            ADD_FAILURE() << "no message box was shown";
            return {};
        }
        std::pair<std::string, std::string> shown{message->text, message->caption};
        dialog.answer(answer);
        return shown;
    }

    testing_support::ScopedClock clock;
    Alarms caller{};
    fw::Response response = fw::Response::None;
    std::atomic<bool> done = false;
};
