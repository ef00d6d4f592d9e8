/*
 * Builds a report's layout as plain data. The factory functions go through make(), which sets
 * kind, texts and binding and leaves the other fields at their defaults; the chained setters then
 * adjust the control they are called on. Report reads the result when it compiles and draws its
 * bands, so nothing here measures or checks a value. page() and detailNumber() answer what it asks
 * of the definition as a whole.
 */
#include "platform/framework/ReportDefinition.h"

#include <utility>

namespace fw {

// Like the other setters it returns the control itself, not a copy, so a chain begun on a
// temporary from reportText() has to be copied within the same statement. Leaving out width and
// height sets both back to 0.
ReportControl& ReportControl::at(int x, int y, int width, int height) {
    box = {x, y, width, height};
    return *this;
}

ReportControl& ReportControl::font(ReportFont f) {
    ownFont = std::move(f);
    return *this;
}

ReportControl& ReportControl::aligned(ReportAlign a) {
    align = a;
    return *this;
}

ReportControl& ReportControl::wrapped() {
    multiLine = true;
    return *this;
}

ReportControl& ReportControl::tag(std::string name) {
    xmlTag = std::move(name);
    return *this;
}

ReportControl& ReportControl::shaded(int level) {
    shade = level;
    return *this;
}

ReportControl& ReportControl::thickness(int thousandths) {
    lineWidth = thousandths;
    return *this;
}

ReportControl& ReportControl::ticked(bool on) {
    checked = on;
    return *this;
}

namespace {

ReportControl make(ReportControlKind kind, std::string useName, std::string text = {},
                   std::string picture = {}, bool bound = false) {
    ReportControl control;
    control.kind = kind;
    control.useName = std::move(useName);
    control.text = std::move(text);
    control.picture = std::move(picture);
    control.bound = bound;
    return control;
}

} // namespace

ReportControl reportText(std::string useName, std::string text) {
    return make(ReportControlKind::Text, std::move(useName), std::move(text));
}

ReportControl reportField(std::string useName, std::string picture) {
    return make(ReportControlKind::Text, std::move(useName), {}, std::move(picture), true);
}

ReportControl reportLine(std::string useName) {
    return make(ReportControlKind::Line, std::move(useName));
}

ReportControl reportBox(std::string useName) {
    return make(ReportControlKind::Box, std::move(useName));
}

ReportControl reportGroupBox(std::string useName, std::string caption) {
    return make(ReportControlKind::GroupBox, std::move(useName), std::move(caption));
}

// Bound, so `checked` counts just when the band's values hold none under this use name.
ReportControl reportCheck(std::string useName, std::string caption) {
    return make(ReportControlKind::Check, std::move(useName), std::move(caption), {}, true);
}

ReportControl reportRadio(std::string useName, std::string caption) {
    return make(ReportControlKind::Radio, std::move(useName), std::move(caption), {}, true);
}

ReportControl reportPageNumber(std::string useName, std::string picture) {
    return make(ReportControlKind::PageNumber, std::move(useName), {}, std::move(picture));
}

ReportControl reportDateStamp(std::string useName, std::string picture) {
    return make(ReportControlKind::DateStamp, std::move(useName), {}, std::move(picture));
}

ReportControl reportTimeStamp(std::string useName, std::string picture) {
    return make(ReportControlKind::TimeStamp, std::move(useName), {}, std::move(picture));
}

// Landscape swaps the sides of the paper: 8500 by 11000 becomes 11000 by 8500.
PageSize ReportDefinition::page() const {
    if (orientation == Orientation::Landscape)
        return {paper.height, paper.width};
    return paper;
}

// The match is exact, case included; of two bands with the same name the first is found.
int ReportDefinition::detailNumber(const std::string& name) const {
    for (std::size_t i = 0; i < details.size(); ++i)
        if (details[i].name == name)
            return static_cast<int>(i);
    return -1;
}

} // namespace fw
