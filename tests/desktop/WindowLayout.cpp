/*
 * Asks another process, through a request file and a report file in a shared folder, what windows
 * it shows, and checks the answer for clipped texts, overlaps and misplaced windows. Every
 * question goes through requestLayout: settledLayout repeats it until two answers agree, while
 * revealedControl and pointToClick also have a control brought into view. layoutFindings and
 * besideFinding ask nothing and judge the layouts they are given.
 */
#include "tests/desktop/WindowLayout.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace desktop_test {
namespace {

// Holds for one request; settledLayout makes many and starts the time anew for each.
constexpr std::chrono::milliseconds kReportPatience{10000};
constexpr std::chrono::milliseconds kLookEvery{50};
// Pixels a text may lack before it counts as cut short: a row of the last letter's side bearing.
constexpr int kTextSlack = 1;
// Pixels of a line's height that may be cut: the lowest row of a descender's antialiasing.
constexpr int kLineSlack = 2;

// Empty fields between tabs are kept, but an empty one at the end is dropped: "text", a name, 10,
// 12 and a final tab give four parts, not five. parse therefore treats the last text as optional.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> parts;
    std::stringstream in(line);
    for (std::string part; std::getline(in, part, '\t');) {
        parts.push_back(part);
    }
    return parts;
}

QRect rectOf(const std::string& text) {
    std::istringstream in(text);
    // Numbers the text lacks stay zero: "10 20 300" gives a rectangle 300 wide and 0 high.
    int x = 0, y = 0, width = 0, height = 0;
    in >> x >> y >> width >> height;
    return {x, y, width, height};
}

std::string sizeText(const QRect& rect) {
    return std::to_string(rect.width()) + "x" + std::to_string(rect.height()) + " at (" +
           std::to_string(rect.x()) + "," + std::to_string(rect.y()) + ")";
}

// Reads one tab-separated record a line, where order carries the nesting: a control belongs to the
// last window above it, and a tab, row, text or cell to the last control. After controls A and B,
// a tab line goes to B. Lines of an unknown kind, with too few fields or with no owner yet are
// skipped.
ShownWindows parse(std::istream& in) {
    ShownWindows shown;
    for (std::string line; std::getline(in, line);) {
        const auto parts = fields(line);
        if (parts.size() >= 6 && parts[0] == "window") {
            shown.windows.push_back({.title = parts[1], .frame = rectOf(parts[2]), .inside = rectOf(parts[3]),
                                     .screen = rectOf(parts[4]), .resizable = parts[5] == "1", .controls = {}});
        } else if (parts.size() >= 5 && parts[0] == "control" && !shown.windows.empty()) {
            shown.windows.back().controls.push_back(
                {.name = parts[1], .kind = parts[2], .rect = rectOf(parts[3]), .uncovered = rectOf(parts[4])});
        } else if (parts.size() >= 3 && parts[0] == "tab" && !shown.windows.empty() &&
                   !shown.windows.back().controls.empty()) {
            shown.windows.back().controls.back().tabs.push_back(rectOf(parts[2]));
        } else if (parts.size() >= 3 && parts[0] == "row" && !shown.windows.empty() &&
                   !shown.windows.back().controls.empty()) {
            shown.windows.back().controls.back().rows.push_back(rectOf(parts[2]));
        } else if (parts.size() >= 4 && (parts[0] == "text" || parts[0] == "lines") && !shown.windows.empty() &&
                   !shown.windows.back().controls.empty()) {
            // Both kinds have the same fields, but "text" measures a width and "lines" a height,
            // so they are kept apart and layoutFindings gives each its own slack.
            ShownControl& control = shown.windows.back().controls.back();
            ShownText text{.needed = std::stoi(parts[2]), .room = std::stoi(parts[3]),
                           .text = parts.size() > 4 ? parts[4] : std::string()};
            (parts[0] == "text" ? control.texts : control.lines).push_back(std::move(text));
        } else if (parts.size() >= 5 && parts[0] == "bar" && !shown.windows.empty()) {
            shown.windows.back().bars.push_back({.name = parts[1],
                                                 .needed = std::stoi(parts[2]),
                                                 .room = std::stoi(parts[3]),
                                                 .folds = parts[4] == "1"});
        } else if (parts.size() >= 6 && parts[0] == "cell" && !shown.windows.empty() &&
                   !shown.windows.back().controls.empty()) {
            shown.windows.back().controls.back().cells.push_back(
                {.row = std::stoi(parts[2]),
                 .heading = parts[3],
                 .text = {.needed = std::stoi(parts[4]),
                          .room = std::stoi(parts[5]),
                          .text = parts.size() > 6 ? parts[6] : std::string()}});
        }
    }
    return shown;
}

// Frames, sheets and boxes hold what lies inside them.
bool frames(const ShownControl& control) {
    // Only these kinds may contain another control without counting as overlapped by it.
    return control.kind == "group" || control.kind == "sheet" || control.kind == "area";
}

