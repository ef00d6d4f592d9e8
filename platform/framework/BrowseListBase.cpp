/*
 * Runs a paged list of records inside a window. takeEvent turns keys, clicks, buttons and tabs
 * into moves of page_ over the row source or into calls of the form, and show() then sends the
 * resulting page to the list control. The derived class supplies the source, maps column sorts to
 * keys and finds rows for typed text. init() has to run first, because it stores the window the
 * other methods use. Sort, hidden columns and widths live here and are saved through format_ when
 * the user changes them.
 */
#include "platform/framework/BrowseListBase.h"

#include "platform/core/ProgramLog.h"
#include "platform/runtime/Dialogs.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace fw {
namespace {

// Dialog units of one list row; the heading takes one row more.
constexpr int kRowHeight = 10;

const std::string kCtrlHome = rt::key::withModifiers({.ctrl = true}, rt::key::Home);
const std::string kCtrlEnd = rt::key::withModifiers({.ctrl = true}, rt::key::End);

// Names of the list-format items of the menu; the window's own items are named by the control they press.
const std::string kHideItem = "fw:hide:";
const std::string kShowItem = "fw:show:";
const std::string kDefaultFormatItem = "fw:defaultformat";

bool contains(const std::vector<int>& numbers, int number) {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

std::string withoutAccessKey(std::string text) {
    std::erase(text, '&');
    return text;
}

} // namespace

// The same list serves init(), which registers the keys with the control, and isListKey(), which
// lets them through to takeKey(). Letters come in capitals only, so the locator text is built from
// capitals, digits and blanks.
std::vector<std::string> browseListKeys() {
    std::vector<std::string> keys{rt::key::Down,  rt::key::Up,        rt::key::PgDown,       rt::key::PgUp,
                                  rt::key::Home,  rt::key::End,       kCtrlHome,             kCtrlEnd,
                                  rt::key::Space, rt::key::Backspace, rt::key::HeadingClick, rt::key::CtrlHeadingClick,
                                  rt::key::MouseRight, rt::key::ColumnSized,
                                  rt::key::RowsFit, rt::key::ScrollTo};
    for (char c = 'A'; c <= 'Z'; ++c)
        keys.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c)
        keys.emplace_back(1, c);
    return keys;
}

