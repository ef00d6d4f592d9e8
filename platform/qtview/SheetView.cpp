/*
 * Shows a sheet through a QTabWidget whose pages are empty widgets, there only because a header
 * needs one. Each TabView joins by addTab, keeps the index it gets and sends later changes of its
 * header back through showTab. Selections count from 1 and Qt's indexes from 0, so the two are
 * converted wherever they meet. A user's click goes into sheet_, then to the sink, then out as an
 * event; the program's choice comes in through apply.
 */
#include "platform/qtview/SheetView.h"

#include <QTabBar>
#include <QTabWidget>

namespace qtview {

SheetView::SheetView(const rt::Control& control, InputSink& sink, QWidget* parent)
    : ControlView(control, sink), tabs_(new QTabWidget(parent)), sheet_(control) {
    tabs_->setObjectName(QString::fromStdString(control.useName));
    tabs_->setToolTip(QString::fromStdString(control.tip));
    applyLook(*tabs_, control);
    if (!control.tabHeaders) {
        tabs_->tabBar()->hide();
        tabs_->setFocusPolicy(Qt::NoFocus); // Tab passes it by: the page's own controls take the keys
        tabs_->setDocumentMode(true);       // no page frame either: the window's own groups frame its controls
    }
    // A click beside the tabs gives index -1. With selection 2, a click on index 1 is the tab
    // already chosen and sends nothing.
    QObject::connect(tabs_, &QTabWidget::tabBarClicked, context(), [this](int index) {
        if (index < 0 || index + 1 == sheet_.selection || !tabs_->isTabEnabled(index)) {
            return;
        }
        // This comes before showAhead, because WindowWidget::showAhead copies the selection out of
        // sheet_ into its model.
        sheet_.selection = index + 1;
        // The controls of the chosen tab show at once; the owning thread is told and confirms.
        this->sink().showAhead(sheet_, rt::ControlProperty::Selection);
        rt::Event input;
        input.number = rt::event::NewSelection;
        input.row = index + 1;
        send(std::move(input));
    });
}

QWidget* SheetView::placedWidget() {
    return tabs_;
}

QWidget* SheetView::focusWidget() {
    return tabs_ && sheet_.tabHeaders ? tabs_->tabBar() : nullptr;
}

int SheetView::addTab(const rt::Control& tab) {
    const QSignalBlocker blocker(tabs_);
    const int index = tabs_->addTab(new QWidget, QString::fromStdString(tab.text));
    tabs_->setTabToolTip(index, QString::fromStdString(tab.tip));
    // Qt makes the first tab added the current one, so the wanted selection is tried again after
    // each tab. With selection 3 the first two calls find it out of range, and the third sets
    // index 2.
    showSelection(sheet_.selection);
    return index;
}

void SheetView::showTab(int index, const rt::Control& tab, rt::ControlProperty property) {
    const QSignalBlocker blocker(tabs_);
    switch (property) {
    case rt::ControlProperty::Text:
        tabs_->setTabText(index, QString::fromStdString(tab.text));
        break;
    case rt::ControlProperty::Tip:
        tabs_->setTabToolTip(index, QString::fromStdString(tab.tip));
        break;
    case rt::ControlProperty::Hidden:
        // A hidden tab keeps its index, so the places of the tabs after it do not shift.
        tabs_->setTabVisible(index, !tab.hidden);
        break;
    case rt::ControlProperty::Enabled:
        tabs_->setTabEnabled(index, tab.enabled);
        break;
    default:
        break;
    }
}

void SheetView::showSelection(int selection) {
    const QSignalBlocker blocker(tabs_);
    if (selection >= 1 && selection <= tabs_->count()) {
        tabs_->setCurrentIndex(selection - 1);
    }
}

void SheetView::apply(const rt::Control& control, rt::ControlProperty property) {
    if (property == rt::ControlProperty::Selection) {
        // The click handler compares with sheet_: were it left at 1 while tab 2 shows, a click on
        // tab 1 would be ignored.
        sheet_.selection = control.selection;
        showSelection(control.selection);
        return;
    }
    ControlView::apply(control, property);
}

// Without a sheet the index is -1 and only tab_ is kept up to date.
TabView::TabView(const rt::Control& control, InputSink& sink, SheetView* sheet)
    : ControlView(control, sink), sheet_(sheet), index_(sheet ? sheet->addTab(control) : -1), tab_(control) {}

void TabView::apply(const rt::Control& control, rt::ControlProperty property) {
    rt::copyProperty(property, control, tab_);
    if (sheet_) {
        sheet_->showTab(index_, control, property);
    }
}

void TabView::setShown(bool) {
    // A tab header shows while its sheet does and the tab is not hidden itself.
    if (sheet_) {
        sheet_->showTab(index_, tab_, rt::ControlProperty::Hidden);
    }
}

// Like setShown, this takes the tab's own flag from tab_ and not the argument, so apply must have
// copied a change first.
void TabView::setEnabled(bool) {
    if (sheet_) {
        sheet_->showTab(index_, tab_, rt::ControlProperty::Enabled);
    }
}

} // namespace qtview
