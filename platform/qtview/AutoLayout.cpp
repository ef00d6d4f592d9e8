#include "platform/qtview/AutoLayout.h"

#include "platform/core/Picture.h"

#include <algorithm>
#include <vector>

namespace qtview {
namespace {

using Kind = rt::ControlKind;

// A sheet's page taller than this many lines of text flows into columns.
constexpr int kTallestPage = 40;

struct Item {
    const rt::Control* control = nullptr;
    QRect rect;               // relative to its container's content
    bool fullWidth = false;   // stretched to the container's width
    bool fieldColumn = false; // starts at the field column
};

class Layout {
public:
    Layout(const rt::WindowState& window, const SizeHint& hint, const WrappedHeight& wrapped,
           const rt::FontMetrics& metrics, QSize room)
        : window_(window), hint_(hint), wrapped_(wrapped), spacing_(std::max(metrics.charHeight / 3, 4)),
          margin_(std::max(metrics.averageCharWidth * 3 / 2, 6)), metrics_(metrics), tallest_(room.height()),
          widest_(room.width() > 0 ? std::max(room.width() - 2 * margin_, 1) : 0) {}

    std::map<int, QRect> run() {
        std::vector<const rt::Control*> buttons;
        std::vector<const rt::Control*> body;
        std::vector<const rt::Control*> tabStrips;
        const std::vector<const rt::Control*> children = childrenOf(0);
        for (std::size_t i = 0; i < children.size(); ++i) {
            const rt::Control* child = children[i];
            if (child->kind == Kind::Button && !(i > 0 && isField(*children[i - 1]))) {
                buttons.push_back(child);
            } else if (child->kind == Kind::Sheet && isTabStrip(*child)) {
                tabStrips.push_back(child);
            } else {
                body.push_back(child);
            }
        }
        int top = margin_;
        for (const rt::Control* strip : tabStrips) {
            place(*strip, QRect(margin_, top, 0, hint_(strip->number).height()), true);
            top += hint_(strip->number).height();
        }
        if (!tabStrips.empty()) {
            top += spacing_;
        }
        // The window's own buttons: rows at the bottom, to the right; one unless the screen is too narrow.
        const std::vector<ButtonRow> rows = buttonRows(buttons);
        int buttonsWidth = 0;
        int buttonsHeight = 0;
        for (const ButtonRow& row : rows) {
            buttonsWidth = std::max(buttonsWidth, row.width);
            buttonsHeight += row.height + (buttonsHeight > 0 ? spacing_ : 0);
        }
        // What is left of the screen's height under the tab strips and over the buttons and the bottom margin.
        const int bodyRoom = tallest_ - top - (buttons.empty() ? 0 : buttonsHeight + spacing_ * 2) -
                             metrics_.charHeight;
        const QSize content = flow(body, QPoint(margin_, top), tallest_ > 0 ? bodyRoom : 0);
        int width = content.width();
        int bottom = top + content.height();
        width = std::max(width, buttonsWidth);
        width = std::max(width, 40 * metrics_.averageCharWidth);
        if (!buttons.empty()) {
            bottom += (content.height() > 0 ? spacing_ * 2 : 0);
            for (const ButtonRow& row : rows) {
                int x = margin_ + width - row.width;
                for (const rt::Control* button : row.buttons) {
                    const QSize size = buttonSize(*button);
                    rects_[button->number] = QRect(QPoint(x, bottom), size);
                    x += size.width() + spacing_;
                }
                bottom += row.height + spacing_;
            }
        }
        stretch(width);
        return rects_;
    }

private:
    struct ButtonRow {
        std::vector<const rt::Control*> buttons;
        int width = 0;
        int height = 0;
    };

    // The buttons in their order, a row as wide as the screen's room lets it be.
    std::vector<ButtonRow> buttonRows(const std::vector<const rt::Control*>& buttons) const {
        std::vector<ButtonRow> rows;
        for (const rt::Control* button : buttons) {
            const QSize size = buttonSize(*button);
            if (rows.empty() || (widest_ > 0 && rows.back().width + spacing_ + size.width() > widest_)) {
                rows.emplace_back();
            }
            ButtonRow& row = rows.back();
            row.width += size.width() + (row.buttons.empty() ? 0 : spacing_);
            row.height = std::max(row.height, size.height());
            row.buttons.push_back(button);
        }
        return rows;
    }

