/*
 * Walks through a text word by word and asks the user about each one the dictionary does not know.
 * The search runs once before the window opens, so a text without unknown words shows no window.
 * Each button then edits the working copy or notes a rule for later words, and continues the
 * search behind the current word until none is left. The caller gets the edited copy, or its own
 * text if the window was cancelled.
 */
#include "ui/common/SpellingWindow.h"

#include "platform/framework/WindowManager.h"
#include "ui/common/SpellingWords.h"

#include <map>
#include <optional>
#include <set>

namespace {

const rt::WindowSpec kWindow{
    .procedure = "CheckSpelling",
    .caption = "Check Spelling",
    .controls = {
        rt::prompt("?WORD:Prompt", "Not in dictionary:").at(6, 6, 70, 10),
        rt::entry("?WORD", "@s100").readOnly().at(80, 4, 120, 12),
        rt::prompt("?CHANGETO:Prompt", "Change &to:").at(6, 22, 70, 10),
        rt::entry("?CHANGETO", "@s100").at(80, 20, 120, 12),
        rt::prompt("?SUGGESTIONS:Prompt", "&Suggestions:").at(6, 38, 70, 10),
        rt::list("?SUGGESTIONS").columns({{.width = 116}}).at(80, 36, 120, 60),
        rt::button("?IGNORE", "&Ignore").at(210, 4, 60, 14),
        rt::button("?IGNOREALL", "I&gnore All").at(210, 20, 60, 14),
        rt::button("?CHANGE", "&Change").at(210, 40, 60, 14),
        rt::button("?CHANGEALL", "Change A&ll").at(210, 56, 60, 14),
        rt::button("?CANCEL", "Cancel").at(210, 82, 60, 14),
    }};

class SpellingWindow final : public fw::WindowManager {
public:
    // The text is a private working copy; the spelling object is only referenced and must outlive
    // the window.
    SpellingWindow(std::string text, os::Spelling& spelling) : text_(std::move(text)), spelling_(spelling) {}

    // The first word the dictionary does not know, at or after `from`; words to be changed everywhere
    // are changed on the way.
    std::optional<WordPlace> nextUnknown(std::size_t from) {
        for (const WordPlace& place : WordsOf(std::string_view(text_).substr(from))) {
            // Places are counted from the start of the searched part, so from is added to get a
            // place in the whole text.
            const WordPlace at{from + place.from, place.length};
            const std::string word = text_.substr(at.from, at.length);
            // The match is exact: ignoring "Foo" does not ignore "foo".
            if (ignored_.contains(word))
                continue;
            if (const auto change = changeAll_.find(word); change != changeAll_.end()) {
                text_.replace(at.from, at.length, change->second);
                // The replacement shifts what follows and makes the remaining places stale, so the
                // search starts anew behind it. With "alot" at 0 changed to "a lot", it goes on at
                // 5. The inserted text is not searched, so a replacement containing the old word
                // cannot loop.
                return nextUnknown(at.from + change->second.size());
            }
            if (!spelling_.knows(word))
                return at;
        }
        return std::nullopt;
    }

    const std::string& text() const { return text_; }
    bool cancelled() const { return cancelled_; }

    void startAt(WordPlace place) { current_ = place; }

private:
    const rt::WindowSpec& spec() const override { return kWindow; }

    void init() override {
        WindowManager::init();
        // Needs current_ to be set already, which is why startAt comes before run.
        show();
    }

    std::string word() const { return text_.substr(current_.from, current_.length); }

    void show() {
        const std::string unknown = word();
        suggestions_ = spelling_.suggestions(unknown);
        std::vector<rt::ListRow> rows;
        for (const auto& suggestion : suggestions_)
            rows.push_back({{{suggestion}}});
        window().setValue("?WORD", unknown);
        window().setRows("?SUGGESTIONS", std::move(rows));
        // Rows count from 1, and 0 means that none is selected.
        window().setSelection("?SUGGESTIONS", suggestions_.empty() ? 0 : 1);
        // The best guess is filled in ready for Change; without suggestions the word itself is
        // offered for editing.
        window().setValue("?CHANGETO", suggestions_.empty() ? unknown : suggestions_.front());
        window().select("?CHANGETO");
    }

    void goOn(std::size_t from) {
        if (const auto next = nextUnknown(from)) {
            current_ = *next;
            show();
        } else {
            window().requestClose();
        }
    }

    void takeFieldEvent(const rt::Event& event) override {
        if (event.is(rt::event::NewSelection, "?SUGGESTIONS")) {
            const int row = window().selection("?SUGGESTIONS");
            // Guards against row 0, no selection, before the step to the zero-based vector.
            if (row >= 1 && row <= static_cast<int>(suggestions_.size()))
                window().setValue("?CHANGETO", suggestions_[row - 1]);
            return;
        }
        WindowManager::takeFieldEvent(event);
    }

    void takeAccepted(const rt::Event& event) override {
        const std::string unknown = word();
        if (event.useName == "?IGNORE") {
            goOn(current_.from + current_.length);
        } else if (event.useName == "?IGNOREALL") {
            // Must be noted before goOn, which already searches with it; otherwise the next
            // occurrence would be shown again.
            ignored_.insert(unknown);
            goOn(current_.from + current_.length);
        } else if (event.useName == "?CHANGE" || event.useName == "?CHANGEALL") {
            const std::string replacement = window().value("?CHANGETO");
            // The rule covers later occurrences; the current one is replaced below, as for a plain
            // Change.
            if (event.useName == "?CHANGEALL")
                changeAll_[unknown] = replacement;
            text_.replace(current_.from, current_.length, replacement);
            // Continues by the length of the replacement, not of the old word: "teh" at 4 changed
            // to "that" goes on at 8. An empty replacement removes the word and goes on at the
            // same place.
            goOn(current_.from + replacement.size());
        } else if (event.useName == "?CANCEL") {
            cancelled_ = true;
            window().requestClose();
        }
    }

    void takeCloseEvent(const rt::Event& event) override {
        // Closed before the last word (Esc, the close box): nothing the user changed is kept.
        if (event.closeReason != rt::CloseReason::Button)
            cancelled_ = true;
    }

    std::string text_;
    os::Spelling& spelling_;
    // A byte range in text_, valid until the text is next changed; goOn then sets it to the next
    // word.
    WordPlace current_;
    std::vector<std::string> suggestions_;
    std::set<std::string> ignored_;
    std::map<std::string, std::string> changeAll_;
    bool cancelled_ = false;
};

} // namespace

std::string CheckSpelling(const std::string& text, os::Spelling& spelling) {
    SpellingWindow window(text, spelling);
    // Both rule sets are still empty here, so this first search does not alter the text.
    const auto first = window.nextUnknown(0);
    if (!first)
        return text;
    window.startAt(*first);
    window.run();
    return window.cancelled() ? text : window.text();
}
