// A list control whose rows the user marks several at a time, apart from its highlighted row (the current
// row): Space or the Ctrl key alone switches the current row's mark; the Shift key alone, or Shift with Up,
// Down, Page Up, Page Down, Home or End (Ctrl+Shift with Home or End), marks the rows from the anchor to the
// current row; a click marks the clicked row alone, Ctrl with a click switches it, Shift with a click marks
// the range. Marked rows are drawn in the highlight colours. After each such input the current row stays
// highlighted, the list has the focus and the owner is told (to refresh what depends on the marks).
//
//   fw::MarkedList fields("?ALLFIELDSLIST", [this] { refresh(); });
//   addItem(fields);
//   ... window().setRows("?ALLFIELDSLIST", rows); fields.marks().resize(rows.size()); fields.show();
#pragma once

#include "platform/framework/RowMarks.h"
#include "platform/framework/WindowManager.h"

#include <functional>
#include <string>

namespace fw {

// Marked rows' colours: the desktop's usual highlight, white on blue.
inline constexpr rt::Colour kMarkedText = 0xFFFFFF;
inline constexpr rt::Colour kMarkedBackground = 0xD77800;
// Rows a Shift+Page Up or Page Down moves over.
inline constexpr int kMarkedListPage = 10;

class MarkedList : public WindowItem {
public:
    explicit MarkedList(std::string useName, std::function<void()> changed = {});

    RowMarks& marks() { return marks_; }
    const RowMarks& marks() const { return marks_; }
    const std::string& useName() const { return useName_; }
    // The highlighted row, 0 when the list is empty or nothing is highlighted.
    int current() const;

    // Draws the marks on the list's rows; call after the rows or the marks change.
    void show();

    void init(rt::Window& window) override;
    bool takeEvent(const rt::Event& event) override;
    void kill() override { window_ = nullptr; }

private:
    // The row a Shift movement key leads to, 0 when the key is not one.
    int movedTo(const std::string& key) const;
    void done(int current);

    std::string useName_;
    std::function<void()> changed_;
    rt::Window* window_ = nullptr;
    RowMarks marks_;
};

} // namespace fw