bool overlap(const ShownControl& a, const ShownControl& b) {
    const QRect common = a.rect & b.rect;
    // A shared edge one pixel wide is no overlap: controls at x 0, 100 wide, and at x 99 share one
    // column and pass, while at x 98 they share two and count. Rectangles that don't meet give an
    // empty one and pass too.
    if (common.width() < 2 || common.height() < 2) {
        return false;
    }
    // The exemption needs the inner control to lie wholly inside: a button that sticks out of its
    // group still counts.
    return !(frames(a) && a.rect.contains(b.rect)) && !(frames(b) && b.rect.contains(a.rect));
}

} // namespace

// Gives the first control of that name, or null. The pointer leads into this layout's own vector,
// so it lasts no longer than the layout and no longer than the vector stays unchanged.
const ShownControl* WindowLayout::control(const std::string& name) const {
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [&name](const ShownControl& control) { return control.name == name; });
    return found == controls.end() ? nullptr : &*found;
}

const WindowLayout* ShownWindows::find(const std::string& title) const {
    const auto found = std::find_if(windows.begin(), windows.end(), [&title](const WindowLayout& window) {
        // A title may carry an addition in brackets: "Main" also finds "Main - [List]", but not
        // "Main List".
        return window.title == title || window.title.starts_with(title + " - [");
    });
    return found == windows.end() ? nullptr : &*found;
}

// Sends one request and waits for its report; nothing when none comes in time. With a name in
// `reveal` a second line asks for that control to be brought into view. The file names are fixed,
// so two requests in one folder must not run at once.
std::optional<ShownWindows> requestLayout(const std::filesystem::path& folder, const std::string& reveal) {
    const auto request = folder / ".layout.request";
    const auto report = folder / ".layout.report";
    // A report left from the last request would otherwise be taken for the answer to this one.
    std::filesystem::remove(report);
    {
        // Written whole before the opener sees it: it looks for the request while this is being written.
        const auto part = folder / ".layout.request.part";
        std::ofstream(part) << "layout\n" << (reveal.empty() ? std::string() : "reveal\t" + reveal + "\n");
        std::filesystem::rename(part, request);
    }
    const auto deadline = std::chrono::steady_clock::now() + kReportPatience;
    // Both are needed: a request that has gone may only have been picked up, with its report still
    // to come.
    while (std::filesystem::exists(request) || !std::filesystem::exists(report)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(kLookEvery);
    }
    std::ifstream in(report);
    return parse(in);
}

namespace {

// Compares the frame and the names and places of the controls in report order; texts, tabs, rows
// and bars are left out, so a change in those alone still counts as settled.
bool sameLayout(const WindowLayout& a, const WindowLayout& b) {
    if (a.frame != b.frame || a.controls.size() != b.controls.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.controls.size(); ++i) {
        if (a.controls[i].name != b.controls[i].name || a.controls[i].rect != b.controls[i].rect) {
            return false;
        }
    }
    return true;
}

} // namespace

// Takes a window as settled when two reports in a row show it alike, and returns the newer.
// Nothing comes back when a request goes unanswered or after 51 requests without such a pair.
std::optional<ShownWindows> settledLayout(const std::filesystem::path& folder, const std::string& title) {
    constexpr int kAttempts = 50;
    std::optional<ShownWindows> last = requestLayout(folder);
    for (int attempt = 0; attempt < kAttempts && last; ++attempt) {
        auto next = requestLayout(folder);
        const WindowLayout* before = last->find(title);
        const WindowLayout* now = next ? next->find(title) : nullptr;
        // A window missing from either report is not yet settled, so a window slow to appear just
        // uses up attempts.
        if (before && now && sameLayout(*before, *now)) {
            return next;
        }
        // `before` and `now` point into the two reports and must not be used after this move. An
        // unanswered request leaves `last` empty, which ends the loop.
        last = std::move(next);
    }
    return std::nullopt;
}

// Replaces the reported frame with the one the desktop gives; when there is none, the window is
// left as it was.
bool takeFrameFromTheDesktop(WindowLayout& window, const PrivateDesktop& desktop, WindowNumber number) {
    const auto frame = desktop.waitForFrame(number);
    if (!frame) {
        return false;
    }
    window.frame = *frame;
    return true;
}

std::optional<ShownControl> revealedControl(const std::filesystem::path& folder, const std::string& title,
                                            const std::string& name) {
    const auto layout = requestLayout(folder, name);
    const WindowLayout* window = layout ? layout->find(title) : nullptr;
    const ShownControl* control = window ? window->control(name) : nullptr;
    // Returns a copy, as the pointer leads into the report, which ends with this function.
    return control ? std::optional<ShownControl>(*control) : std::nullopt;
}