    // The width left for a control at `at` on a screen of limited width; 0 without a limit.
    int roomRightOf(const rt::Control& control, QPoint at) const {
        return widest_ > 0 && narrowing_ ? std::max(margin_ + widest_ - at.x() - framesInset(control), 1) : 0;
    }

    std::vector<const rt::Control*> childrenOf(int parent) const {
        std::vector<const rt::Control*> children;
        for (const rt::Control& control : window_.controls) {
            if (control.parent == parent && isUnplaced(control) && !control.hidden &&
                control.kind != Kind::MenuBar && control.kind != Kind::Toolbar) {
                children.push_back(&control);
            }
        }
        return children;
    }

    // A field a button right after it belongs to (a lookup or a calendar), which then stands beside it.
    static bool isField(const rt::Control& control) {
        return control.kind == Kind::Entry || control.kind == Kind::Spin || control.kind == Kind::Combo ||
               control.kind == Kind::DropList || (control.kind == Kind::Text && !control.multiLine);
    }

    // Places the button right after a field beside it; the width it takes, or 0 when none follows.
    int besideField(const std::vector<const rt::Control*>& controls, std::size_t& i, QPoint rowEnd, int& rowHeight) {
        if (i + 1 >= controls.size() || controls[i + 1]->kind != Kind::Button || !isField(*controls[i])) {
            return 0;
        }
        const rt::Control& button = *controls[++i];
        const QSize hint = hint_(button.number);
        const QSize size(std::max(hint.width(), 3 * metrics_.averageCharWidth), hint.height());
        place(button, QRect(rowEnd + QPoint(spacing_, 0), size), false);
        rowHeight = std::max(rowHeight, size.height());
        return spacing_ + size.width();
    }

    // A field scrolls its text and a text of its own wraps; a button, check or radio keeps its width.
    static bool narrows(const rt::Control& control) {
        return isField(control) || control.kind == Kind::String;
    }

    // Places the controls declared beside the one before them on its row, in turn; the width they add.
    int besidePrevious(const std::vector<const rt::Control*>& controls, std::size_t& i, QPoint rowStart,
                       int rowWidth, int& rowHeight) {
        int x = rowWidth;
        while (i + 1 < controls.size() && controls[i + 1]->besidePrevious) {
            const rt::Control& control = *controls[++i];
            const QSize size = isField(control) ? fieldSize(control) : hint_(control.number);
            const int down = std::max((rowHeight - size.height()) / 2, 0);
            place(control, QRect(rowStart + QPoint(x + spacing_, down), size), false);
            x += spacing_ + size.width();
            rowHeight = std::max(rowHeight, size.height());
        }
        return x - rowWidth;
    }

    bool isTabStrip(const rt::Control& sheet) const {
        for (const rt::Control& control : window_.controls) {
            const rt::Control* parent = window_.find(control.parent);
            if (parent && parent->parent == sheet.number && parent->kind == Kind::Tab) {
                return false;
            }
        }
        return true;
    }

    QSize buttonSize(const rt::Control& button) const {
        const QSize size = hint_(button.number);
        return {std::max(size.width(), 12 * metrics_.averageCharWidth), size.height()};
    }

    QSize fieldSize(const rt::Control& control) const {
        QSize size = hint_(control.number);
        const int characters = core::Picture(control.picture).width();
        if (control.kind == Kind::Entry || control.kind == Kind::Spin || control.kind == Kind::Combo ||
            control.kind == Kind::Text) {
            // A drop list's arrow and a spin's buttons take about three characters of their own.
            const int arrows = control.kind == Kind::Combo || control.kind == Kind::Spin ? 3 : 0;
            const int wanted = std::clamp(characters > 0 ? characters + 2 : 20, 6, 40) + arrows;
            size.setWidth(std::max(size.width() / 2, wanted * metrics_.averageCharWidth));
        }
        return size;
    }