namespace {

// A key the window listens for itself (F3 in the alarm list) comes with the focused list as its control:
// it is the window's, not the list's.
bool isListKey(std::string_view key) {
    static const std::vector<std::string> keys = browseListKeys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

} // namespace

BrowseListBase::BrowseListBase(WindowManager& owner, BrowseControls controls)
    : owner_(owner), controls_(std::move(controls)) {}

void BrowseListBase::addMenuItem(std::string text, std::string pressesUseName) {
    menuItems_.emplace_back(std::move(text), std::move(pressesUseName));
}

// Switches the source only when some key serves the sort. sort_ is left alone, so the caller sets
// it after success and the heading mark never shows an order that is not in use.
bool BrowseListBase::useSort(const ColumnSort& sort) {
    const auto order = orderForSort(sort);
    if (order)
        useOrder(*order);
    return order.has_value();
}

// The seek may end on another row, so the record counts as loaded only when the positions agree.
bool BrowseListBase::loadRecord(const BrowseRow& row) {
    const auto found = source().seek(row);
    return found && found->position == row.position;
}

void BrowseListBase::showAround(const BrowseRow& row, int line) {
    page_.fillAround(source(), row, line);
    show();
}

// Settles page size, saved format and order before the first page is read, so that the rows are
// fetched once and in the right order.
void BrowseListBase::init(rt::Window& window) {
    window_ = &window;
    const rt::Control* list = window.control(controls_.list);
    const int height = list ? list->position.height : 0;
    // One row's height goes to the heading: a list 120 units high gets 120 / 10 - 1 = 11 rows. A
    // list of 20 units or less, or a missing control, takes pageSize_ instead.
    page_ = PagedRows(height > 2 * kRowHeight ? height / kRowHeight - 1 : pageSize_);
    format_.emplace(window.state().procedure);
    window.setAlertKeys(controls_.list, browseListKeys());
    if (has(controls_.select))
        window.setHidden(controls_.select, owner_.request() != Request::Select);
    if (has(controls_.sheet) && !orders_.empty())
        window.setSelection(controls_.sheet, 1);

    hidden_ = format_->savedHidden();
    widths_ = format_->savedWidths();
    // The first order is put in force before the saved sort is tried, so a saved sort that no key
    // serves any more leaves a working order behind.
    if (!orders_.empty()) {
        useOrder({orders_.front()});
        sort_ = sortOfOrder({orders_.front()});
    }
    const ColumnSort saved = format_->savedSort();
    if (!saved.empty() && useSort(saved))
        sort_ = saved;
    showColumns();
    page_.fillFromStart(source());
    show();
}

// Returns true when the event was used up here, false when it is left to others.
bool BrowseListBase::takeEvent(const rt::Event& event) {
    if (!window_)
        return false;
    const std::string& name = event.useName;
    // The test for an empty name keeps an event without a control from matching a list name that
    // was never set.
    if (name == controls_.list && !name.empty()) {
        // The keys with a meaning of their own are tested before isListKey(), which accepts them
        // too; in takeKey() they would only clear the locator and redraw.
        if (event.is(rt::event::AlertKey, controls_.list) && event.key == rt::key::MouseRight) {
            showMenu();
        } else if (event.is(rt::event::AlertKey) && event.key == rt::key::ColumnSized) {
            takeColumnWidth(event);
        } else if (event.is(rt::event::AlertKey) && event.key == rt::key::RowsFit) {
            takeRowsFit(event);
        } else if (event.is(rt::event::AlertKey) && event.key == rt::key::ScrollTo) {
            if (const int* first = event.payloadAs<int>()) {
                locatorText_.clear();
                page_.fillAt(source(), *first);
                show();
            }
        } else if (event.is(rt::event::AlertKey) && isListKey(event.key)) {
            takeKey(event);
        } else if (event.is(rt::event::NewSelection)) {
            locatorText_.clear();
            // The control already shows this selection, so page_ just takes it over and no rows
            // are sent.
            page_.select(window_->selection(controls_.list));
            if (onHighlight_)
                onHighlight_();
        } else if (event.is(rt::event::ScrollDown) || event.is(rt::event::ScrollUp)) {
            event.is(rt::event::ScrollDown) ? page_.lineDown(source()) : page_.lineUp(source());
            show();
        } else if (event.is(rt::event::Accepted)) {
            // In a window opened for selecting, accepting a row picks it. Elsewhere it opens the
            // form for a change, but only while the change button exists and is enabled, so an
            // empty list does nothing.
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
        // A response already set stays; only a selection closed without any choice is reported as
        // cancelled.
        if (owner_.request() == Request::Select && owner_.response() == Response::None)
            owner_.setResponse(Response::Cancelled);
        window_->requestClose(rt::CloseReason::Button);
    } else
        return false;
    return true;
}

void BrowseListBase::refresh() {
    // The row is copied because the pointer leads into the page that fillAround() is about to
    // refill. The highlight stays on its line where possible.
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

// Every change of the page ends here. onHighlight_ is called each time, also when there are no
// rows, so a handler must not call refresh() or anything else that ends in show(), or the calls
// would never stop.
void BrowseListBase::show() {
    std::vector<rt::ListRow> rows;
    rows.reserve(page_.rows().size());
    const std::optional<rt::Colour> greenBar = greenBar_();
    for (std::size_t i = 0; i < page_.rows().size(); ++i) {
        rt::ListRow& row = rows.emplace_back(rt::ListRow{page_.rows()[i].cells});
        if (greenBar && i % 2 == 1) // the 2nd, 4th ... row of the page, counted from 1
            for (rt::Cell& cell : row.cells)
                cell.colours.background = *greenBar;
    }
    // The page goes first: a view showing the new rows with the old page would put the scroll bar back where
    // it stood, and a move the user makes at that moment would start from there.
    window_->setPage(controls_.list, {page_.first(), page_.total()});
    window_->setRows(controls_.list, std::move(rows));
    window_->setSelection(controls_.list, page_.selection());
    updateButtons();
    if (onHighlight_)
        onHighlight_();
}

// Starts from the declared columns each time, so a column no longer in hidden_ or a cleared width
// returns to its declared form by itself.
void BrowseListBase::showColumns() {
    std::vector<rt::Column> shown = columns();
    // Columns count from 1 and the sign gives the direction: a sort beginning with -2 marks the
    // second column as descending. Only the first sort column gets a mark.
    const std::size_t first = sort_.empty() ? 0 : static_cast<std::size_t>(std::abs(sort_.front()));
    if (first >= 1 && first <= shown.size())
        shown[first - 1].sort = sort_.front() > 0 ? rt::SortMark::Ascending : rt::SortMark::Descending;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        shown[i].hidden = contains(hidden_, static_cast<int>(i) + 1);
        // A width of 0 stands for the declared one.
        if (i < widths_.size() && widths_[i] > 0 && shown[i].resizable)
            shown[i].width = widths_[i];
    }
    window_->setColumns(controls_.list, std::move(shown));
}

void BrowseListBase::showMenu() {
    const std::vector<rt::Column> declared = columns();
    // The last visible column cannot be hidden: with 3 columns and 2 hidden, 2 + 1 >= 3 disables
    // the remaining "Hide" item.
    const bool oneShown = hidden_.size() + 1 >= declared.size();
    std::vector<rt::MenuChoice> choices;
    for (std::size_t i = 0; i < declared.size(); ++i) {
        const int column = static_cast<int>(i) + 1;
        const std::string heading = withoutAccessKey(declared[i].heading);
        if (contains(hidden_, column))
            choices.push_back({kShowItem + std::to_string(column), "Show " + heading});
        else
            choices.push_back({kHideItem + std::to_string(column), "Hide " + heading, !oneShown});
    }
    choices.push_back({kDefaultFormatItem, "Default Column Format", !hidden_.empty() || !widths_.empty()});
    if (!menuItems_.empty())
        choices.push_back({{}, "-"});
    // An item that names no control stays enabled, but choosing it presses nothing.
    for (const auto& [text, pressed] : menuItems_)
        choices.push_back({pressed, text, pressed.empty() || !has(pressed) || window_->enabled(pressed)});

    // The column number is read back from the item's name: "fw:hide:3" hides column 3.
    const std::string chosen = rt::popupMenu(std::move(choices));
    if (chosen.starts_with(kHideItem)) {
        hidden_.push_back(std::atoi(chosen.c_str() + kHideItem.size()));
    } else if (chosen.starts_with(kShowItem)) {
        std::erase(hidden_, std::atoi(chosen.c_str() + kShowItem.size()));
    } else if (chosen == kDefaultFormatItem) {
        hidden_.clear();
        widths_.clear();
        format_->saveWidths(widths_);
    } else {
        // Pressing the control sends the choice the same way as a click on it. The column format
        // did not change, so nothing is saved or redrawn.
        if (!chosen.empty() && has(chosen))
            window_->press(chosen);
        return;
    }
    format_->saveHidden(hidden_);
    showColumns();
}

void BrowseListBase::takeColumnWidth(const rt::Event& event) {
    const auto* sized = event.payloadAs<rt::key::ColumnWidth>();
    const std::size_t count = columns().size();
    if (!sized || sized->column < 1 || static_cast<std::size_t>(sized->column) > count || sized->width <= 0)
        return;
    // Columns never resized get 0 and keep their declared width: setting column 3 of 4 to 50 gives
    // 0, 0, 50, 0.
    widths_.resize(count, 0);
    widths_[sized->column - 1] = sized->width;
    format_->saveWidths(widths_);
    showColumns();
}

void BrowseListBase::takeRowsFit(const rt::Event& event) {
    const int* rows = event.payloadAs<int>();
    // A report of the row count already in use is dropped, so it causes no reading and no redraw.
    if (!rows || *rows < 1 || *rows == page_.pageSize())
        return;
    page_.setPageSize(source(), *rows);
    show();
}

// These buttons act on the highlighted row and are disabled while the list is empty; insert is
// left out because it needs no row.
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
    // Any move through the list ends the text typed so far, so the next letter starts a new
    // search.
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
    // The new sort is worked out in a local value and stored only after useSort() accepts it. A
    // refused click leaves order, marks and saved sort as they were.
    const ColumnSort sort = sortAfterHeadingClick(sort_, *column, event.key == rt::key::CtrlHeadingClick);
    if (!useSort(sort)) {
        core::writeLog(window_->state().procedure + ": no key sorts by the columns clicked");
        return;
    }
    sort_ = sort;
    format_->saveSort(sort_);
    showColumns();
    locatorText_.clear();
    // Refilling around the selected row keeps the same record highlighted while the order around
    // it changes.
    refresh();
}

void BrowseListBase::takeLocatorKey(std::string_view key) {
    if (key == "Backspace") {
        // Removing one byte removes one character, since only the single-byte keys of
        // browseListKeys() are ever added.
        if (!locatorText_.empty())
            locatorText_.pop_back();
    } else {
        locatorText_ += key == "Space" ? ' ' : key.front();
    }
    // Each key searches again with the whole text: after "S" and "M" the list looks for "SM", and
    // Backspace returns it to "S". An empty text goes to the start, a text without a match to the
    // end.
    if (locatorText_.empty()) {
        page_.fillFromStart(source());
    } else if (const auto found = locate(locatorText_)) {
        page_.fillAround(source(), *found, 1);
    } else {
        page_.fillFromEnd(source());
    }
    show();
}

// Tab n stands for the n-th order. The order takes the place of a sort by heading click without
// being saved, so the saved sort is back when the window is next opened.
void BrowseListBase::chooseTab() {
    const int tab = window_->selection(controls_.sheet);
    if (tab < 1 || tab > static_cast<int>(orders_.size()))
        return;
    sort_ = sortOfOrder({orders_[tab - 1]});
    showColumns();
    locatorText_.clear();
    // The order must change before refresh(), which reads the rows through the source.
    useOrder({orders_[tab - 1]});
    refresh();
}

// False both when no row is highlighted and when the highlighted record can no longer be found.
bool BrowseListBase::loadHighlighted() {
    const BrowseRow* selected = page_.selected();
    return selected && loadRecord(*selected);
}

void BrowseListBase::callForm(Request request) {
    if (!form_)
        return;
    // Copied before the form runs, because the page is refilled afterwards and a pointer into it
    // would not last.
    const std::optional<BrowseRow> highlighted =
        page_.selected() ? std::optional<BrowseRow>(*page_.selected()) : std::nullopt;
    const int line = std::max(page_.selection(), 1);
    if (request != Request::Insert && !loadHighlighted()) {
        refresh(); // the row went meanwhile: show what is there now
        return;
    }
    const Response response = form_(request);
    reloadRows();
    // After a completed insert, change or view the list goes to the record in the file's buffer.
    // After a delete that record is gone, and after a cancelled form nothing new was saved, so
    // both return to the row highlighted before.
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

// If the record has gone meanwhile, the list is refreshed and the window stays open for another
// choice.
void BrowseListBase::selectHighlighted() {
    if (!loadHighlighted()) {
        refresh();
        return;
    }
    // The response is set before the close is requested, so that the window closes with its answer
    // in place.
    owner_.setResponse(Response::Completed);
    window_->requestClose(rt::CloseReason::Button);
}

} // namespace fw