// `state` names a control, alone or with a part counted from 1: "Sheet#2" is the centre of the
// second tab, "List@3" that of the third row. Nothing when the window, control or part is not in
// the report.
std::optional<QPoint> pointToClick(const std::filesystem::path& folder, const std::string& title,
                                   const std::string& state) {
    // Without a mark this is npos, and the substr below then takes the whole of `state` as the
    // name.
    const auto mark = state.find_first_of("#@");
    // A sheet's tab is scrolled into view itself: a sheet larger than the window would not show its tabs.
    const std::string name = state.substr(0, mark);
    const auto layout = requestLayout(folder, mark != std::string::npos && state[mark] == '#' ? state : name);
    const WindowLayout* window = layout ? layout->find(title) : nullptr;
    const ShownControl* control = window ? window->control(name) : nullptr;
    if (!control) {
        return std::nullopt;
    }
    if (mark != std::string::npos) {
        const std::vector<QRect>& parts = state[mark] == '#' ? control->tabs : control->rows;
        const std::size_t number = std::stoul(state.substr(mark + 1));
        // Zero must be turned away as well, since number - 1 would wrap round to a huge index.
        if (number < 1 || number > parts.size()) {
            return std::nullopt;
        }
        return parts[number - 1].center();
    }
    if (control->kind == "radio" || control->kind == "check") {
        return QPoint(control->rect.left() + 6, control->rect.center().y()); // on its indicator
    }
    return control->rect.center();
}

// `usersOwnTexts` holds column headings, not the texts themselves: cells under them may be
// clipped, as their length is up to the user. Each finding pairs what is wrong with its
// measurements, and an empty result means that no check here objected.
std::vector<Finding> layoutFindings(const WindowLayout& window,
                                    const std::vector<std::string>& usersOwnTexts) {
    std::vector<Finding> findings;
    const std::string& title = window.title;
    if (!window.screen.contains(window.frame)) {
        findings.push_back({title + ": not whole on the screen",
                            "frame " + sizeText(window.frame) + ", screen " + sizeText(window.screen)});
    }
    for (const ShownBar& bar : window.bars) {
        // Folding counts only when the window has the width: items needing 400 px may fold in a
        // window 380 wide inside, but not in one of 420.
        if (bar.folds && window.inside.width() >= bar.needed) {
            findings.push_back({title + ": the " + bar.name + " folds items behind \"»\"",
                                "its items need " + std::to_string(bar.needed) + " px, it has " +
                                    std::to_string(bar.room) + " in a window " +
                                    std::to_string(window.inside.width()) + " px wide"});
        }
    }
    for (std::size_t i = 0; i < window.controls.size(); ++i) {
        const ShownControl& control = window.controls[i];
        if (control.uncovered != control.rect) {
            findings.push_back({title + ": " + control.name + " cut off",
                                sizeText(control.rect) + ", shown " + sizeText(control.uncovered)});
        }
        // Starting after i compares each pair once and no control with itself.
        for (std::size_t j = i + 1; j < window.controls.size(); ++j) {
            const ShownControl& other = window.controls[j];
            if (overlap(control, other)) {
                // Ordering the names gives a pair the same wording whichever of the two the report
                // lists first.
                const auto& [first, second] = std::minmax(control.name, other.name);
                findings.push_back({title + ": " + first + " overlaps " + second,
                                    sizeText(control.rect) + " and " + sizeText(other.rect)});
            }
        }
        for (const ShownText& text : control.texts) {
            // With room for 100 px, a text needing 101 passes and one needing 102 is reported.
            if (text.needed > text.room + kTextSlack) {
                findings.push_back({title + ": " + control.name + " clips \"" + text.text + "\"",
                                    "needs " + std::to_string(text.needed) + " px, has " +
                                        std::to_string(text.room)});
            }
        }
        for (const ShownCell& cell : control.cells) {
            const bool usersOwn =
                std::find(usersOwnTexts.begin(), usersOwnTexts.end(), cell.heading) != usersOwnTexts.end();
            if (!usersOwn && cell.text.needed > cell.text.room + kTextSlack) {
                findings.push_back({title + ": " + control.name + " clips \"" + cell.text.text +
                                        "\" under \"" + cell.heading + "\"",
                                    "row " + std::to_string(cell.row) + " needs " +
                                        std::to_string(cell.text.needed) + " px, has " +
                                        std::to_string(cell.text.room)});
            }
        }
        for (const ShownText& text : control.lines) {
            // Here `needed` and `room` are heights: with room for 14 px, lines needing 16 pass and
            // those needing 17 are reported.
            if (text.needed > text.room + kLineSlack) {
                findings.push_back({title + ": " + control.name + " cuts the lines of \"" + text.text + "\"",
                                    "needs " + std::to_string(text.needed) + " px high, has " +
                                        std::to_string(text.room)});
            }
        }
    }
    return findings;
}

// Nothing means the window opened near enough. The control and the frame must be measured from the
// same origin, or the comparison means nothing.
std::optional<Finding> besideFinding(const WindowLayout& opened, const ShownControl& from,
                                     const std::string& ownerTitle) {
    // Beside: within a few rows of the button, or pushed as close to it as the screen allows.
    constexpr int kNear = 48;
    // A button from x 100 to 179 reaches to 227 once grown, so a window level with it that starts
    // at 227 is still beside it and one at 228 is not.
    const QRect near = from.rect.adjusted(-kNear, -kNear, kNear, kNear);
    if (near.intersects(opened.frame)) {
        return std::nullopt;
    }
    return Finding{ownerTitle + ": " + opened.title + " opens away from " + from.name,
                   "at " + sizeText(opened.frame) + ", the button " + sizeText(from.rect)};
}

} // namespace desktop_test
