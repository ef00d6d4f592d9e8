/*
 * Renders report pages as HTML documents, one string a page, and a small entry page that forwards
 * to the first. htmlPages sets the items of a page between two navigation bars, and appendItem
 * turns each item into an element placed by its distance from the page's corner. Links and page
 * lists take their targets from htmlPageName, so they work only if the documents are stored under
 * those names, numbered from 1.
 */
#include "platform/framework/HtmlReportWriter.h"

#include "platform/framework/ReportPages.h"
#include "platform/framework/ReportTextEscape.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace fw {

namespace {

// Lengths are in thousandths of an inch, so three decimals lose nothing: 1250 becomes "1.250in".
std::string inches(int thousandths) {
    std::array<char, 24> text{};
    std::snprintf(text.data(), text.size(), "%.3fin", thousandths / 1000.0);
    return text.data();
}

std::string place(const ReportRect& box) {
    return "left:" + inches(box.x) + ";top:" + inches(box.y) + ";";
}

std::string fontStyle(const ReportFont& font) {
    std::string family = "Helvetica,Arial,sans-serif";
    // Relies on the order of StandardFont: values from Courier on are monospaced, those from
    // TimesRoman up to Courier have serifs, and lower ones keep the default family.
    const StandardFont standard = standardFont(font);
    if (standard >= StandardFont::Courier)
        family = "Courier,'Courier New',monospace";
    else if (standard >= StandardFont::TimesRoman)
        family = "Times,'Times New Roman',serif";
    return std::string("font:") + (font.italic ? "italic " : "") + (font.bold ? "bold " : "") +
           std::to_string(font.size) + "pt " + family + ";";
}

void appendItem(std::string& out, const PageItem& item) {
    static constexpr std::array<const char*, 5> kGrey{"", "#e6e6e6", "#bfbfbf", "#808080", "#404040"};
    switch (item.kind) {
    case PageItemKind::Text: {
        std::string style = place(item.box) + fontStyle(item.font);
        // Centred and right-aligned texts need the width of their box to be aligned in;
        // left-aligned ones just run on from its left edge.
        if (item.align != ReportAlign::Left && item.box.width > 0)
            style += "width:" + inches(item.box.width) +
                     ";text-align:" + (item.align == ReportAlign::Right ? "right;" : "center;");
        out += "<div style=\"" + style + "\">" + escapeHtml(item.text) + "</div>\n";
        break;
    }
    case PageItemKind::Line: {
        // CSS counts 96 pixels to the inch: a lineWidth of 30 gives 30 * 96 / 1000 = 2 pixels
        // after rounding down, and the thinnest lines still get 1.
        const int thickness = std::max(1, item.lineWidth * 96 / 1000);
        // A box without height becomes a top border and one without width a left border; one with
        // neither is taken as horizontal.
        if (item.box.height == 0)
            out += "<div style=\"" + place(item.box) + "width:" + inches(item.box.width) +
                   ";border-top:" + std::to_string(thickness) + "px solid #000\"></div>\n";
        else if (item.box.width == 0)
            out += "<div style=\"" + place(item.box) + "height:" + inches(item.box.height) +
                   ";border-left:" + std::to_string(thickness) + "px solid #000\"></div>\n";
        break;
    }
    case PageItemKind::Box:
    case PageItemKind::GroupBox: {
        std::string style = place(item.box) + "width:" + inches(item.box.width) +
                            ";height:" + inches(item.box.height) + ";border:1px solid #000;";
        // Shades 1 to 4 pick a grey and higher ones get the darkest; at 0 or below no background
        // is written, so what lies beneath shows through.
        if (item.kind == PageItemKind::Box && item.shade > 0)
            style += std::string("background:") +
                     kGrey[static_cast<std::size_t>(std::clamp(item.shade, 0, 4))] + ";";
        out += "<div style=\"" + style + "\">";
        // The caption class lifts the text onto the top border, and its white background
        // interrupts the line behind it.
        if (item.kind == PageItemKind::GroupBox && !item.text.empty())
            out += "<span class=\"caption\" style=\"" + fontStyle(item.font) + "\">" + escapeHtml(item.text) +
                   "</span>";
        out += "</div>\n";
        break;
    }
    case PageItemKind::Check:
    case PageItemKind::Radio: {
        // The marks are character references already, so they go out as they are; escaping them
        // would show their code instead of the sign.
        const char* mark = item.kind == PageItemKind::Check ? (item.on ? "&#9746;" : "&#9744;")
                                                            : (item.on ? "&#9673;" : "&#9675;");
        out += "<div style=\"" + place(item.box) + fontStyle(item.font) + "\">" + mark + " " +
               escapeHtml(item.text) + "</div>\n";
        break;
    }
    }
}

// The target is not used when the link is inactive, so navigation may pass 0 or count + 1 at
// either end.
std::string link(const HtmlSettings& settings, const std::string& text, int target, bool active) {
    if (!active)
        return "<span>" + escapeHtml(text) + "</span>";
    return "<a href=\"" + htmlPageName(settings, target) + "\">" + escapeHtml(text) + "</a>";
}

// `bar` names the bar's page list, so each bar's button reads its own list.
std::string navigation(const HtmlSettings& settings, int number, int count, const std::string& bar) {
    // On page 1 of 3 the first two entries are plain text, and the other two lead to pages 2 and
    // 3.
    std::string out = "<div class=\"navigation\">\n";
    out += link(settings, settings.first, 1, number != 1) + "\n";
    out += link(settings, settings.prior, number - 1, number > 1) + "\n";
    out += link(settings, settings.next, number + 1, number < count) + "\n";
    out += link(settings, settings.last, count, number != count) + "\n";
    out += "<label>" + escapeHtml(settings.selectPage) + " <select id=\"" + bar + "\">";
    // Each option's value is the page's file name, which the button's script can use as the
    // address to load.
    for (int n = 1; n <= count; ++n)
        out += "<option value=\"" + htmlPageName(settings, n) + "\"" + (n == number ? " selected" : "") +
               ">" + std::to_string(n) + "</option>";
    out += "</select></label>\n";
    out += "<button type=\"button\" onclick=\"location.href=document.getElementById('" + bar + "').value\">" +
           escapeHtml(settings.loadPage) + "</button>\n</div>\n";
    return out;
}

} // namespace

