/*
 * Chooses the view class for a control's kind, builds it on the right host and, under a toolbar,
 * hands its widget over to that toolbar. The parent view decides the host: a ToolbarView gives its
 * QToolBar, another parent or none gives the client area. Menu bars and toolbars come from the
 * main window instead, while radios, tabs, menus and items receive their parent view cast to the
 * type they belong to.
 */
#include "platform/qtview/ControlFactory.h"

#include "platform/qtview/ButtonViews.h"
#include "platform/qtview/EntryViews.h"
#include "platform/qtview/ListView.h"
#include "platform/qtview/MenuViews.h"
#include "platform/qtview/RegionView.h"
#include "platform/qtview/SheetView.h"
#include "platform/qtview/StaticViews.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

namespace qtview {
namespace {

std::unique_ptr<ControlView> makeView(const rt::Control& control, ControlView* parent, InputSink& sink,
                                      const ControlPlace& place, QWidget* host, bool onToolbar) {
    using Kind = rt::ControlKind;
    switch (control.kind) {
    case Kind::Button:
        return std::make_unique<ButtonView>(control, sink, host, onToolbar);
    case Kind::Check:
        return std::make_unique<CheckView>(control, sink, host);
    case Kind::Option:
        return std::make_unique<OptionView>(control, sink, host);
    case Kind::Radio:
        // The cast gives nullptr when there is no parent or it is not an OptionView, so the
        // radio's view can be built with a null option. Tabs, menus and items get their parents in
        // the same way.
        return std::make_unique<RadioView>(control, sink, host, dynamic_cast<OptionView*>(parent));
    case Kind::Entry:
        return std::make_unique<EntryView>(control, sink, host);
    case Kind::Text:
        // A single-line text shares the view of an entry; RichText below gets a TextView whatever
        // multiLine says.
        if (!control.multiLine) {
            return std::make_unique<EntryView>(control, sink, host);
        }
        return std::make_unique<TextView>(control, sink, host);
    case Kind::RichText:
        return std::make_unique<TextView>(control, sink, host);
    case Kind::Spin:
        return std::make_unique<SpinView>(control, sink, host);
    case Kind::DropList:
    case Kind::Combo:
        return std::make_unique<ChoiceView>(control, sink, host);
    case Kind::List:
        return std::make_unique<ListView>(control, sink, host, place.id, place.metrics);
    case Kind::Prompt:
    case Kind::String:
        return std::make_unique<LabelView>(control, sink, host);
    case Kind::Group:
    case Kind::Box:
    case Kind::Line:
    case Kind::Panel:
        return std::make_unique<AreaView>(control, sink, host);
    case Kind::Region:
        return std::make_unique<RegionView>(control, sink, host);
    case Kind::Image:
        return std::make_unique<ImageView>(control, sink, host);
    case Kind::Progress:
        return std::make_unique<ProgressView>(control, sink, host);
    case Kind::Sheet:
        return std::make_unique<SheetView>(control, sink, host);
    case Kind::Tab:
        return std::make_unique<TabView>(control, sink, dynamic_cast<SheetView*>(parent));
    case Kind::MenuBar:
        return std::make_unique<MenuBarView>(control, sink, place.window->menuBar());
    case Kind::Menu:
        return std::make_unique<MenuView>(control, sink, dynamic_cast<MenuHolder*>(parent));
    case Kind::Item:
        return std::make_unique<ItemView>(control, sink, dynamic_cast<MenuHolder*>(parent));
    case Kind::Toolbar: {
        auto* toolbar = place.window->addToolBar(QString::fromStdString(control.text));
        // Qt tells toolbars apart by object name, for instance when a main window saves its state,
        // so the name comes from useName and not from the visible text.
        toolbar->setObjectName(QString::fromStdString(control.useName));
        return std::make_unique<ToolbarView>(control, sink, toolbar);
    }
    }
    // Reached only by a kind without a case above; the caller tests for this null before using the
    // view.
    return nullptr;
}

} // namespace

std::unique_ptr<ControlView> makeControlView(const rt::Control& control, ControlView* parent, InputSink& sink,
                                             const ControlPlace& place) {
    auto* toolbarView = dynamic_cast<ToolbarView*>(parent);
    QToolBar* toolbar = toolbarView ? toolbarView->toolbar() : nullptr;
    auto view = makeView(control, parent, sink, place,
                         toolbar ? static_cast<QWidget*>(toolbar) : place.client, toolbar != nullptr);
    if (view && toolbar) {
        // addWidget wraps the widget in an action, and the view must know it: a widget in a
        // toolbar is shown and hidden through its action. A view without a placed widget gets
        // none.
        if (QWidget* widget = view->placedWidget()) {
            view->putOnToolbar(toolbar->addWidget(widget));
        }
    }
    return view;
}

} // namespace qtview
