// A sheet of tabs. The sheet draws the tab headers and the page frame; the controls of each tab sit over
// it on the client area and show only while their tab is the chosen one.
//
//   a tab chosen by the user -> NewSelection on the sheet with the tab's place (from 1)
#pragma once

#include "platform/qtview/ControlView.h"

#include <QPointer>

class QTabWidget;

namespace qtview {

class SheetView final : public ControlView {
public:
    SheetView(const rt::Control& control, InputSink& sink, QWidget* parent);
    QWidget* placedWidget() override;
    QWidget* focusWidget() override;
    void apply(const rt::Control& control, rt::ControlProperty property) override;

    // Tabs join in declaration order; their place is their index from 1.
    int addTab(const rt::Control& tab);
    void showTab(int index, const rt::Control& tab, rt::ControlProperty property);

private:
    void showSelection(int selection);
    QPointer<QTabWidget> tabs_;
    rt::Control sheet_; // the sheet as last shown, to tell the window what the user chose
};

class TabView final : public ControlView {
public:
    TabView(const rt::Control& control, InputSink& sink, SheetView* sheet);
    void apply(const rt::Control& control, rt::ControlProperty property) override;
    void setShown(bool shown) override;
    void setEnabled(bool enabled) override;

private:
    SheetView* sheet_;
    int index_;
    rt::Control tab_;
};

} // namespace qtview
