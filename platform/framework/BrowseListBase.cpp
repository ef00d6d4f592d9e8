#include "platform/framework/BrowseListBase.h"

#include "platform/core/ProgramLog.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace fw {
namespace {

// Dialog units of one list row; the heading takes one row more.
constexpr int kRowHeight = 10;

const std::string kCtrlHome = rt::key::withModifiers({.ctrl = true}, rt::key::Home);
const std::string kCtrlEnd = rt::key::withModifiers({.ctrl = true}, rt::key::End);

} // namespace

std::vector<std::string> browseListKeys() {
    std::vector<std::string> keys{rt::key::Down,  rt::key::Up,        rt::key::PgDown,       rt::key::PgUp,
                                  rt::key::Home,  rt::key::End,       kCtrlHome,             kCtrlEnd,
                                  rt::key::Space, rt::key::Backspace, rt::key::HeadingClick, rt::key::CtrlHeadingClick};
    for (char c = 'A'; c <= 'Z'; ++c)
        keys.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c)
        keys.emplace_back(1, c);
    return keys;
}

BrowseListBase::BrowseListBase(WindowManager& owner, BrowseControls controls)
    : owner_(owner), controls_(std::move(controls)) {}

void BrowseListBase::init(rt::Window& window) {
    window_ = &window;
    const rt::Control* list = window.control(controls_.list);
    const int height = list ? list->position.height : 0;
    page_ = PagedRows(height > 2 * kRowHeight ? height / kRowHeight - 1 : pageSize_);
    format_.emplace(window.state().procedure);
    window.setAlertKeys(controls_.list, browseListKeys());
    if (has(controls_.select))
        window.setHidden(controls_.select, owner_.request() != Request::Select);
    if (has(controls_.sheet) && !orders_.empty())
        window.setSelection(controls_.sheet, 1);

    const ColumnSort saved = format_->savedSort();
    const auto savedOrder = saved.empty() ? std::nullopt : orderForSort(saved);
    if (savedOrder) {
        sort_ = saved;
        useOrder(*savedOrder);
    } else if (!orders_.empty()) {
        useOrder({orders_.front()});
        sort_ = sortOfOrder({orders_.front()});
    }
    showSort();
    page_.fillFromStart(source());
    show();
}

bool BrowseListBase::takeEvent(const rt::Event& event) {
    if (!window_)
        return false;
    const std::string& name = event.useName;
    if (name == controls_.list && !name.empty()) {
        if (event.is(rt::event::AlertKey)) {
            takeKey(event);
        } else if (event.is(rt::event::NewSelection)) {
            locatorText_.clear();
            page_.select(window_->selection(controls_.list));
            if (onHighlight_)
                onHighlight_();
        } else if (event.is(rt::event::ScrollDown) || event.is(rt::event::ScrollUp)) {
            event.is(rt::event::ScrollDown) ? page_.lineDown(source()) : page_.lineUp(source());
            show();
        } else if (event.is(rt::event::Accepted)) {
            if (owner_.request() == Request::Select)
                selectHighlighted();
            else if (has(controls_.change) && window_->enabled(controls_.change))
                callForm(Request::Change);
        } else {
            return false;
        }
        return true;
    }
    if (event.is(rt::event::NewSelection) && name == controls_.sheet && !name.empty()) {
        chooseTab();
        return true;
    }
    if (!event.is(rt::event::Accepted) || name.empty())
        return false;
    if (name == controls_.insert)
        callForm(Request::Insert);
    else if (name == controls_.change)
        callForm(Request::Change);
    else if (name == controls_.view)
        callForm(Request::View);
    else if (name == controls_.remove)
        callForm(Request::Delete);
    else if (name == controls_.select)
        selectHighlighted();
    else if (name == controls_.close) {
        if (owner_.request() == Request::Select && owner_.response() == Response::None)
            owner_.setResponse(Response::Cancelled);
        window_->requestClose(rt::CloseReason::Button);
    } else
        return false;
    return true;
}

void BrowseListBase::refresh() {
    if (const BrowseRow* selected = page_.selected())
        page_.fillAround(source(), BrowseRow(*selected), page_.selection());
    else
        page_.fillFromStart(source());
    show();
}

void BrowseListBase::reset() {
    locatorText_.clear();
    page_.fillFromStart(source());
    show();
}

