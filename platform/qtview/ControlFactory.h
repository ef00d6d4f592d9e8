// Makes the view of each control kind in its place: on the client area, in the menu bar or a menu, or
// on a toolbar.
#pragma once

#include "platform/qtview/ControlView.h"
#include "platform/runtime/DialogUnits.h"

#include <memory>

class QMainWindow;
class QWidget;

namespace qtview {

struct ControlPlace {
    QMainWindow* window = nullptr; // holds the menu bar and the toolbars
    QWidget* client = nullptr;     // the area the placed controls sit on
    rt::WindowId id = 0;
    rt::FontMetrics metrics{};
};

// `parent` is the view of the control's parent (nullptr for a control of the window itself); parents
// are made before their children.
std::unique_ptr<ControlView> makeControlView(const rt::Control& control, ControlView* parent, InputSink& sink,
                                             const ControlPlace& place);

} // namespace qtview
