// The menu bar with its menus and items, and toolbars.
//
//   an item chosen -> Accepted on the item
// An item with the text "-" is a separator.
#pragma once

#include "platform/qtview/ControlView.h"

#include <QAction>
#include <QPointer>

#include <memory>

class QMenu;
class QMenuBar;
class QToolBar;

namespace qtview {

// A menu or a menu bar: what menus and items are added to.
class MenuHolder {
public:
    virtual ~MenuHolder() = default;
    // Gives the new submenu, or null when the holder has no menu of its own, so callers must
    // check.
    virtual QMenu* addMenu(const QString& text) = 0;
    // Shows the action without owning it: the caller keeps it alive for as long as it is to be
    // shown.
    virtual void addAction(QAction* action) = 0;
};

// The top of the tree. Its bar is made elsewhere and must be there when the methods are called.
class MenuBarView final : public ControlView, public MenuHolder {
public:
    MenuBarView(const rt::Control& control, InputSink& sink, QMenuBar* bar);
    QWidget* focusWidget() override { return nullptr; }
    void setShown(bool shown) override;
    void setEnabled(bool enabled) override;
    QMenu* addMenu(const QString& text) override;
    void addAction(QAction* action) override;

private:
    QPointer<QMenuBar> bar_;
};

class MenuView final : public ControlView, public MenuHolder {
public:
    MenuView(const rt::Control& control, InputSink& sink, MenuHolder* parent);
    QWidget* focusWidget() override { return nullptr; }
    void apply(const rt::Control& control, rt::ControlProperty property) override;
    void setShown(bool shown) override;
    void setEnabled(bool enabled) override;
    QMenu* addMenu(const QString& text) override;
    void addAction(QAction* action) override;

private:
    // Owned by the Qt widget it was added to. The pointer turns null when Qt deletes the menu,
    // which the null checks in the methods count on.
    QPointer<QMenu> menu_;
};

// A leaf of the tree: it goes into a holder but is none itself.
class ItemView final : public ControlView {
public:
    ItemView(const rt::Control& control, InputSink& sink, MenuHolder* parent);
    QWidget* focusWidget() override { return nullptr; }
    void apply(const rt::Control& control, rt::ControlProperty property) override;
    void setShown(bool shown) override;
    void setEnabled(bool enabled) override;

private:
    void showText(const std::string& text);

    // Owned here, and null for an item made without a holder.
    std::unique_ptr<QAction> action_;
};

class ToolbarView final : public ControlView {
public:
    ToolbarView(const rt::Control& control, InputSink& sink, QToolBar* toolbar);
    QWidget* focusWidget() override { return nullptr; }
    void setShown(bool shown) override;
    void setEnabled(bool enabled) override;
    QToolBar* toolbar() const { return toolbar_; }

private:
    // Not owned, and null once Qt has deleted the toolbar; toolbar() then gives null as well.
    QPointer<QToolBar> toolbar_;
};

} // namespace qtview
