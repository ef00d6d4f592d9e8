/*
 * Ties menu bars, menus, items and toolbars to their Qt counterparts: a changed control property
 * is passed on to the widget, and a chosen item goes back as input. Menus and items are built from
 * the outside in, each constructor asking its MenuHolder for a QMenu or handing it an action.
 * Where the holder is null or has no menu itself, the view stays empty, its methods do nothing,
 * and the menus added below it stay empty too.
 */
#include "platform/qtview/MenuViews.h"

#include "platform/qtview/PictureFiles.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace qtview {

// ---- MenuBarView ----

MenuBarView::MenuBarView(const rt::Control& control, InputSink& sink, QMenuBar* bar)
    : ControlView(control, sink), bar_(bar) {}

void MenuBarView::setShown(bool shown) {
    bar_->setVisible(shown);
}

void MenuBarView::setEnabled(bool enabled) {
    bar_->setEnabled(enabled);
}

QMenu* MenuBarView::addMenu(const QString& text) {
    return bar_->addMenu(text);
}

void MenuBarView::addAction(QAction* action) {
    bar_->addAction(action);
}

// ---- MenuView ----

MenuView::MenuView(const rt::Control& control, InputSink& sink, MenuHolder* parent)
    : ControlView(control, sink),
      menu_(parent ? parent->addMenu(QString::fromStdString(control.text)) : nullptr) {
    if (menu_) {
        menu_->setObjectName(QString::fromStdString(control.useName));
        // QMenu keeps its actions' tool tips hidden unless told otherwise, so the tips set by
        // ItemView would not appear in a menu without this.
        menu_->setToolTipsVisible(true);
    }
}

void MenuView::apply(const rt::Control& control, rt::ControlProperty property) {
    if (menu_ && property == rt::ControlProperty::Text) {
        menu_->setTitle(QString::fromStdString(control.text));
    }
}

void MenuView::setShown(bool shown) {
    if (menu_) {
        // The entry in the parent is the menu's action. Calling setVisible() on the QMenu itself
        // would open or close its popup instead.
        menu_->menuAction()->setVisible(shown);
    }
}

void MenuView::setEnabled(bool enabled) {
    if (menu_) {
        menu_->menuAction()->setEnabled(enabled);
    }
}

QMenu* MenuView::addMenu(const QString& text) {
    return menu_ ? menu_->addMenu(text) : nullptr;
}

void MenuView::addAction(QAction* action) {
    if (menu_) {
        menu_->addAction(action);
    }
}

// ---- ItemView ----

ItemView::ItemView(const rt::Control& control, InputSink& sink, MenuHolder* parent)
    : ControlView(control, sink) {
    // Without a holder there is no action, so the item shows nowhere and sends nothing.
    if (!parent) {
        return;
    }
    action_ = std::make_unique<QAction>();
    action_->setObjectName(QString::fromStdString(control.useName));
    showText(control.text);
    action_->setToolTip(QString::fromStdString(control.tip));
    action_->setIcon(loadIcon(control.icon));
    // The holder's widget does not take the action over. It stays with action_, and destroying the
    // view takes the entry out of the menu again.
    parent->addAction(action_.get());
    QObject::connect(action_.get(), &QAction::triggered, context(), [this] {
        rt::Event input;
        input.number = rt::event::Accepted;
        send(std::move(input));
    });
}

void ItemView::apply(const rt::Control& control, rt::ControlProperty property) {
    if (!action_) {
        return;
    }
    switch (property) {
    case rt::ControlProperty::Text:
        showText(control.text);
        break;
    case rt::ControlProperty::Tip:
        action_->setToolTip(QString::fromStdString(control.tip));
        break;
    case rt::ControlProperty::Icon:
        action_->setIcon(loadIcon(control.icon));
        break;
    default:
        break;
    }
}

void ItemView::showText(const std::string& text) {
    // A separator keeps no text: the style would draw the "-" beside its line.
    const bool separator = text == "-";
    // Set on every text change, so an item can turn into a separator and back: "-" sets the flag
    // and clears the text, "Open" clears the flag and shows the text.
    action_->setSeparator(separator);
    action_->setText(separator ? QString() : QString::fromStdString(text));
}

void ItemView::setShown(bool shown) {
    if (action_) {
        action_->setVisible(shown);
    }
}

void ItemView::setEnabled(bool enabled) {
    if (action_) {
        action_->setEnabled(enabled);
    }
}

// ---- ToolbarView ----

ToolbarView::ToolbarView(const rt::Control& control, InputSink& sink, QToolBar* toolbar)
    : ControlView(control, sink), toolbar_(toolbar) {
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void ToolbarView::setShown(bool shown) {
    toolbar_->setVisible(shown);
}

void ToolbarView::setEnabled(bool enabled) {
    toolbar_->setEnabled(enabled);
}

} // namespace qtview