    // As wide as its columns, or as the screen lets it be: it scrolls sideways then.
    QSize listSize(const rt::Control& list, QPoint at) const {
        int width = 0;
        for (const rt::Column& column : list.columns) {
            width += rt::toPixels({0, 0, column.width, 0}, metrics_).width;
        }
        width = std::max(width + 2 * margin_, 40 * metrics_.averageCharWidth);
        if (const int room = roomRightOf(list, at); room > 0) {
            width = std::min(width, room);
        }
        return {width, metrics_.charHeight * 12};
    }

    void place(const rt::Control& control, QRect rect, bool fullWidth, bool fieldColumn = false) {
        items_.push_back({&control, rect, fullWidth, fieldColumn});
        rects_[control.number] = rect;
    }

    // Lays out the controls top to bottom from `origin`; returns the size they take.
    QSize layOut(const std::vector<const rt::Control*>& controls, QPoint origin) {
        int labelWidth = 0;
        for (std::size_t i = 0; i + 1 < controls.size(); ++i) {
            if (controls[i]->kind == Kind::Prompt) {
                labelWidth = std::max(labelWidth, hint_(controls[i]->number).width());
            }
        }
        const int fieldX = labelWidth > 0 ? labelWidth + spacing_ * 2 : 0;
        int y = 0;
        int width = 0;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const rt::Control& control = *controls[i];
            const QPoint at = origin + QPoint(0, y);
            int rowHeight = 0;
            int rowWidth = 0;
            if (control.kind == Kind::Prompt && i + 1 < controls.size() &&
                controls[i + 1]->kind != Kind::Prompt) {
                const rt::Control& field = *controls[++i];
                const QSize fieldHint = sizeOf(field, at + QPoint(fieldX, 0));
                const QSize labelHint = hint_(control.number);
                rowHeight = std::max(fieldHint.height(), labelHint.height());
                place(control, QRect(at + QPoint(0, (rowHeight - labelHint.height()) / 2), labelHint), false);
                rowWidth = fieldX + fieldHint.width();
                rowWidth += besideField(controls, i, at + QPoint(rowWidth, 0), rowHeight);
            } else if (control.kind == Kind::Button) {
                int x = 0;
                for (; i < controls.size() && controls[i]->kind == Kind::Button; ++i) {
                    const QSize size = buttonSize(*controls[i]);
                    place(*controls[i], QRect(at + QPoint(x, 0), size), false);
                    x += size.width() + spacing_;
                    rowHeight = std::max(rowHeight, size.height());
                }
                --i;
                rowWidth = x - spacing_;
            } else {
                const bool field = control.kind != Kind::String && control.kind != Kind::Prompt &&
                                   control.kind != Kind::Group && control.kind != Kind::Option &&
                                   control.kind != Kind::Sheet && control.kind != Kind::List &&
                                   control.kind != Kind::Region;
                const int x = field ? fieldX : 0;
                const QSize size = sizeOf(control, at + QPoint(x, 0));
                rowHeight = size.height();
                rowWidth = x + size.width();
                rowWidth += besideField(controls, i, at + QPoint(rowWidth, 0), rowHeight);
            }
            rowWidth += besidePrevious(controls, i, at, rowWidth, rowHeight);
            width = std::max(width, rowWidth);
            y += rowHeight + spacing_;
        }
        return {width, std::max(y - spacing_, 0)};
    }

    // Places one control (and what it holds) at `at`; returns its size.
    QSize sizeOf(const rt::Control& control, QPoint at) {
        switch (control.kind) {
        case Kind::List: {
            const QSize size = listSize(control, at);
            place(control, QRect(at, size), true);
            return size;
        }
        case Kind::Text:
        case Kind::RichText:
            if (control.multiLine || control.kind == Kind::RichText) {
                const QSize size(40 * metrics_.averageCharWidth, metrics_.charHeight * 5);
                place(control, QRect(at, size), true);
                return size;
            }
            break;
        case Kind::Region: {
            // A region without a place is where the window shows a picture (a report's page): room for one.
            const QSize size(80 * metrics_.averageCharWidth, 30 * metrics_.charHeight);
            place(control, QRect(at, size), true);
            return size;
        }
        case Kind::Group:
        case Kind::Option:
            return frame(control, at);
        case Kind::Sheet:
            return sheet(control, at);
        default:
            break;
        }
        QSize size = fieldSize(control);
        if (const int room = roomRightOf(control, at); room > 0 && size.width() > room && narrows(control)) {
            // Narrowed to the screen: a field scrolls its text, a text of its own wraps onto more lines.
            size.setWidth(room);
            if (control.kind == Kind::String) {
                size.setHeight(std::max(size.height(), wrapped_(control.number, room)));
            }
        }
        place(control, QRect(at, size), false, true);
        return size;
    }

