// A crash at any point of a due alarm's firing neither fires it twice nor leaves it unlogged or unmoved: a
// child process fires the alarm as Main does and is killed, by its pid, at a point of the firing; this
// process then starts as the program does after a crash and looks at the files.
#include "tests/engine/EngineFixture.h"

#include "data/Dictionary.h"
#include "engine/ExecuteZozod.h"
#include "engine/FiringMark.h"
#include "engine/GetNextZozod.h"
#include "engine/MissedAlarms.h"
#include "engine/RecurrenceTypes.h"
#include "engine/ZozodActions.h"
#include "engine/ZozodLogWriter.h"
#include "platform/store/DataFolder.h"
#include "tests/support/FakeExecutor.h"
#include "tests/support/LoggedTexts.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

namespace {

using core::makeTime;

enum class Point { Armed, BeforeTheTake, TakenNotStarted, ActionStarted, TakeWritten };

std::string describe(Point point) {
    switch (point) {
    case Point::Armed:
        return "armed on the tick before";
    case Point::BeforeTheTake:
        return "before the take";
    case Point::TakenNotStarted:
        return "taken, the action not started";
    case Point::ActionStarted:
        return "the action started, the take not written";
    case Point::TakeWritten:
        return "the take written";
    }
    return {};
}

// Starts nothing; tells the child that the action has started.
class StartNothing final : public os::ProcessStarter {
public:
    explicit StartNothing(std::function<void()> started) : started_(std::move(started)) {}
    os::StartResult start(const os::ProcessRequest&) override {
        started_();
        return {.started = true};
    }

private:
    std::function<void()> started_;
};

// In the child: the due check and Main's executor for the one due alarm, on files of its own opening; with
// `secondPasses`, the tick a second before it too, then the clock moves on. At `stop` it tells the parent and
// waits to be killed.
[[noreturn]] void fireUntilKilled(Point stop, int tellParent, const std::function<void()>& secondPasses) {
    const auto reached = [stop, tellParent](Point point) {
        if (point != stop)
            return;
        const char reachedIt = 1;
        (void)::write(tellParent, &reachedIt, 1);
        for (;;)
            ::pause();
    };
    DictionaryInit();
    (void)GetNextZozod(); // as Main's opening reads the next alarm
    if (secondPasses) {
        CheckAlarms([](const FireZozodRequest&) {});
        reached(Point::Armed);
        secondPasses();
    }
    reached(Point::BeforeTheTake);
    testing_support::FakeExecutor fakes;
    StartNothing processes([&] { reached(Point::ActionStarted); });
    const ExecutorServices services{.processes = processes,
                                    .shell = fakes.shell,
                                    .power = fakes.power,
                                    .utilityProgram = "/nonexistent/dalmoutils",
                                    .showMessage = {},
                                    .openPopUpNote = {}};
    std::vector<FireZozodRequest> requests;
    CheckAlarms([&](const FireZozodRequest& request) { requests.push_back(request); });
    reached(Point::TakenNotStarted);
    for (const FireZozodRequest& request : requests)
        (void)ExecuteZozod(request, services);
    reached(Point::TakeWritten);
    ::_exit(1); // the alarm did not fire: the parent hears nothing
}

class FiringCrashTest : public EngineTest {
protected:
    // Runs the firing in a child killed at `point`, from the tick a second before the alarm when `armed`;
    // false when the child never got there.
    bool crashAt(Point point, bool armed = false) {
        DictionaryKill(); // the child opens the files afresh; no connection crosses the fork
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return false;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeEnds[0]);
            fireUntilKilled(point, pipeEnds[1],
                            armed ? std::function<void()>([this] { clock.advance(100); }) : nullptr);
        }
        ::close(pipeEnds[1]);
        char reachedIt = 0;
        const bool reached = child > 0 && ::read(pipeEnds[0], &reachedIt, 1) == 1;
        ::close(pipeEnds[0]);
        if (child > 0) {
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
        }
        DictionaryInit();
        return reached;
    }

    // What a machine that stopped leaves of a mark that was only armed when it was synced: the armed mark,
    // from another boot (the fired one was in the page cache alone).
    static void machineStopped(std::int32_t zozodNo, core::DateTime due) {
        std::string text = std::to_string(zozodNo) + " " + std::to_string(due.date) + " " +
                           std::to_string(due.time) + " " + std::to_string(due.date) + " " +
                           std::to_string(due.time) + " A 00000000";
        text.resize(63, ' ');
        std::ofstream(store::dataFolder() / "belltide.firing", std::ios::binary) << text << '\n';
    }

    // Starts a program every day from `at`: its firing is logged.
    std::int32_t addDailyProgramAlarm(core::DateTime at) {
        return addAlarm(at, [](Alarms& alarm) {
            alarm.RecurType = static_cast<int>(RecurrenceType::Days);
            alarm.RecurValue = 1;
            alarm.Action = static_cast<std::uint8_t>(ZozodAction::RunProgram);
            alarm.Parameters = "true";
        });
    }

    // What the program does at its next start before its first tick.
    static void startAgain() {
        TakeMarkedFiring();
        CatchUpMissedAlarms();
        SkipMissedAlarmsAtStart();
        (void)GetNextZozod();
    }
};

