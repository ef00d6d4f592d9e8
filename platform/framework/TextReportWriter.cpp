/*
 * Draws each page into a grid of character cells and writes the grid as lines of UTF-8 text. A
 * first pass over all pages finds the leftmost column; a second maps the heights on each page to
 * grid lines, draws frames and rules, and gathers the texts. The texts go in last, cut where they
 * would run into each other, and so lie over the frames.
 */
#include "platform/framework/TextReportWriter.h"

#include "platform/core/FixedWidthText.h"
#include "platform/core/OneLineText.h"
#include "platform/core/Utf8.h"
#include "platform/framework/ReportPages.h"
#include "platform/framework/ReportTextEscape.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>

namespace fw {

namespace {

constexpr int kColumnsPerInch = 16;
constexpr int kLinesPerInch = 6;
// Darkest to lightest, as UTF-8: the code page's block characters 219, 178, 177 and 176.
constexpr std::array<const char*, 5> kShades{" ", "\u2591", "\u2592", "\u2593", "\u2588"};

// Positions are in thousandths of an inch, and adding 500 rounds to the nearest column: 1000 gives
// column 16 and 500 gives column 8.
int columnOf(int x) {
    return (x * kColumnsPerInch + 500) / 1000;
}

// Grid lines for the heights on a page: heights closer than half a line to the first height of a run share
// its grid line; each later run keeps its distance, in whole lines, and at least one.
class LineMap {
public:
    explicit LineMap(std::vector<int> heights) {
        std::sort(heights.begin(), heights.end());
        int runStart = INT_MIN;
        int line = -1;
        for (const int y : heights) {
            // The first height has no run before it. Testing for that first also keeps the
            // subtraction from overflowing.
            if (runStart != INT_MIN && (y - runStart) * kLinesPerInch * 2 < 1000)
                continue;
            const int gap = runStart == INT_MIN ? 1 : ((y - runStart) * kLinesPerInch + 500) / 1000;
            line += std::max(gap, 1);
            runStart = y;
            lines_.emplace(y, line);
        }
    }
    int lineOf(int y) const {
        // Only the first height of each run is stored, so the last stored height at or above y on
        // the page gives its line.
        auto it = lines_.upper_bound(y);
        if (it == lines_.begin())
            return 0;
        return std::prev(it)->second;
    }
    int count() const { return lines_.empty() ? 0 : lines_.rbegin()->second + 1; }

private:
    std::map<int, int> lines_;
};

class Grid {
public:
    Grid(int lines, int leftColumn) : cells_(static_cast<std::size_t>(lines)), left_(leftColumn) {}