    QSize frame(const rt::Control& control, QPoint at) {
        const int top = control.text.empty() ? 0 : metrics_.charHeight + spacing_;
        const QSize inner = layOut(childrenOf(control.number), at + QPoint(inset(control), top));
        // At least as wide as its caption needs.
        const QSize size(std::max(inner.width() + 2 * inset(control), control.text.empty() ? 0 : hint_(control.number).width()),
                         inner.height() + top + inset(control));
        place(control, QRect(at, size), false);
        return size;
    }

    QSize sheet(const rt::Control& control, QPoint at) {
        const int tabBar = hint_(control.number).height();
        QSize inner;
        for (const rt::Control* tab : childrenOf(control.number)) {
            inner = inner.expandedTo(
                flow(childrenOf(tab->number), at + QPoint(margin_, tabBar + margin_), kTallestPage * metrics_.charHeight));
        }
        const QSize size(inner.width() + 2 * margin_, tabBar + inner.height() + 2 * margin_);
        place(control, QRect(at, size), true);
        return size;
    }

    // Controls that would stand taller than `room` pixels (a screen, a sheet's page) flow into columns of
    // about equal height, a group at a time (the controls between groups keep together), so the window still
    // fits the screen; no room (0) keeps them in one column. Columns that together would be wider than the
    // screen become fewer, down to one: the window then scrolls.
    QSize flow(const std::vector<const rt::Control*>& controls, QPoint origin, int room) {
        const std::size_t first = items_.size();
        const QSize whole = layOut(controls, origin);
        if (room <= 0 || whole.height() <= room) {
            return whole;
        }
        for (int columns = std::max(2, (whole.height() + room - 1) / room); columns >= 2; --columns) {
            items_.resize(first);
            // Columns count as fitting only with their controls at their own widths.
            const bool narrowing = narrowing_;
            narrowing_ = false;
            const QSize size = inColumns(controls, origin, whole.height() / columns + metrics_.charHeight);
            narrowing_ = narrowing;
            if (widest_ <= 0 || origin.x() - margin_ + size.width() <= widest_) {
                return size;
            }
        }
        items_.resize(first);
        return layOut(controls, origin);
    }

    // Lays the controls out in columns of about `tallest` pixels; returns the size they take.
    QSize inColumns(const std::vector<const rt::Control*>& controls, QPoint origin, int tallest) {
        std::vector<std::vector<const rt::Control*>> runs;
        for (const rt::Control* control : controls) {
            const bool framed = control->kind == Kind::Group || control->kind == Kind::Option;
            if (framed || runs.empty() || runs.back().front()->kind == Kind::Group ||
                runs.back().front()->kind == Kind::Option) {
                runs.emplace_back();
            }
            runs.back().push_back(control);
        }
        int x = 0;
        int y = 0;
        int columnWidth = 0;
        int height = 0;
        std::size_t columnStart = items_.size();
        // What takes the whole width takes its column's width instead.
        const auto closeColumn = [&] {
            for (std::size_t i = columnStart; i < items_.size(); ++i) {
                if (items_[i].fullWidth) {
                    QRect& rect = rects_[items_[i].control->number];
                    rect.setWidth(std::max(rect.width(), origin.x() + x + columnWidth - rect.left()));
                    items_[i].fullWidth = false;
                }
            }
        };
        for (const auto& run : runs) {
            const std::size_t before = items_.size();
            QSize size = layOut(run, origin + QPoint(x, y));
            if (y > 0 && y + size.height() > tallest) {
                items_.resize(before);
                closeColumn();
                x += columnWidth + margin_ * 2;
                y = 0;
                columnWidth = 0;
                columnStart = items_.size();
                size = layOut(run, origin + QPoint(x, y));
            }
            columnWidth = std::max(columnWidth, size.width());
            height = std::max(height, y + size.height());
            y += size.height() + spacing_;
        }
        closeColumn();
        return {x + columnWidth, height};
    }