TEST_F(FiringCrashTest, AnAlarmFiresOnceWhereverTheProgramCrashes) {
    const std::vector<std::string> firedOnce{
        std::string(ActionLogText(static_cast<int>(ZozodAction::RunProgram), false))};
    const struct {
        Point point;
        bool firesAfterTheStart;
    } cases[] = {
        {Point::BeforeTheTake, true},
        {Point::TakenNotStarted, false}, // taken and logged: never twice, even when the action had not begun
        {Point::ActionStarted, false},
        {Point::TakeWritten, false},
    };
    core::DayNumber day = kStart.date;
    for (const auto& c : cases) {
        clock.set({day, makeTime(12, 0)});
        const std::int32_t no = addDailyProgramAlarm({day, makeTime(11, 59)});
        ASSERT_TRUE(crashAt(c.point)) << describe(c.point);

        startAgain();
        EXPECT_EQ(tick().size(), c.firesAfterTheStart ? 1U : 0U) << describe(c.point);
        EXPECT_TRUE(tick().empty()) << describe(c.point);
        EXPECT_EQ(testing_support::loggedTexts(no), firedOnce) << describe(c.point);
        const Alarms stored = alarm(no);
        EXPECT_EQ(stored.NextZozodDate, day + 1) << describe(c.point);
        EXPECT_EQ(stored.AtTime, makeTime(11, 59)) << describe(c.point);
        EXPECT_EQ(stored.FgDone, 0) << describe(c.point);
        EXPECT_EQ(ReadFiringMark(), std::nullopt) << describe(c.point);
        day -= 2; // earlier each time: the alarms of the cases before are not due then
    }
}

// The alarm armed on the tick before it: wherever the program stops it fires once, and a machine that stops
// after it was armed leaves only the armed mark, which then counts as fired (it may have been).
TEST_F(FiringCrashTest, AnAlarmArmedTheTickBeforeFiresOnceWhereverTheProgramOrTheMachineStops) {
    const std::vector<std::string> firedOnce{
        std::string(ActionLogText(static_cast<int>(ZozodAction::RunProgram), false))};
    const struct {
        Point point;
        bool machineStopped;
        bool firesAfterTheStart;
    } cases[] = {
        {Point::Armed, false, true}, // the same boot: had it fired, the page cache would say so
        {Point::Armed, true, false}, // taken as fired, never twice: the price of not syncing at the firing
        {Point::ActionStarted, false, false},
        {Point::ActionStarted, true, false},
        {Point::TakeWritten, false, false},
    };
    core::DayNumber day = kStart.date;
    for (const auto& c : cases) {
        const std::string label = describe(c.point) + (c.machineStopped ? ", the machine stopped" : "");
        clock.set({day, makeTime(11, 58, 59, 2)});
        const core::DateTime due{day, makeTime(11, 59)};
        const std::int32_t no = addDailyProgramAlarm(due);
        ASSERT_TRUE(crashAt(c.point, true)) << label;
        if (c.machineStopped)
            machineStopped(no, due);

        clock.set({day, makeTime(12, 0)});
        startAgain();
        EXPECT_EQ(tick().size(), c.firesAfterTheStart ? 1U : 0U) << label;
        EXPECT_TRUE(tick().empty()) << label;
        EXPECT_EQ(testing_support::loggedTexts(no), firedOnce) << label;
        const Alarms stored = alarm(no);
        EXPECT_EQ(stored.NextZozodDate, day + 1) << label;
        EXPECT_EQ(stored.FgDone, 0) << label;
        EXPECT_EQ(ReadFiringMark(), std::nullopt) << label;
        day -= 2;
    }
}

} // namespace
