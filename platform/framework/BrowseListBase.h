// What every list does with its window, whatever its file: shows a page of rows with the green bar, moves
// through the order by keys and the wheel, locates as the user types, sorts by heading clicks (kept by the
// list-format manager), switches key orders by tab, and wires Insert, Change, View, Delete and Select to
// the list's form, refreshing the page when the form returns. BrowseList<Rec> adds the file page by page,
// HeldList<Rec> loaded whole.
//
// The right-click menu offers the list-format items (hide or show each column, back to the declared
// format) and then the items the window adds (addMenuItem), each pressing a control of the window as if
// the user had. Hidden columns and the widths the user dragged columns to are kept by the list-format
// manager with the sort.
//
// Input it takes on the list control, besides row choices:
//  - alert keys Down, Up, PgDown, PgUp, Home, End (Ctrl+Home and Ctrl+End alike);
//  - letters, digits and Space build the locator's text, Backspace takes a character back;
//  - a click on a column heading is an alert key HeadingClick (Ctrl+HeadingClick with Ctrl held) whose
//    event payload is the column number (int, from 1); the heading of the column sorted by first carries
//    the sort's mark;
//  - ScrollDown and ScrollUp (the wheel) move by a line; Accepted (a double-click or Enter) selects in
//    select mode and changes the row otherwise;
//  - MouseRight shows the list's menu; ColumnSized (payload rt::key::ColumnWidth) keeps a width;
//  - RowsFit (payload int) makes the page as many rows as the list's height shows, ScrollTo (payload int,
//    from 0) shows the page from that row of the whole list, as its scroll bar asks.
// After every move the list tells its control where the page stands in the whole list (rt::ListPage).
#pragma once

#include "platform/framework/ListFormat.h"
#include "platform/framework/PagedRows.h"
#include "platform/framework/WindowManager.h"
#include "platform/runtime/KeyNames.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fw {

// The alert keys every list listens for on its list control (rt::key names).
std::vector<std::string> browseListKeys();

// The use names of a list window's controls; a window without one of them simply lacks that feature.
struct BrowseControls {
    std::string list = "?BROWSE:1";
    std::string select = "?SELECT:2";
    std::string view = "?VIEW:3";
    std::string insert = "?INSERT:4";
    std::string change = "?CHANGE:4";
    std::string remove = "?DELETE:4";
    std::string sheet = "?CURRENTTAB";
    std::string close = "?CLOSE";
};

// A key order: the key, and whether it is read from its end.
struct KeyOrder {
    std::string key;
    bool reversed = false;
};

class BrowseListBase : public WindowItem {
public:
    using FormProcedure = std::function<Response(Request)>;

    BrowseListBase(WindowManager& owner, BrowseControls controls);

    void setForm(FormProcedure form) { form_ = std::move(form); }
    // Told whenever the highlighted row may have changed: a page shown, a row chosen.
    void setOnHighlight(std::function<void()> told) { onHighlight_ = std::move(told); }
    // The highlighted row's record as the page holds it; nullptr when no row is highlighted.
    template <class Rec> const Rec* highlighted() const {
        const BrowseRow* row = page_.selected();
        return row ? std::any_cast<Rec>(&row->record) : nullptr;
    }
    // The background of every second row (green bar); nothing = every row keeps the list's colours. A source
    // is asked each time a page is shown, so the list follows a change of it at its next refresh.
    void setGreenBar(std::function<std::optional<rt::Colour>()> source) { greenBar_ = std::move(source); }
    void setGreenBar(std::optional<rt::Colour> colour) {
        setGreenBar([colour] { return colour; });
    }
    // One order per tab of the sheet, in the tabs' order; the first is the order the list opens in.
    void addSortOrder(std::string keyName) { orders_.push_back(std::move(keyName)); }
    // Rows that fit when neither the list control's height nor the renderer says.
    void setPageSize(int rows) { pageSize_ = rows; }
    // An item of the right-click menu after the list-format items, pressing the window's control.
    void addMenuItem(std::string text, std::string pressesUseName);
    void addMenuSeparator() { addMenuItem("-", {}); }

    void init(rt::Window& window) override;
    bool takeEvent(const rt::Event& event) override;

    // Reads the page again around the highlighted row, on the same line.
    void refresh();
    // Reads the page again from the top of the order (after the file was emptied, say).
    void reset();
    // Loads the highlighted row's record into the thread's buffer; false when there is none or it has gone.
    bool loadHighlighted();
    const PagedRows& page() const { return page_; }
    const ColumnSort& sort() const { return sort_; }

protected:
    // Puts the list in the order of the columns; false when it cannot be sorted so. By default through a
    // key whose leading components are those columns.
    virtual bool useSort(const ColumnSort& sort);
    // Reads the row's record into the thread's buffer for a form; false when it has gone.
    virtual bool loadRecord(const BrowseRow& row);
    // After a form returns, before the page is shown again: a list that holds its rows reads them again.
    virtual void reloadRows() {}
    // Shows the page that holds the row on the given line, with the row highlighted.
    void showAround(const BrowseRow& row, int line);
    rt::Window* listWindow() const { return window_; }

    virtual std::vector<rt::Column> columns() const = 0;
    virtual RowSource& source() = 0;
    virtual void useOrder(const KeyOrder& order) = 0;
    virtual std::optional<KeyOrder> orderForSort(const ColumnSort& sort) const = 0;
    // How the order looks in terms of the columns: the column of the key's first component, if shown.
    virtual ColumnSort sortOfOrder(const KeyOrder& order) const = 0;
    virtual std::optional<BrowseRow> locate(std::string_view text) = 0;
    // The record in the thread's buffer as a row, when the buffer holds a stored record.
    virtual std::optional<BrowseRow> bufferRow() = 0;

private:
    void show();
    // The declared columns in the user's format; the heading of the sort's first column shows its direction.
    void showColumns();
    void showMenu();
    void takeColumnWidth(const rt::Event& event);
    void takeRowsFit(const rt::Event& event);
    void updateButtons();
    void takeKey(const rt::Event& event);
    void takeHeadingClick(const rt::Event& event);
    void takeLocatorKey(std::string_view key);
    void chooseTab();
    void callForm(Request request);
    void selectHighlighted();
    bool has(const std::string& useName) const { return !useName.empty() && window_->has(useName); }

    WindowManager& owner_;
    BrowseControls controls_;
    FormProcedure form_;
    std::function<void()> onHighlight_;
    std::function<std::optional<rt::Colour>()> greenBar_ = [] { return std::optional<rt::Colour>(); };
    std::vector<std::string> orders_;
    int pageSize_ = 15;
    rt::Window* window_ = nullptr;
    PagedRows page_{1};
    std::optional<ListFormat> format_;
    ColumnSort sort_;
    std::string locatorText_;
    std::vector<std::pair<std::string, std::string>> menuItems_; // text, control pressed
    std::vector<int> hidden_;
    std::vector<int> widths_;
};

} // namespace fw
