/*
 * Lets the user mark rows of a list control by key and mouse. init asks the window to report the
 * keys and clicks concerned; takeEvent turns each into a change of marks_ and hands the resulting
 * row to done, which moves the highlight, redraws through show and calls the owner. Marks go by
 * row number, so takeEvent and show first fit marks_ to the list's present row count. window_ is
 * set from init until kill, and without it current, show and takeEvent do nothing.
 */
#include "platform/framework/MarkedList.h"

#include "platform/runtime/KeyNames.h"

#include <algorithm>
#include <array>

namespace fw {
namespace {

const std::string kToggleAlone = rt::key::CtrlAlone;
const std::string kRangeAlone = rt::key::ShiftAlone;
const std::string kPlainClick = rt::key::CellClick;
const std::string kToggleClick = rt::key::withModifiers({.ctrl = true}, rt::key::CellClick);
const std::string kRangeClick = rt::key::withModifiers({.shift = true}, rt::key::CellClick);

const std::array<std::string, 8> kRangeMoves = {
    "Shift+Up", "Shift+Down", "Shift+PgUp", "Shift+PgDown", "Shift+Home", "Shift+End", "Ctrl+Shift+Home",
    "Ctrl+Shift+End"};

} // namespace

MarkedList::MarkedList(std::string useName, std::function<void()> changed)
    : useName_(std::move(useName)), changed_(std::move(changed)) {}

int MarkedList::current() const {
    if (!window_)
        return 0;
    const int row = window_->selection(useName_);
    // A selection beyond the rows counts as none: with 3 rows left, a selection of 5 gives 0.
    return row >= 1 && row <= static_cast<int>(window_->rows(useName_).size()) ? row : 0;
}

void MarkedList::init(rt::Window& window) {
    window_ = &window;
    const rt::Control* list = window.control(useName_);
    if (!list)
        return;
    // Starts from the control's own alert keys, so that they are handed over together with the
    // marking keys.
    std::vector<std::string> keys = list->alertKeys;
    for (const std::string& key : {std::string(rt::key::Space), kToggleAlone, kRangeAlone})
        keys.push_back(key);
    keys.insert(keys.end(), kRangeMoves.begin(), kRangeMoves.end());
    keys.insert(keys.end(), {kPlainClick, kToggleClick, kRangeClick});
    window.setAlertKeys(useName_, std::move(keys));
}

void MarkedList::show() {
    if (!window_)
        return;
    std::vector<rt::ListRow> rows = window_->rows(useName_);
    marks_.resize(static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Marks count rows from 1, the vector from 0. Unmarked rows are coloured too, or a row
        // that lost its mark would stay highlighted.
        const bool marked = marks_.marked(static_cast<int>(i) + 1);
        for (rt::Cell& cell : rows[i].cells) {
            cell.colours.text = marked ? kMarkedText : rt::kOwnColour;
            cell.colours.background = marked ? kMarkedBackground : rt::kOwnColour;
        }
    }
    window_->setRows(useName_, std::move(rows));
}

// Relies on takeEvent having just resized marks_, whose row count is the lower limit of the list.
// Moves stop at the ends: Shift+PgDown from row 4 of 9 gives 9, not 14.
int MarkedList::movedTo(const std::string& key) const {
    const int rows = marks_.rows();
    const int row = current();
    if (key == "Shift+Up")
        return std::max(row - 1, 1);
    if (key == "Shift+Down")
        return std::min(row + 1, rows);
    if (key == "Shift+PgUp")
        return std::max(row - kMarkedListPage, 1);
    if (key == "Shift+PgDown")
        return std::min(row + kMarkedListPage, rows);
    if (key == "Shift+Home" || key == "Ctrl+Shift+Home")
        return 1;
    if (key == "Shift+End" || key == "Ctrl+Shift+End")
        return rows;
    return 0;
}

bool MarkedList::takeEvent(const rt::Event& event) {
    if (!window_ || !event.is(rt::event::AlertKey, useName_))
        return false;
    marks_.resize(static_cast<int>(window_->rows(useName_).size()));
    const std::string& key = event.key;
    // A click names the row it fell on; a key acts on the highlighted row.
    const int row = key.ends_with(rt::key::CellClick) && event.row > 0 ? event.row : current();
    if (std::find(kRangeMoves.begin(), kRangeMoves.end(), key) != kRangeMoves.end()) {
        const int to = movedTo(key);
        // done then highlights the same row, so the next key goes on from there: Shift+Down twice
        // from row 3 leads to 4, then 5.
        marks_.markRange(to);
        done(to);
    } else if (key == rt::key::Space || key == kToggleAlone || key == kToggleClick) {
        marks_.toggle(row);
        done(row);
    } else if (key == kRangeAlone || key == kRangeClick) {
        marks_.markRange(row);
        done(row);
    } else if (key == kPlainClick) {
        marks_.markOnly(row);
        done(row);
    } else {
        // Other alert keys, such as the control's own, are reported as not handled and change no
        // marks.
        return false;
    }
    return true;
}

// A row of 0 leaves the highlight as it is. The owner is called last, so it finds the new
// highlight and marks in place.
void MarkedList::done(int current) {
    if (current > 0)
        window_->setSelection(useName_, current);
    show();
    window_->select(useName_);
    if (changed_)
        changed_();
}

} // namespace fw
