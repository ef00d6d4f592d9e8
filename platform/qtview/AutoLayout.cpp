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
    Layout(const rt::WindowState& window, const SizeHint& hint, const rt::FontMetrics& metrics)
        : window_(window), hint_(hint), spacing_(std::max(metrics.charHeight / 3, 4)),
          margin_(std::max(metrics.averageCharWidth * 3 / 2, 6)), metrics_(metrics) {}

    std::map<int, QRect> run() {
        std::vector<const rt::Control*> buttons;
        std::vector<const rt::Control*> body;
        std::vector<const rt::Control*> tabStrips;
        for (const rt::Control* child : childrenOf(0)) {
            if (child->kind == Kind::Button) {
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
        const QSize content = layOut(body, QPoint(margin_, top));
        int width = content.width();
        int bottom = top + content.height();
        // The window's own buttons: one row at the bottom, to the right.
        int buttonsWidth = 0;
        int buttonsHeight = 0;
        for (const rt::Control* button : buttons) {
            const QSize size = buttonSize(*button);
            buttonsWidth += size.width() + (buttonsWidth > 0 ? spacing_ : 0);
            buttonsHeight = std::max(buttonsHeight, size.height());
        }
        width = std::max(width, buttonsWidth);
        width = std::max(width, 40 * metrics_.averageCharWidth);
        if (!buttons.empty()) {
            bottom += (content.height() > 0 ? spacing_ * 2 : 0);
            int x = margin_ + width - buttonsWidth;
            for (const rt::Control* button : buttons) {
                const QSize size = buttonSize(*button);
                rects_[button->number] = QRect(QPoint(x, bottom), size);
                x += size.width() + spacing_;
            }
        }
        stretch(width);
        return rects_;
    }

private:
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
            const int wanted = std::clamp(characters > 0 ? characters + 2 : 20, 6, 40);
            size.setWidth(std::max(size.width() / 2, wanted * metrics_.averageCharWidth));
        }
        return size;
    }

    QSize listSize(const rt::Control& list) const {
        int width = 0;
        for (const rt::Column& column : list.columns) {
            width += rt::toPixels({0, 0, column.width, 0}, metrics_).width;
        }
        return {std::max(width + 2 * margin_, 40 * metrics_.averageCharWidth), metrics_.charHeight * 12};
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
            }
            width = std::max(width, rowWidth);
            y += rowHeight + spacing_;
        }
        return {width, std::max(y - spacing_, 0)};
    }

    // Places one control (and what it holds) at `at`; returns its size.
    QSize sizeOf(const rt::Control& control, QPoint at) {
        switch (control.kind) {
        case Kind::List:
            place(control, QRect(at, listSize(control)), true);
            return listSize(control);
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
        const QSize size = fieldSize(control);
        place(control, QRect(at, size), false, true);
        return size;
    }

    QSize frame(const rt::Control& control, QPoint at) {
        const int top = control.text.empty() ? 0 : metrics_.charHeight + spacing_;
        const int inset = control.text.empty() ? 0 : margin_;
        const QSize inner = layOut(childrenOf(control.number), at + QPoint(inset, top));
        const QSize size(inner.width() + 2 * inset, inner.height() + top + inset);
        place(control, QRect(at, size), false);
        return size;
    }

    QSize sheet(const rt::Control& control, QPoint at) {
        const int tabBar = hint_(control.number).height();
        QSize inner;
        for (const rt::Control* tab : childrenOf(control.number)) {
            inner = inner.expandedTo(page(childrenOf(tab->number), at + QPoint(margin_, tabBar + margin_)));
        }
        const QSize size(inner.width() + 2 * margin_, tabBar + inner.height() + 2 * margin_);
        place(control, QRect(at, size), true);
        return size;
    }

    // A sheet's page that would stand taller than a screen shows flows into two columns, a group at a time
    // (the controls between groups keep together), so the window still fits the screen.
    QSize page(const std::vector<const rt::Control*>& controls, QPoint origin) {
        const std::size_t first = items_.size();
        const QSize whole = layOut(controls, origin);
        if (whole.height() <= kTallestPage * metrics_.charHeight) {
            return whole;
        }
        // Two columns of about equal height: more would make the window wider than a screen instead.
        const int tallest = whole.height() / 2 + metrics_.charHeight;
        items_.resize(first);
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

    // Controls that take the whole width reach the widest row.
    void stretch(int width) {
        for (const Item& item : items_) {
            if (item.fullWidth) {
                QRect& rect = rects_[item.control->number];
                rect.setWidth(std::max(rect.width(), margin_ + width - rect.left()));
            }
        }
    }

    const rt::WindowState& window_;
    const SizeHint& hint_;
    const int spacing_;
    const int margin_;
    const rt::FontMetrics metrics_;
    std::vector<Item> items_;
    std::map<int, QRect> rects_;
};

} // namespace

bool isUnplaced(const rt::Control& control) {
    return control.position == rt::Rect{};
}

std::map<int, QRect> autoLayout(const rt::WindowState& window, const SizeHint& hint,
                                const rt::FontMetrics& metrics) {
    return Layout(window, hint, metrics).run();
}

} // namespace qtview
