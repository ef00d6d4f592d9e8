// The tray icon of a window: its picture and tip, activation and menu as the window's tray events, and
// a desktop without a tray area that keeps the window within reach.
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Window.h"

#include "tests/platform/qtview/QtViewFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/Journal.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>

#include <gmock/gmock.h>

#include <atomic>

namespace qtview_test {

using testing_support::Journal;
namespace {

using ::testing::ElementsAre;

// A main window that lives in the tray: it shows its icon, hides itself there (marked minimised, as the
// program's Main does), shows itself again when the icon is activated, and asks for its menu when the
// icon's menu is asked for. A restore from minimised is noted too.
void RunTrayWindow(Journal& journal, std::atomic<rt::WindowId>& id) {
    rt::Window window({.procedure = "Main",
                       .caption = "Main Window",
                       .position = {20, 20, 120, 40},
                       .controls = {rt::button("?HIDE", "&Hide").at(4, 4, 40, 14)}});
    id = window.id();
    window.showTrayIcon("missing-icon.ico", "Next alarm at noon");
    window.setMinimised(true);
    window.hide();
    while (auto event = window.accept()) {
        if (event->is(rt::event::TrayActivated)) {
            journal.add("activated");
            window.setMinimised(false);
            window.show();
        } else if (event->is(rt::event::Restore)) {
            journal.add("restored");
        } else if (event->is(rt::event::TrayMenuAsked)) {
            journal.add("menu " +
                        rt::popupMenu({{"ShowSelected", "Show Main Screen"}, {"CloseSelected", "Exit"}}));
        } else if (event->is(rt::event::TrayReady)) {
            journal.add("tray ready");
        } else if (event->is(rt::event::Accepted, "?HIDE")) {
            window.hide();
        }
    }
}

// Whether the window was minimised at any moment after it was given to this watch.
class MinimisedAgain : public QObject {
public:
    explicit MinimisedAgain(QWidget& window) : window_(window) { window_.installEventFilter(this); }
    ~MinimisedAgain() override { window_.removeEventFilter(this); }

    bool seen = false;

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::WindowStateChange && window_.isMinimized()) {
            seen = true;
        }
        return false;
    }

    QWidget& window_;
};

class TrayTest : public QtViewFixture {
protected:
    explicit TrayTest(bool trayAvailable)
        : QtViewFixture({.trayAvailable = [this] { return tray.load(); },
                         .lookForTrayEvery = std::chrono::milliseconds(10)}),
          tray(trayAvailable) {}

    void startMain() {
        start([this] { RunTrayWindow(journal, id); });
    }

    QSystemTrayIcon* trayIcon() {
        QSystemTrayIcon* icon = nullptr;
        waitUntil([&] { return (icon = view->trayIcon(id)) != nullptr; });
        return icon;
    }

    Journal journal;
    std::atomic<bool> tray;
    std::atomic<rt::WindowId> id{0};
};

class WithTray : public TrayTest {
protected:
    WithTray() : TrayTest(true) {}
};

class WithoutTray : public TrayTest {
protected:
    WithoutTray() : TrayTest(false) {}
};

TEST_F(WithTray, IconShowsTheTipAndItsActivationShowsTheWindow) {
    startMain();
    QSystemTrayIcon* icon = trayIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->toolTip(), "Next alarm at noon");
    EXPECT_FALSE(icon->icon().isNull()) << "a picture even when the file is missing";
    emit icon->activated(QSystemTrayIcon::Trigger);
    settle();
    EXPECT_TRUE(journal.lines().empty()) << "a single click does nothing";
    emit icon->activated(QSystemTrayIcon::DoubleClick);
    settle();
    EXPECT_THAT(journal.lines(), ElementsAre("activated"));
    EXPECT_NE(window("Main"), nullptr);
}

TEST_F(WithTray, IconsMenuIsTheOneTheProgramBuilds) {
    startMain();
    QSystemTrayIcon* icon = trayIcon();
    ASSERT_NE(icon, nullptr);
    emit icon->activated(QSystemTrayIcon::Context);
    QMenu* menu = nullptr;
    waitUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == "PopupMenu" && widget->isVisible()) {
                menu = qobject_cast<QMenu*>(widget);
            }
        }
        return menu != nullptr;
    });
    ASSERT_NE(menu, nullptr);
    menu->setActiveAction(menu->actions().value(1));
    QTest::keyClick(menu, Qt::Key_Return);
    settle();
    EXPECT_THAT(journal.lines(), ElementsAre("menu CloseSelected"));
}

TEST_F(WithoutTray, WindowStaysMinimisedOnTheTaskbarAndTheLogSaysSo) {
    testing_support::CapturedLog log;
    startMain();
    QWidget* main = window("Main");
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isMinimized());
    EXPECT_TRUE(log.contains("The desktop has no tray area: \"Main Window\" stays on the taskbar instead"));

    MinimisedAgain minimisedAgain(*main);
    main->showNormal(); // restored from the taskbar
    settle();
    EXPECT_THAT(journal.lines(), ElementsAre("activated"));
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(main->isMinimized());
    // The window manager answers each minimise and restore late: a window minimised on the way would be
    // taken for the user's own minimise once that answer came, and hidden again.
    EXPECT_FALSE(minimisedAgain.seen) << "the restored window was minimised again on its way to being shown";
}

TEST_F(WithoutTray, IconMovesIntoATrayAreaThatAppearsLater) {
    startMain();
    QWidget* main = window("Main");
    ASSERT_NE(main, nullptr);
    tray = true;
    EXPECT_TRUE(waitUntil([&] { return journal.has("tray ready"); })) << "looked for again within seconds";
    EXPECT_FALSE(main->isVisible()) << "hidden in the tray now";
}

} // namespace
} // namespace qtview_test