    // Controls that take the whole width reach the widest row, inside the frames that hold them; a frame
    // grows round what it holds (its controls come before it).
    void stretch(int width) {
        for (const Item& item : items_) {
            if (item.fullWidth) {
                QRect& rect = rects_[item.control->number];
                rect.setWidth(std::max(rect.width(), margin_ + width - framesInset(*item.control) - rect.left()));
            }
        }
        for (const Item& item : items_) {
            if (item.control->kind != Kind::Group && item.control->kind != Kind::Option) {
                continue;
            }
            QRect& frame = rects_[item.control->number];
            for (const Item& inner : items_) {
                if (inner.control->parent == item.control->number) {
                    frame.setRight(std::max(frame.right(), rects_[inner.control->number].right() + inset(*item.control)));
                }
            }
        }
    }

    int inset(const rt::Control& frame) const { return frame.text.empty() ? 0 : margin_; }

    // The room the frames around a control keep on its right.
    int framesInset(const rt::Control& control) const {
        int total = 0;
        for (const rt::Control* holder = window_.find(control.parent); holder; holder = window_.find(holder->parent)) {
            if (holder->kind == Kind::Group || holder->kind == Kind::Option) {
                total += inset(*holder);
            }
        }
        return total;
    }

    const rt::WindowState& window_;
    const SizeHint& hint_;
    const WrappedHeight& wrapped_;
    const int spacing_;
    const int margin_;
    const rt::FontMetrics metrics_;
    const int tallest_;
    const int widest_; // what the content may take across, from the left margin; 0: no limit
    bool narrowing_ = true; // controls wider than what is left of widest_ narrow to it
    std::vector<Item> items_;
    std::map<int, QRect> rects_;
};

} // namespace

std::map<int, QRect> followGrownClient(const std::map<int, QRect>& laidOut, const rt::WindowState& window,
                                       QSize laidOutFor, QSize now) {
    const int across = std::max(0, now.width() - laidOutFor.width());
    const int down = std::max(0, now.height() - laidOutFor.height());
    if (laidOut.empty() || (across == 0 && down == 0)) {
        return laidOut;
    }
    const auto grows = [&](int number) {
        const rt::Control* control = window.find(number);
        return control && (control->kind == Kind::List || control->kind == Kind::Region ||
                           control->kind == Kind::Sheet || (control->kind == Kind::Text && control->multiLine));
    };
    int left = laidOut.begin()->second.left();
    int right = laidOut.begin()->second.right();
    const QRect* tallest = nullptr;
    for (const auto& [number, rect] : laidOut) {
        left = std::min(left, rect.left());
        right = std::max(right, rect.right());
        if (grows(number) && (!tallest || rect.height() > tallest->height())) {
            tallest = &rect;
        }
    }
    const int growingBottom = tallest ? tallest->bottom() : laidOut.begin()->second.top() - 1;
    const int growingTop = tallest ? tallest->top() : 0;
    std::map<int, QRect> followed;
    for (const auto& [number, rect] : laidOut) {
        QRect place = rect;
        if (rect.left() == left && rect.right() == right) {
            place.setWidth(rect.width() + across);
        } else if (rect.right() == right) {
            place.translate(across, 0);
        }
        if (tallest && rect.top() > growingBottom) {
            place.translate(0, down);
        } else if (tallest && rect.top() == growingTop && rect.bottom() == growingBottom && grows(number)) {
            place.setHeight(rect.height() + down);
        }
        followed[number] = place;
    }
    return followed;
}

bool isUnplaced(const rt::Control& control) {
    return control.position == rt::Rect{};
}

std::map<int, QRect> autoLayout(const rt::WindowState& window, const SizeHint& hint, const WrappedHeight& wrapped,
                                const rt::FontMetrics& metrics, QSize room) {
    return Layout(window, hint, wrapped, metrics, room).run();
}

} // namespace qtview
