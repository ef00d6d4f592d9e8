// Names of keys and mouse buttons, as windows list them among their alert keys and as alert-key events
// carry them: the View names what the user pressed with these, the windows listen for them.
//
// A key's name is its modifiers ("Ctrl+", "Alt+", "Shift+", in that order) and the key: a letter or digit
// ("Ctrl+H"), "F1" to "F24", one of the names below, or the character itself. A click on a list's column
// heading comes as `HeadingClick` (with Ctrl held, `CtrlHeadingClick`). A left click on one of a list's
// cells comes as `CellClick`, after the row it chose: the event's row is the row (from 1), its payload the
// column (int, from 1), so a list can act on a click in one column (a tag column) and not the others. A
// column the user has resized comes as `ColumnSized`, with a `ColumnWidth` as the event's payload. A list
// that shows a page of a longer list and listens for them hears `RowsFit` with the number of whole rows its
// height shows (int payload), when that is first known and whenever it changes, and `ScrollTo` with the row
// (int payload, from 0 in the whole list) its scroll bar was moved to show first.
#pragma once

#include <string>
#include <string_view>

namespace rt::key {

inline constexpr const char* Esc = "Esc";
inline constexpr const char* Enter = "Enter"; // either Enter key
inline constexpr const char* Tab = "Tab";
inline constexpr const char* Backspace = "Backspace";
inline constexpr const char* Ins = "Ins";
inline constexpr const char* Del = "Del";
inline constexpr const char* Home = "Home";
inline constexpr const char* End = "End";
inline constexpr const char* PgUp = "PgUp";
inline constexpr const char* PgDown = "PgDown";
inline constexpr const char* Up = "Up";
inline constexpr const char* Down = "Down";
inline constexpr const char* Left = "Left";
inline constexpr const char* Right = "Right";
inline constexpr const char* Space = "Space";
// Ctrl or Shift pressed and let go of with no other key: what a list that marks rows listens for.
inline constexpr const char* CtrlAlone = "Ctrl";
inline constexpr const char* ShiftAlone = "Shift";

inline constexpr const char* MouseLeft = "MouseLeft";
inline constexpr const char* MouseRight = "MouseRight";
inline constexpr const char* MouseCenter = "MouseCenter";

inline constexpr const char* HeadingClick = "HeadingClick";
inline constexpr const char* CtrlHeadingClick = "Ctrl+HeadingClick";
inline constexpr const char* CellClick = "CellClick";
inline constexpr const char* ColumnSized = "ColumnSized";
inline constexpr const char* RowsFit = "RowsFit";
inline constexpr const char* ScrollTo = "ScrollTo";

struct ColumnWidth {
    int column = 0; // from 1
    int width = 0;  // dialog units
};

struct Modifiers {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

inline std::string withModifiers(Modifiers held, std::string_view key) {
    std::string name;
    if (held.ctrl)
        name += "Ctrl+";
    if (held.alt)
        name += "Alt+";
    if (held.shift)
        name += "Shift+";
    return name += key;
}

} // namespace rt::key
