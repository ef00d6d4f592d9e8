// F1 and the Help button of a window that names a help topic open that topic's page of the manual, before the
// window's own handlers could take them for something else; a window without a topic keeps both to itself.
#include "tests/platform/framework/FrameworkFixture.h"

#include "platform/framework/HelpFile.h"
#include "platform/framework/WindowManager.h"
#include "tests/support/Journal.h"
#include "tests/support/RecordedHelp.h"

namespace {

using testing_support::Journal;
using Pages = std::vector<std::filesystem::path>;

// Builds the same window for both tests, so only the topic and the claimed keys differ. An empty
// topic stands for a window without help, and alertKeys are the keys the window claims for itself.
rt::WindowSpec windowWith(std::string helpTopic, std::vector<std::string> alertKeys = {}) {
    return {.procedure = "Helped",
            .alertKeys = std::move(alertKeys),
            .helpTopic = std::move(helpTopic),
            .controls = {rt::entry("?Name", "@s20"), rt::button("?HELPBUTTON", "Help"),
                         rt::button("?OK", "&OK")}};
}

// Writes down every key and button that reaches its own handlers.
class HelpedWindow final : public fw::WindowManager {
public:
    HelpedWindow(rt::WindowSpec spec, Journal& journal) : spec_(std::move(spec)), journal_(journal) {}

private:
    const rt::WindowSpec& spec() const override { return spec_; }
    // Only alert keys are written down here; a button press arrives through takeAccepted, so
    // nothing is journalled twice. The line is added before the base class sees the event, so it
    // shows that the key reached the window whatever the base class then does.
    void takeEvent(const rt::Event& event) override {
        if (event.is(rt::event::AlertKey))
            journal_.add("key " + event.key);
        WindowManager::takeEvent(event);
    }
    void takeAccepted(const rt::Event& event) override { journal_.add("pressed " + event.useName); }

    rt::WindowSpec spec_;
    Journal& journal_;
};

class HelpTest : public FrameworkTest {
protected:
    rt::DriverWindow open(rt::WindowSpec spec) {
        // The spec is captured by copy because the parameter ends with open, while the window goes
        // on using its own copy. The journal belongs to the fixture and is shared by all windows
        // of a test.
        return driver.launch([this, spec] { HelpedWindow(spec, journal).run(); });
    }

    testing_support::RecordedHelp help;
    Journal journal;
};

TEST_F(HelpTest, F1AndTheHelpButtonOpenTheTopicsPageAndNothingElse) {
    auto window = open(windowWith("Export FTPProfiles (OwnFormat)"));
    window.focusOn("?Name");
    EXPECT_TRUE(window.pressKey("F1"));
    window.press("?HELPBUTTON");
    // One entry for F1 and one for the button, both the same page.
    EXPECT_EQ(help.takePages(), Pages(2, help.manual / "export-ftpprofiles-ownformat.html"));
    window.press("?OK");
    EXPECT_EQ(journal.lines(), (std::vector<std::string>{"pressed ?OK"})) << "only OK reached the window";
}

TEST_F(HelpTest, AWindowWithoutATopicKeepsF1AndItsHelpButtonToItself) {
    auto plain = open(windowWith(""));
    EXPECT_FALSE(plain.pressKey("F1")) << "F1 is claimed only for a topic";
    plain.press("?HELPBUTTON");
    plain.closeBox();
    // This window lists F1 among its own alert keys, so the key is claimed although there is no
    // topic, and it goes on to takeEvent.
    auto ownF1 = open(windowWith("", {"F1"}));
    EXPECT_TRUE(ownF1.pressKey("F1"));
    // Both windows write to one journal: the first line is from the plain window, the second from
    // the one that claims F1. The unclaimed F1 left no line.
    EXPECT_EQ(journal.lines(), (std::vector<std::string>{"pressed ?HELPBUTTON", "key F1"}));
    EXPECT_TRUE(help.takePages().empty());
}

TEST_F(HelpTest, ATopicsPageIsNamedByItsWordsInLowerCase) {
    // Blanks, hyphens and parentheses all separate words, and a run of them gives one hyphen with
    // none at either end: "  Pop  Up-Note " becomes pop-up-note.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"Contents", "contents.html"},
        {"Setting Your Preferences", "setting-your-preferences.html"},
        {"Export ZozodLog (Own Format)", "export-zozodlog-own-format.html"},
        {"  Pop  Up-Note ", "pop-up-note.html"},
    };
    for (const auto& [topic, page] : cases)
        EXPECT_EQ(fw::helpPageName(topic), page) << topic;
}

} // namespace
