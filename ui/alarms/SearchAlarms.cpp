/*
 * Shows the search window and passes what the user typed to the alarm list. On opening, the fields
 * are filled from the shared block. Do Search puts the text and direction into the block and then
 * presses the list's button, which tells the list's thread to act on them. The window does no
 * searching itself, and as it goes it marks the block closed.
 */
#include "ui/alarms/SearchAlarms.h"

#include "platform/framework/WindowManager.h"
#include "settings/Globals.h"

namespace {

const rt::WindowSpec kWindow{
    .procedure = "BuscadorF3",
    .caption = "Search",
    .controls = {
        rt::prompt("?F3:PROMPT:BUSCAR", "Search").at(4, 6, 30, 10),
        rt::entry("?BRW1:PRC:PAL", "@S20").at(36, 4, 100, 12),
        rt::option("?BRW1:PRC:DIR", "Direction",
                   {rt::radio("?BRW1:PRC:DIR:ARRIBA", "Up", "1").at(10, 30, 40, 10),
                    rt::radio("?BRW1:PRC:DIR:ABAJO", "Down", "2").at(60, 30, 40, 10)})
            .at(4, 20, 132, 24),
        rt::button("?F3BOT_SIGUIENTE", "Do Search").at(140, 4, 50, 14),
        rt::button("?F3BOT_CANCELAR", "Cancel").at(140, 22, 50, 14),
    }};

class SearchWindow final : public fw::WindowManager {
public:
    SearchWindow(std::shared_ptr<SearchBlock> block, rt::ThreadNumber listThread, int searchButton)
        : block_(std::move(block)), listThread_(listThread), searchButton_(searchButton) {}

private:
    const rt::WindowSpec& spec() const override { return kWindow; }

    void init() override {
        WindowManager::init();
        // One copy taken under the block's lock, so the text and direction shown belong to the
        // same request.
        const SearchRequest shown = block_->lastRequest();
        window().setValue("?BRW1:PRC:PAL", shown.text);
        window().setValue("?BRW1:PRC:DIR", shown.direction == SearchDirection::Up ? "1" : "2");
        window().select("?BRW1:PRC:PAL");
    }

    void takeAccepted(const rt::Event& event) override {
        if (event.useName == "?F3BOT_SIGUIENTE")
            askSearch();
        else if (event.useName == "?F3BOT_CANCELAR")
            window().requestClose();
    }

    // However the window goes (Cancel, its close box, Esc, the list's own close), the list may open it again.
    void kill() override {
        // Also drops a search that the list hasn't taken yet.
        block_->closeWindow();
        WindowManager::kill();
    }

    void takeWindowEvent(const rt::Event& event) override {
        if (event.is(rt::event::GainFocus)) {
            window().bringToFront();
            window().select("?BRW1:PRC:PAL");
        }
        WindowManager::takeWindowEvent(event);
    }

    void askSearch() {
        const std::string text = window().value("?BRW1:PRC:PAL");
        // An empty or all-blank text asks for nothing and leaves the block, the status text and
        // the list untouched.
        if (text.find_first_not_of(' ') == std::string::npos)
            return;
        rt::setStatusTextOn(lockGlobals()->MainThread, 1, "Do Search");
        // Must come before the press: the list runs on another thread and could otherwise handle
        // the press while nothing is asked.
        block_->askSearch(text, window().value("?BRW1:PRC:DIR") == "1" ? SearchDirection::Up : SearchDirection::Down);
        rt::press(listThread_, searchButton_);
    }

    std::shared_ptr<SearchBlock> block_;
    rt::ThreadNumber listThread_;
    int searchButton_;
};

} // namespace

void SearchAlarms(std::shared_ptr<SearchBlock> block, rt::ThreadNumber listThread, int searchButton) {
    SearchWindow(std::move(block), listThread, searchButton).run();
}