void BrowseListBase::show() {
    std::vector<rt::ListRow> rows;
    rows.reserve(page_.rows().size());
    for (std::size_t i = 0; i < page_.rows().size(); ++i) {
        rt::ListRow& row = rows.emplace_back(rt::ListRow{page_.rows()[i].cells});
        if (greenBar_ && i % 2 == 1) // the 2nd, 4th ... row of the page, counted from 1
            for (rt::Cell& cell : row.cells)
                cell.colours.background = *greenBar_;
    }
    window_->setRows(controls_.list, std::move(rows));
    window_->setSelection(controls_.list, page_.selection());
    updateButtons();
    if (onHighlight_)
        onHighlight_();
}

void BrowseListBase::showSort() {
    std::vector<rt::Column> shown = columns();
    const std::size_t first = sort_.empty() ? 0 : static_cast<std::size_t>(std::abs(sort_.front()));
    if (first >= 1 && first <= shown.size())
        shown[first - 1].sort = sort_.front() > 0 ? rt::SortMark::Ascending : rt::SortMark::Descending;
    window_->setColumns(controls_.list, std::move(shown));
}

void BrowseListBase::updateButtons() {
    const bool hasRows = !page_.rows().empty();
    for (const std::string* name : {&controls_.change, &controls_.remove, &controls_.view, &controls_.select})
        if (has(*name))
            window_->setEnabled(*name, hasRows);
}

void BrowseListBase::takeKey(const rt::Event& event) {
    const std::string& key = event.key;
    if (key == rt::key::HeadingClick || key == rt::key::CtrlHeadingClick) {
        takeHeadingClick(event);
        return;
    }
    if (key.size() == 1 || key == rt::key::Space || key == rt::key::Backspace) {
        takeLocatorKey(key);
        return;
    }
    locatorText_.clear();
    if (key == rt::key::Down)
        page_.lineDown(source());
    else if (key == rt::key::Up)
        page_.lineUp(source());
    else if (key == rt::key::PgDown)
        page_.pageDown(source());
    else if (key == rt::key::PgUp)
        page_.pageUp(source());
    else if (key == rt::key::Home || key == kCtrlHome)
        page_.fillFromStart(source());
    else if (key == rt::key::End || key == kCtrlEnd)
        page_.fillFromEnd(source());
    show();
}

void BrowseListBase::takeHeadingClick(const rt::Event& event) {
    const int* column = event.payloadAs<int>();
    if (!column || *column < 1)
        return;
    const ColumnSort sort = sortAfterHeadingClick(sort_, *column, event.key == rt::key::CtrlHeadingClick);
    const auto order = orderForSort(sort);
    if (!order) {
        core::writeLog(window_->state().procedure + ": no key sorts by the columns clicked");
        return;
    }
    sort_ = sort;
    format_->saveSort(sort_);
    showSort();
    locatorText_.clear();
    useOrder(*order);
    refresh();
}

void BrowseListBase::takeLocatorKey(std::string_view key) {
    if (key == "Backspace") {
        if (!locatorText_.empty())
            locatorText_.pop_back();
    } else {
        locatorText_ += key == "Space" ? ' ' : key.front();
    }
    if (locatorText_.empty()) {
        page_.fillFromStart(source());
    } else if (const auto found = locate(locatorText_)) {
        page_.fillAround(source(), *found, 1);
    } else {
        page_.fillFromEnd(source());
    }
    show();
}

void BrowseListBase::chooseTab() {
    const int tab = window_->selection(controls_.sheet);
    if (tab < 1 || tab > static_cast<int>(orders_.size()))
        return;
    sort_ = sortOfOrder({orders_[tab - 1]});
    showSort();
    locatorText_.clear();
    useOrder({orders_[tab - 1]});
    refresh();
}

bool BrowseListBase::loadHighlighted() {
    const BrowseRow* selected = page_.selected();
    if (!selected)
        return false;
    const auto found = source().seek(*selected);
    return found && found->position == selected->position;
}

void BrowseListBase::callForm(Request request) {
    if (!form_)
        return;
    const std::optional<BrowseRow> highlighted =
        page_.selected() ? std::optional<BrowseRow>(*page_.selected()) : std::nullopt;
    const int line = std::max(page_.selection(), 1);
    if (request != Request::Insert && !loadHighlighted()) {
        refresh(); // the row went meanwhile: show what is there now
        return;
    }
    const Response response = form_(request);
    const auto saved =
        response == Response::Completed && request != Request::Delete ? bufferRow() : std::nullopt;
    if (saved)
        page_.fillAround(source(), *saved, line);
    else if (highlighted)
        page_.fillAround(source(), *highlighted, line);
    else
        page_.fillFromStart(source());
    show();
}

void BrowseListBase::selectHighlighted() {
    if (!loadHighlighted()) {
        refresh();
        return;
    }
    owner_.setResponse(Response::Completed);
    window_->requestClose(rt::CloseReason::Button);
}

} // namespace fw
