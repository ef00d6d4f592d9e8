// Places the controls a window declares without a place of their own, as a careful desktop form would:
//
//  - a prompt and the control after it share a row: prompts in one column, their controls beside them;
//  - other fields line up with the prompted ones; texts of their own start at the left;
//  - a control declared beside the one before it stands right of it on its row (a unit after its field);
//  - buttons that follow one another stand in one row; the window's own buttons (not inside a group,
//    option or tab) make the button row at the bottom, to the right; a button right after a field (a
//    lookup, a calendar) stands beside that field;
//  - lists, multi-line texts, sheets and regions take the whole width;
//  - a group or option holds its controls inside its frame; a sheet's tabs hold theirs on its page,
//    and a sheet whose tabs hold nothing is a row of tabs above the window's other controls;
//  - what would stand taller than the screen (or a sheet's page taller than 40 lines) flows into columns, as
//    many as fit the screen's width;
//  - on a screen narrower than the window would be, lists, fields and texts narrow to it (a text wraps onto
//    more lines) and the button row wraps onto more rows.
//
// Controls with a place (any of x, y, width, height set), hidden ones, menus and toolbars are left out.
#pragma once

#include "platform/runtime/DialogUnits.h"
#include "platform/runtime/WindowState.h"

#include <QRect>
#include <QSize>

#include <functional>
#include <map>

namespace qtview {

// What a control's widget would like to be (its size hint), by control number.
using SizeHint = std::function<QSize(int number)>;
// The height a text needs when it wraps within `width` pixels, by control number.
using WrappedHeight = std::function<int(int number, int width)>;

// Pixel rectangles on the client area, by control number, laid out for a client area of at most `room`
// (the screen's room; 0 in either direction: no limit).
std::map<int, QRect> autoLayout(const rt::WindowState& window, const SizeHint& hint, const WrappedHeight& wrapped,
                                const rt::FontMetrics& metrics, QSize room = {});

// The laid-out places in a client area grown past `laidOutFor`: the tallest list, multi-line text, sheet or
// region grows with it and what stands below it moves down; controls as wide as the layout grow across, and
// those kept to its right edge (the button row) move with it. A client area no larger keeps the places.
std::map<int, QRect> followGrownClient(const std::map<int, QRect>& laidOut, const rt::WindowState& window,
                                       QSize laidOutFor, QSize now);

bool isUnplaced(const rt::Control& control);

} // namespace qtview
