/*
 * Builds window declarations as trees of plain values and copies single properties between
 * controls. A factory such as entry() or sheet() starts from control(), which sets kind, use name
 * and text, and then applies the chained setters that its kind needs. Callers chain more setters
 * on the result, and inside() hangs finished specs below a parent. Nothing here checks a value or
 * reaches a window; copyProperty and cellDragText work on Control values alone, whatever their
 * origin.
 */
#include "platform/runtime/Control.h"

#include <utility>

namespace rt {

// Members without a ControlProperty, such as anchors, step, password, isDefault and the on and off
// values, are not carried over by any case. The switch has no default, so a new enumerator without
// a case here would copy nothing and report nothing.
void copyProperty(ControlProperty property, const Control& from, Control& to) {
    switch (property) {
    case ControlProperty::Text:
        to.text = from.text;
        break;
    case ControlProperty::Value:
        to.value = from.value;
        break;
    case ControlProperty::Picture:
        to.picture = from.picture;
        break;
    case ControlProperty::Tip:
        to.tip = from.tip;
        break;
    case ControlProperty::Status:
        to.status = from.status;
        break;
    // The layout has no property of its own, so a change between tiled and centred reaches the
    // other control only through Icon.
    case ControlProperty::Icon:
        to.icon = from.icon;
        to.imageLayout = from.imageLayout;
        break;
    case ControlProperty::Enabled:
        to.enabled = from.enabled;
        break;
    case ControlProperty::Hidden:
        to.hidden = from.hidden;
        break;
    case ControlProperty::ReadOnly:
        to.readOnly = from.readOnly;
        break;
    case ControlProperty::TabStop:
        to.tabStop = from.tabStop;
        break;
    case ControlProperty::Font:
        to.font = from.font;
        break;
    case ControlProperty::Colours:
        to.colours = from.colours;
        break;
    case ControlProperty::Position:
        to.position = from.position;
        break;
    case ControlProperty::Choices:
        to.choices = from.choices;
        break;
    case ControlProperty::Columns:
        to.columns = from.columns;
        break;
    // Rows, Page and Selection are copied separately: after Rows alone, the target still has its
    // old page and selected row, which may not fit the new rows.
    case ControlProperty::Rows:
        to.rows = from.rows;
        break;
    case ControlProperty::Page:
        to.page = from.page;
        break;
    case ControlProperty::Selection:
        to.selection = from.selection;
        break;
    // Both ends travel together, so the target does not end up with the low end of one range and
    // the high end of another.
    case ControlProperty::Range:
        to.rangeLow = from.rangeLow;
        to.rangeHigh = from.rangeHigh;
        break;
    case ControlProperty::AlertKeys:
        to.alertKeys = from.alertKeys;
        break;
    case ControlProperty::DragIds:
        to.dragIds = from.dragIds;
        break;
    case ControlProperty::DropIds:
        to.dropIds = from.dropIds;
        break;
    }
}

// Like the setters below, this changes the spec in place and returns it by reference so that calls
// can be chained; a later call overrides an earlier one. On a temporary the reference is good only
// until the end of the full expression, so store the result as a ControlSpec, not as a reference.
ControlSpec& ControlSpec::text(std::string t) {
    control.text = std::move(t);
    return *this;
}
ControlSpec& ControlSpec::value(std::string v) {
    control.value = std::move(v);
    return *this;
}
ControlSpec& ControlSpec::picture(std::string p) {
    control.picture = std::move(p);
    return *this;
}
ControlSpec& ControlSpec::tip(std::string t) {
    control.tip = std::move(t);
    return *this;
}
ControlSpec& ControlSpec::status(std::string t) {
    control.status = std::move(t);
    return *this;
}
ControlSpec& ControlSpec::icon(std::string file) {
    control.icon = std::move(file);
    return *this;
}
// Shares one member with centred(), so the last of the two called wins.
ControlSpec& ControlSpec::tiled() {
    control.imageLayout = ImageLayout::Tiled;
    return *this;
}
ControlSpec& ControlSpec::centred() {
    control.imageLayout = ImageLayout::Centred;
    return *this;
}
ControlSpec& ControlSpec::disabled() {
    control.enabled = false;
    return *this;
}
ControlSpec& ControlSpec::hidden() {
    control.hidden = true;
    return *this;
}
ControlSpec& ControlSpec::outOfTabOrder() {
    control.tabStop = false;
    return *this;
}

ControlSpec& ControlSpec::anchored(Anchor across, Anchor down) {
    control.anchors = {across, down};
    return *this;
}

ControlSpec& ControlSpec::readOnly() {
    control.readOnly = true;
    return *this;
}
ControlSpec& ControlSpec::multiLine() {
    control.multiLine = true;
    return *this;
}
ControlSpec& ControlSpec::password() {
    control.password = true;
    return *this;
}
ControlSpec& ControlSpec::asDefault() {
    control.isDefault = true;
    return *this;
}
ControlSpec& ControlSpec::besidePrevious() {
    control.besidePrevious = true;
    return *this;
}
ControlSpec& ControlSpec::withoutTabHeaders() {
    control.tabHeaders = false;
    return *this;
}
// Sets both values but leaves the control's current value alone.
ControlSpec& ControlSpec::values(std::string on, std::string off) {
    control.onValue = std::move(on);
    control.offValue = std::move(off);
    return *this;
}
ControlSpec& ControlSpec::font(Font f) {
    control.font = std::move(f);
    return *this;
}
ControlSpec& ControlSpec::colours(Colours c) {
    control.colours = c;
    return *this;
}
// Replaces the whole position: a call without width and height sets both to 0, even if an earlier
// call gave a size.
ControlSpec& ControlSpec::at(int x, int y, int width, int height) {
    control.position = {x, y, width, height};
    return *this;
}
ControlSpec& ControlSpec::choices(std::vector<Choice> c) {
    control.choices = std::move(c);
    return *this;
}
ControlSpec& ControlSpec::columns(std::vector<Column> c) {
    control.columns = std::move(c);
    return *this;
}
// Stores the limits as given; the current value is neither compared with them nor moved into them.
ControlSpec& ControlSpec::range(int low, int high) {
    control.rangeLow = low;
    control.rangeHigh = high;
    return *this;
}
ControlSpec& ControlSpec::step(int by) {
    control.step = by;
    return *this;
}
ControlSpec& ControlSpec::alertKeys(std::vector<std::string> keys) {
    control.alertKeys = std::move(keys);
    return *this;
}
ControlSpec& ControlSpec::dragIds(std::vector<std::string> ids) {
    control.dragIds = std::move(ids);
    return *this;
}
ControlSpec& ControlSpec::dropIds(std::vector<std::string> ids) {
    control.dropIds = std::move(ids);
    return *this;
}
// Replaces the children instead of adding to them, so a second call discards those of the first.
ControlSpec& ControlSpec::inside(std::vector<ControlSpec> controls) {
    children = std::move(controls);
    return *this;
}

// The other members keep their defaults; number and parent stay 0 here, as a spec does not know
// its place in the window.
ControlSpec control(ControlKind kind, std::string useName, std::string text) {
    ControlSpec spec;
    spec.control.kind = kind;
    spec.control.useName = std::move(useName);
    spec.control.text = std::move(text);
    return spec;
}

ControlSpec button(std::string useName, std::string text) {
    return control(ControlKind::Button, std::move(useName), std::move(text));
}
ControlSpec entry(std::string useName, std::string picture) {
    return control(ControlKind::Entry, std::move(useName)).picture(std::move(picture));
}
ControlSpec text(std::string useName) {
    return control(ControlKind::Text, std::move(useName));
}
ControlSpec prompt(std::string useName, std::string text) {
    return control(ControlKind::Prompt, std::move(useName), std::move(text));
}
ControlSpec label(std::string useName, std::string text) {
    return control(ControlKind::String, std::move(useName), std::move(text));
}
// Starts unticked, as "0" is the default off value. A check given other values, say .values("Y",
// "N"), still holds "0", so it needs a .value("N") as well to start on one of them.
ControlSpec check(std::string useName, std::string text) {
    return control(ControlKind::Check, std::move(useName), std::move(text)).value("0");
}
// The option's own value stays empty, so no radio is chosen until a value is set that equals a
// radio's onValue.
ControlSpec option(std::string useName, std::string text, std::vector<ControlSpec> radios) {
    return control(ControlKind::Option, std::move(useName), std::move(text)).inside(std::move(radios));
}
// `value` becomes the onValue, what the radio gives its option, and not the radio's own value. The
// off value is emptied so that the default "0" does not remain.
ControlSpec radio(std::string useName, std::string text, std::string value) {
    return control(ControlKind::Radio, std::move(useName), std::move(text)).values(std::move(value), "");
}
ControlSpec list(std::string useName) {
    return control(ControlKind::List, std::move(useName));
}
ControlSpec dropList(std::string useName, std::vector<Choice> choices) {
    return control(ControlKind::DropList, std::move(useName)).choices(std::move(choices));
}
ControlSpec combo(std::string useName, std::string picture, std::vector<Choice> choices) {
    return control(ControlKind::Combo, std::move(useName))
        .picture(std::move(picture))
        .choices(std::move(choices));
}
// Unlike progress(), this sets no starting value: it stays empty until .value() is called.
ControlSpec spin(std::string useName, std::string picture, int low, int high) {
    return control(ControlKind::Spin, std::move(useName)).picture(std::move(picture)).range(low, high);
}
ControlSpec sheet(std::string useName, std::vector<ControlSpec> tabs) {
    // `auto` makes a copy here; a reference would outlive the temporary that inside() returns.
    auto spec = control(ControlKind::Sheet, std::move(useName)).inside(std::move(tabs));
    // Tabs count from 1, so a sheet opens on its first tab, and 0 is left for a sheet without
    // tabs. The children are asked because `tabs` has already been moved from.
    spec.control.selection = spec.children.empty() ? 0 : 1;
    return spec;
}
ControlSpec tab(std::string useName, std::string text, std::vector<ControlSpec> controls) {
    return control(ControlKind::Tab, std::move(useName), std::move(text)).inside(std::move(controls));
}
ControlSpec group(std::string useName, std::string text, std::vector<ControlSpec> controls) {
    return control(ControlKind::Group, std::move(useName), std::move(text)).inside(std::move(controls));
}
ControlSpec image(std::string useName, std::string file) {
    return control(ControlKind::Image, std::move(useName)).icon(std::move(file));
}
ControlSpec region(std::string useName) {
    return control(ControlKind::Region, std::move(useName));
}
ControlSpec box(std::string useName) {
    return control(ControlKind::Box, std::move(useName));
}
ControlSpec line(std::string useName) {
    return control(ControlKind::Line, std::move(useName));
}
ControlSpec panel(std::string useName) {
    return control(ControlKind::Panel, std::move(useName));
}
// The value is text and starts at the low end: limits of 10 and 50 give "10".
ControlSpec progress(std::string useName, int low, int high) {
    return control(ControlKind::Progress, std::move(useName)).range(low, high).value(std::to_string(low));
}
ControlSpec richText(std::string useName) {
    return control(ControlKind::RichText, std::move(useName)).multiLine();
}
// A menu bar has an empty use name, as do toolbars and separators, so code cannot tell these apart
// by name.
ControlSpec menuBar(std::vector<ControlSpec> menus) {
    return control(ControlKind::MenuBar, {}).inside(std::move(menus));
}
ControlSpec menu(std::string useName, std::string text, std::vector<ControlSpec> items) {
    return control(ControlKind::Menu, std::move(useName), std::move(text)).inside(std::move(items));
}
ControlSpec item(std::string useName, std::string text) {
    return control(ControlKind::Item, std::move(useName), std::move(text));
}
ControlSpec separator() {
    return control(ControlKind::Item, {}, "-").disabled();
}
ControlSpec toolbar(std::vector<ControlSpec> buttons) {
    return control(ControlKind::Toolbar, {}).inside(std::move(buttons));
}

std::string cellDragText(const Control& list, int row, int column) {
    if (row < 1 || column < 1 || row > static_cast<int>(list.rows.size()) ||
        column > static_cast<int>(list.columns.size()))
        return {};
    const auto& cells = list.rows[row - 1].cells;
    // A row may hold fewer cells than the list has columns; a missing cell counts as empty text.
    const std::string text = column <= static_cast<int>(cells.size()) ? cells[column - 1].text : std::string();
    const auto trimmed = [](std::string value) {
        // For "ab  " the last non-blank is at 1, so erasing starts at 2. For a text of blanks
        // only, find_last_not_of gives npos, and npos + 1 wraps to 0, which erases everything.
        // Only spaces are trimmed, not tabs or line breaks.
        value.erase(value.find_last_not_of(' ') + 1);
        return value;
    };
    // The heading "Action " and the cell "Call  " give "Action;Call". An empty cell gives
    // "Action;", which still differs from the empty result for a place outside the list.
    return trimmed(list.columns[column - 1].heading) + ";" + trimmed(text);
}

} // namespace rt
