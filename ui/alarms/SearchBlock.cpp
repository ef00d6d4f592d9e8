/*
 * Guards one request and two flags with a mutex, so the list's thread and the search window's
 * thread can hand a search over. Results are returned as copies, which stay valid after the lock
 * is released.
 */
#include "ui/alarms/SearchBlock.h"

#include "platform/core/FixedWidthText.h"

bool SearchBlock::openWindow() {
    const std::lock_guard lock(mutex_);
    // A search still waiting also refuses the start, so its direction isn't reset.
    if (open_ || asked_)
        return false;
    open_ = true;
    request_.direction = SearchDirection::Down;
    return true;
}

bool SearchBlock::isOpen() const {
    const std::lock_guard lock(mutex_);
    return open_;
}

void SearchBlock::closeWindow() {
    const std::lock_guard lock(mutex_);
    open_ = false;
    asked_ = false;
}

void SearchBlock::askSearch(std::string text, SearchDirection direction) {
    const std::lock_guard lock(mutex_);
    request_ = {std::string(core::clipText(text, kTextSize)), direction};
    asked_ = true;
}

std::optional<SearchRequest> SearchBlock::takeAskedSearch() {
    const std::lock_guard lock(mutex_);
    if (!asked_)
        return std::nullopt;
    asked_ = false;
    return request_;
}

SearchRequest SearchBlock::lastRequest() const {
    const std::lock_guard lock(mutex_);
    return request_;
}
