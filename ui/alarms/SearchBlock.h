// The search state the alarm list and its search window share: the text (20 characters), the direction,
// whether a search is asked for and whether the window is open. Both windows hold the block, so neither can
// write into memory the other has freed when one of them closes first; each step takes the block's lock.
//
//   idle, closed --openWindow()--> idle, open --askSearch()--> asked, open --takeAskedSearch()--> idle, open
//   any --closeWindow()--> idle, closed (the search window closing by any way, Esc in the list)
#pragma once

#include <mutex>
#include <optional>
#include <string>

enum class SearchDirection { Up = 1, Down = 2 };

struct SearchRequest {
    std::string text;
    SearchDirection direction = SearchDirection::Down;
};

class SearchBlock {
public:
    static constexpr std::size_t kTextSize = 20;

    // The list's Search button with nothing asked: true when the window was closed and is to be started
    // now (searching down); false when it is open already.
    bool openWindow();
    bool isOpen() const;
    void closeWindow();
    // Do Search: the text (cut to 20 characters) and direction are kept and a search is asked for.
    void askSearch(std::string text, SearchDirection direction);
    // The list takes the search asked for, which leaves the block idle; nothing when none was asked.
    std::optional<SearchRequest> takeAskedSearch();
    // What the search window shows when it opens.
    SearchRequest lastRequest() const;

private:
    mutable std::mutex mutex_;
    SearchRequest request_;
    bool asked_ = false;
    bool open_ = false;
};