    // Takes page columns and shifts them by the common left edge. Cells outside the grid's lines
    // or left of that edge are dropped, so callers need not check; to the right a row grows as
    // needed. A later character replaces an earlier one.
    void put(int line, int column, std::string character) {
        column -= left_;
        if (line < 0 || column < 0 || line >= static_cast<int>(cells_.size()))
            return;
        auto& row = cells_[static_cast<std::size_t>(line)];
        if (static_cast<int>(row.size()) <= column)
            row.resize(static_cast<std::size_t>(column) + 1, " ");
        row[static_cast<std::size_t>(column)] = std::move(character);
    }
    void write(int line, int column, std::string_view text) {
        // Each cell takes the bytes of one whole character, so a character of several bytes still
        // fills one column.
        for (std::size_t at = 0; at < text.size(); ++column) {
            const std::size_t start = at;
            core::nextCharacter(text, at);
            put(line, column, std::string(text.substr(start, at - start)));
        }
    }
    void append(std::string& out) const {
        for (const auto& row : cells_) {
            std::string line;
            for (const auto& cell : row)
                line += cell;
            // Blanks at the end of a row are removed, but an empty row still gives a line, which
            // keeps the vertical spacing.
            out += core::trimRight(line);
            out += "\r\n";
        }
    }

private:
    std::vector<std::vector<std::string>> cells_;
    int left_;
};

void drawFrame(Grid& grid, const LineMap& lines, const PageItem& item) {
    const int top = lines.lineOf(item.box.y);
    // The bottom is at least one line below the top and the right side at least one column past
    // the left, so a very small box still has four separate corners.
    const int bottom = std::max(lines.lineOf(item.box.y + item.box.height), top + 1);
    const int left = columnOf(item.box.x);
    const int right = std::max(columnOf(item.box.x + item.box.width), left + 1);
    for (int line = top + 1; line < bottom; ++line) {
        grid.put(line, left, "|");
        grid.put(line, right, "|");
        // The clamp keeps the index within the five shades. Shade 0 is skipped, so an unshaded box
        // leaves what was drawn inside it earlier.
        if (item.kind == PageItemKind::Box && item.shade > 0)
            for (int column = left + 1; column < right; ++column)
                grid.put(line, column, kShades[static_cast<std::size_t>(std::clamp(item.shade, 0, 4))]);
    }
    for (int column = left + 1; column < right; ++column) {
        grid.put(top, column, "-");
        grid.put(bottom, column, "-");
    }
    grid.put(top, left, "/");
    grid.put(top, right, "\\");
    grid.put(bottom, left, "\\");
    grid.put(bottom, right, "/");
    // The title overwrites part of the top edge, starting two columns in, so it must come after
    // the dashes.
    if (item.kind == PageItemKind::GroupBox && !item.text.empty())
        grid.write(top, left + 2, item.text);
}

// A text placed on a line; fields are written after the frames so that one field never writes over another.
struct Field {
    int line = 0;
    int column = 0;
    std::string text;
};

void drawItem(Grid& grid, const LineMap& lines, const PageItem& item, std::vector<Field>& fields) {
    const int line = lines.lineOf(item.box.y);
    const int column = columnOf(item.box.x);
    switch (item.kind) {
    case PageItemKind::Text: {
        const std::string text = core::oneLine(item.text);
        int start = column;
        // With 20 columns and a text of 6 characters the slack is 14: right alignment moves the
        // text by 14 columns, centring by 7.
        if (item.align != ReportAlign::Left && item.box.width > 0) {
            const int slack = columnOf(item.box.width) - static_cast<int>(core::characterCount(text));
            start += item.align == ReportAlign::Right ? slack : slack / 2;
        }
        // A text wider than its box has negative slack and would start left of the box, so it
        // starts at the box's own column instead.
        fields.push_back({line, std::max(start, column), text});
        break;
    }
    case PageItemKind::Line:
        // Only level and upright rules are drawn; a slanted one leaves no mark in the grid.
        if (item.box.height == 0) {
            for (int c = column; c <= columnOf(item.box.x + item.box.width); ++c)
                grid.put(line, c, "-");
        } else if (item.box.width == 0) {
            for (int l = line; l <= lines.lineOf(item.box.y + item.box.height); ++l)
                grid.put(l, column, "|");
        }
        break;
    case PageItemKind::Box:
    case PageItemKind::GroupBox:
        drawFrame(grid, lines, item);
        break;
    case PageItemKind::Check:
        fields.push_back({line, column, std::string(item.on ? "[X] " : "[_] ") + core::oneLine(item.text)});
        break;
    case PageItemKind::Radio:
        fields.push_back({line, column, std::string(item.on ? "(*) " : "(_) ") + core::oneLine(item.text)});
        break;
    }
}

// A field that would run into the next field on its line is cut to leave one blank column before it; one that
// ends just before the next keeps its text.
void writeFields(Grid& grid, std::vector<Field>& fields) {
    // Sorting puts each field right before its neighbour on the line, which the cut below relies
    // on. Fields at the same place keep their drawing order.
    std::stable_sort(fields.begin(), fields.end(), [](const Field& a, const Field& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& field = fields[i];
        std::string_view text = field.text;
        if (i + 1 < fields.size() && fields[i + 1].line == field.line) {
            // With fields at columns 10 and 15 the room is 5: a text of 5 characters stays whole,
            // one of 7 is cut to 4. Two fields at the same column leave no room, so the earlier
            // one is dropped.
            const int room = fields[i + 1].column - field.column;
            if (static_cast<int>(core::characterCount(text)) > room)
                text = core::clipText(text, static_cast<std::size_t>(std::max(room - 1, 0)));
        }
        grid.write(field.line, field.column, text);
    }
}

// Bottom edges are included for boxes and upright rules, so that they get grid lines of their own.
// Other items take part only with their top.
std::vector<int> heightsOf(const Page& page) {
    std::vector<int> heights;
    for (const PrintedBand& band : page.bands)
        for (const PageItem& item : band.items) {
            heights.push_back(item.box.y);
            if (item.kind == PageItemKind::Box || item.kind == PageItemKind::GroupBox ||
                (item.kind == PageItemKind::Line && item.box.height != 0))
                heights.push_back(item.box.y + item.box.height);
        }
    return heights;
}

} // namespace

std::string textDocument(const PageSource& pages) {
    // One left edge for every page, so that columns line up from page to page.
    int leftColumn = INT_MAX;
    forEachPage(pages, [&](const Page& page) {
        for (const PrintedBand& band : page.bands)
            for (const PageItem& item : band.items)
                leftColumn = std::min(leftColumn, columnOf(item.box.x));
    });
    // Happens when no page holds an item.
    if (leftColumn == INT_MAX)
        leftColumn = 0;

    std::string out;
    bool first = true;
    forEachPage(pages, [&](const Page& page) {
        // The form feed stands between pages, not after the last. It also comes first in the
        // output when the first page read has a number above 1.
        if (page.number > 1 || !first)
            out += '\f';
        first = false;
        // Each page gets its own line map, so the spacing of one page does not affect the next. A
        // page with no items has no grid lines and adds none.
        const LineMap lines(heightsOf(page));
        Grid grid(lines.count(), leftColumn);
        std::vector<Field> fields;
        for (const PrintedBand& band : page.bands)
            for (const PageItem& item : band.items)
                drawItem(grid, lines, item, fields);
        // Must wait until all bands are drawn, since a field's neighbour on the line may come from
        // another band.
        writeFields(grid, fields);
        grid.append(out);
    });
    return out;
}

} // namespace fw