// A pagePrefix of "list" makes page 3 "list3.html".
std::string htmlPageName(const HtmlSettings& settings, int number) {
    return settings.pagePrefix + std::to_string(number) + ".html";
}

std::vector<std::string> htmlPages(const PageSource& pages, const HtmlSettings& settings) {
    // A source without pages still gives one document, an empty page 1 of 1.
    const int count = std::max(pages.pageCount(), 1);
    std::vector<std::string> documents;
    for (int i = 0; i < count; ++i) {
        // A page the source does not give is written as an empty one, so the numbers the other
        // pages link to stay without gaps.
        const Page page = pages.page(i + 1).value_or(Page{});
        // The page is itself positioned, so its items' left and top count from its corner.
        // white-space:pre keeps runs of blanks and stops long texts from wrapping.
        std::string out = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                          escapeHtml(settings.title) +
                          "</title>\n<style>\n"
                          ".page{position:relative;border:1px solid #999;margin:8px 0;background:#fff}\n"
                          ".page div{position:absolute;white-space:pre;line-height:1.2}\n"
                          ".caption{position:relative;top:-0.6em;left:0.08in;background:#fff}\n"
                          "</style>\n</head>\n<body>\n";
        out += navigation(settings, i + 1, count, "pageTop");
        out += "<div class=\"page\" style=\"position:relative;width:" + inches(page.size.width) +
               ";height:" + inches(page.size.height) + "\">\n";
        // Elements placed this way cover earlier ones where they overlap, so the order of bands
        // and items decides what lies on top, such as a text over a shaded box.
        for (const PrintedBand& band : page.bands)
            for (const PageItem& item : band.items)
                appendItem(out, item);
        out += "</div>\n" + navigation(settings, i + 1, count, "pageBottom") + "</body>\n</html>\n";
        documents.push_back(std::move(out));
    }
    return documents;
}

// The refresh after 0 seconds opens the first page at once; the link serves browsers that do not
// follow it.
std::string htmlEntryPage(const HtmlSettings& settings, const std::string& firstPage) {
    const std::string target = escapeHtml(firstPage);
    return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + escapeHtml(settings.title) +
           "</title>\n<meta http-equiv=\"refresh\" content=\"0; url=" + target +
           "\">\n</head>\n<body>\n<a href=\"" + target + "\">" + escapeHtml(settings.first) +
           "</a>\n</body>\n</html>\n";
}

} // namespace fw
