/*
 * Turns bands of values into laid-out pages. The constructor compiles the definition's bands,
 * parsing pictures and working out heights; print() then places a detail band at the cursor,
 * opening and closing pages as room runs out. startPage() draws the header and endPage() the
 * footer, both through the same draw() that detail bands use, which appends to the one open page.
 * An ended page goes to the page file if there is one, otherwise into the list that finish()
 * returns.
 */
#include "platform/framework/Report.h"

#include "platform/core/FixedWidthText.h"
#include "platform/framework/ReportPages.h"
#include "platform/framework/ReportTextFit.h"

#include <algorithm>

namespace fw {

// Values are appended without looking for the name, and find() returns the first match, so a name
// set twice keeps showing its first value.
BandValues& BandValues::set(std::string_view useName, std::string text) {
    values_.emplace_back(std::string(useName), std::move(text));
    return *this;
}

BandValues& BandValues::set(std::string_view useName, double number) {
    values_.emplace_back(std::string(useName), number);
    return *this;
}

// The pointer leads into the list itself, so a later set() on the same object can leave it
// dangling.
const std::variant<std::string, double>* BandValues::find(std::string_view useName) const {
    for (const auto& [name, value] : values_)
        if (name == useName)
            return &value;
    return nullptr;
}

namespace {

bool isTextKind(ReportControlKind kind) {
    return kind == ReportControlKind::Text || kind == ReportControlKind::PageNumber ||
           kind == ReportControlKind::DateStamp || kind == ReportControlKind::TimeStamp;
}

const ReportFont& fontOf(const ReportControl& control, const ReportFont& defaultFont) {
    return control.ownFont ? *control.ownFont : defaultFont;
}

// The box a control takes in its band when its size is left open.
ReportRect sizedBox(const ReportControl& control, const ReportFont& font, std::string_view text) {
    ReportRect box = control.box;
    const bool framed = control.kind == ReportControlKind::Check || control.kind == ReportControlKind::Radio;
    // Just an open size is filled in, and not for lines and boxes, where 0 makes a line upright or
    // level. A check or radio gets one line height more than its caption, as room for its mark: a
    // caption 600 wide in a font 150 high takes 750.
    if (box.width == 0 && (isTextKind(control.kind) || framed))
        box.width = textWidth(font, text) + (framed ? lineHeight(font) : 0);
    if (box.height == 0 && (isTextKind(control.kind) || framed))
        box.height = lineHeight(font);
    return box;
}

// A missing value falls back to `otherwise`. Among texts, the empty one and exactly "0" are off,
// so "00" counts as on.
bool isOn(const std::variant<std::string, double>* value, bool otherwise) {
    if (value == nullptr)
        return otherwise;
    if (const auto* number = std::get_if<double>(value))
        return *number != 0;
    const auto& text = std::get<std::string>(*value);
    return !text.empty() && text != "0";
}

std::string trimmed(std::string_view text) {
    text = core::trimRight(text);
    while (text.starts_with(' '))
        text.remove_prefix(1);
    return std::string(text);
}

} // namespace

// The report keeps a reference to the definition and pointers to its bands and controls, so the
// definition must outlive the report and its lists must not change meanwhile.
Report::Report(const ReportDefinition& definition, ReportStamp stamp)
    : definition_(definition), stamp_(stamp), pageSize_(definition.page()),
      header_(compile(definition.header, definition.defaultFont)),
      footer_(compile(definition.footer, definition.defaultFont)) {
    for (const ReportBand& band : definition.details)
        details_.push_back(compile(band, definition.defaultFont));
}

Report::Report(const ReportDefinition& definition, ReportStamp stamp, PageFile& file)
    : Report(definition, stamp) {
    file_ = &file;
}

Report::CompiledBand Report::compile(const ReportBand& band, const ReportFont& defaultFont) {
    CompiledBand compiled{&band, {}, band.height};
    int bottom = 0;
    for (const ReportControl& control : band.controls) {
        compiled.controls.push_back({&control, core::Picture(control.picture)});
        const ReportFont& font = fontOf(control, defaultFont);
        const ReportRect box = sizedBox(control, font, control.text);
        // box.y counts on its own so that a line drawn upwards, with a negative height, still
        // reaches its starting point: y 200 and height -50 give 200, not 150.
        bottom = std::max({bottom, box.y + box.height, box.y});
        // The box height does not depend on the printed value, so this count also holds in draw():
        // a wrapped box 500 high with lines of 150 gives at most 3 items.
        compiled.mostItems += control.multiLine && isTextKind(control.kind)
                                  ? static_cast<std::size_t>(std::max(1, box.height / lineHeight(font)))
                                  : 1;
        compiled.tags += control.xmlTag.empty() ? 0 : 1;
    }
    if (compiled.height == 0)
        compiled.height = bottom;
    return compiled;
}

// Read when a page starts, so new values show from the next page on; an open page has its header
// already.
void Report::setHeaderValues(BandValues values) {
    headerValues_ = std::move(values);
}

// Read when the page ends, so values set while a page is open still reach that page's footer.
void Report::setFooterValues(BandValues values) {
    footerValues_ = std::move(values);
}

void Report::print(std::string_view detailName, const BandValues& values) {
    // An unknown name gives -1, and the call then prints nothing and opens no page.
    const int number = definition_.detailNumber(std::string(detailName));
    if (number >= 0)
        print(number, values);
}

void Report::print(int detail, const BandValues& values) {
    if (detail < 0 || detail >= static_cast<int>(details_.size()))
        return;
    const CompiledBand& band = details_[detail];
    const ReportRect& area = definition_.detailArea;
    // An area with no height runs to the foot of the page. With y 1100 and height 7688 the bottom
    // is 8788.
    const int areaBottom = area.height > 0 ? area.y + area.height : pageSize_.height;
    if (!pageOpen_)
        startPage();
    // With that bottom, a band 250 high at cursor 8600 would reach 8850 and moves to a new page.
    // pageHasDetail_ stops a first band with pageBreakBefore, or one taller than the area, from
    // leaving a page without details ahead of it.
    if (pageHasDetail_ && (band.band->pageBreakBefore || cursor_ + band.height > areaBottom)) {
        endPage();
        startPage();
    }
    draw(band, values, area.x, cursor_, areaBottom);
    // A band taller than the area was cut at its foot and fills the page, so the next band starts afresh.
    cursor_ = std::min(cursor_ + band.height, areaBottom);
    pageHasDetail_ = true;
}

std::vector<Page> Report::finish() {
    // No band was printed, so a page is opened here for the header and footer to come out.
    if (!pageOpen_ && pageCount_ == 0)
        startPage();
    if (pageOpen_)
        endPage();
    pageCount_ = 0;
    return std::move(pages_);
}

void Report::startPage() {
    // The count goes up before the header is drawn, since a page number in the header prints
    // pageCount_.
    page_ = Page{++pageCount_, pageSize_, {}};
    pageOpen_ = true;
    pageHasDetail_ = false;
    draw(header_, headerValues_, definition_.header.area.x, definition_.header.area.y, pageSize_.height);
    cursor_ = definition_.detailArea.y;
}

void Report::endPage() {
    if (!footer_.controls.empty())
        draw(footer_, footerValues_, definition_.footer.area.x, definition_.footer.area.y, pageSize_.height);
    if (file_ != nullptr)
        file_->add(page_);
    else
        pages_.push_back(std::move(page_));
    pageOpen_ = false;
}

std::string Report::shownText(const CompiledControl& compiled, const BandValues& values) const {
    const ReportControl& control = *compiled.control;
    switch (control.kind) {
    case ReportControlKind::PageNumber:
        return compiled.picture.format(static_cast<double>(pageCount_));
    case ReportControlKind::DateStamp:
        return compiled.picture.format(static_cast<double>(stamp_.date));
    case ReportControlKind::TimeStamp:
        return compiled.picture.format(static_cast<double>(stamp_.time));
    default:
        break;
    }
    if (!control.bound)
        return control.text;
    const auto* value = values.find(control.useName);
    if (value == nullptr)
        return {};
    // Numbers go through the picture even when it is empty; a text without a picture is shown as
    // it is.
    if (const auto* number = std::get_if<double>(value))
        return compiled.picture.format(*number);
    const auto& text = std::get<std::string>(*value);
    return control.picture.empty() ? text : compiled.picture.format(text);
}

void Report::draw(const CompiledBand& band, const BandValues& values, int x, int y, int bottom) {
    PrintedBand printed{band.band->kind, band.band->name, {}, {}};
    printed.items.reserve(band.mostItems);
    printed.tags.reserve(band.tags);
    for (const CompiledControl& compiled : band.controls) {
        const ReportControl& control = *compiled.control;
        const ReportFont& font = fontOf(control, definition_.defaultFont);
        const bool framed =
            control.kind == ReportControlKind::Check || control.kind == ReportControlKind::Radio;
        const std::string text = isTextKind(control.kind) ? shownText(compiled, values) : control.text;
        ReportRect box = sizedBox(control, font, core::trimRight(text));
        box.x += x;
        box.y += y;
        // A control starting at or below the bottom is dropped along with its XML tag.
        if (box.y >= bottom)
            continue;

        if (isTextKind(control.kind)) {
            const std::string_view shown = core::trimRight(text);
            // The tag takes the whole value before wrapping or clipping, so XML can hold more than
            // the page shows.
            if (!control.xmlTag.empty())
                printed.tags.push_back({control.xmlTag, trimmed(text)});
            const int height = lineHeight(font);
            if (control.multiLine) {
                const int lines = std::max(1, box.height / height);
                const auto wrapped = wrapToWidth(font, shown, box.width);
                for (int i = 0; i < lines && i < static_cast<int>(wrapped.size()); ++i) {
                    const int top = box.y + i * height;
                    if (top >= bottom)
                        break;
                    printed.items.push_back({PageItemKind::Text,
                                             {box.x, top, box.width, height},
                                             wrapped[i],
                                             font,
                                             control.align});
                }
            } else {
                // An open width was measured from this very text, so clipping applies just to a
                // width given in the definition.
                std::string line =
                    control.box.width > 0 ? clipToWidth(font, shown, box.width) : std::string(shown);
                printed.items.push_back({PageItemKind::Text,
                                         {box.x, box.y, box.width, height},
                                         std::move(line),
                                         font,
                                         control.align});
            }
            continue;
        }

        // box.y is above the bottom here, so some height remains: a box at 8600, 400 high, is cut
        // to 188 at a bottom of 8788.
        box.height = std::min(box.height, bottom - box.y);
        PageItem item{PageItemKind::Line, box, control.text, font, control.align};
        item.lineWidth = control.lineWidth;
        item.shade = control.shade;
        switch (control.kind) {
        case ReportControlKind::Box:
            item.kind = PageItemKind::Box;
            break;
        case ReportControlKind::GroupBox:
            item.kind = PageItemKind::GroupBox;
            break;
        case ReportControlKind::Check:
        case ReportControlKind::Radio:
            item.kind = control.kind == ReportControlKind::Check ? PageItemKind::Check : PageItemKind::Radio;
            // `checked` decides for an unbound control and for a bound one whose value was not
            // given.
            item.on = isOn(control.bound ? values.find(control.useName) : nullptr, control.checked);
            break;
        default:
            break;
        }
        if (framed && !control.xmlTag.empty())
            printed.tags.push_back({control.xmlTag, item.on ? "1" : "0"});
        printed.items.push_back(std::move(item));
    }
    page_.bands.push_back(std::move(printed));
}

} // namespace fw
