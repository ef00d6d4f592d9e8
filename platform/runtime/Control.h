// Controls: what a window is made of, declared as data and kept as plain values.
//
//   rt::button("?OK", "&OK").tip("Accept data and close the window").asDefault()
//   rt::entry("?ALM:PARAMETERS", "@s255").status("Zozod Program")
//   rt::entry("?TOD:DESCRIPTION", "@s20")
//   rt::group("?OPTIONSGROUP", "Option", {rt::check("?ALM:FGPLAYSOUND", "Play Sound"), ...})
//   rt::list("?BROWSE:1").columns({{.heading = "Action", .width = 53, .headingAlign = rt::Align::Centre}})
//
// A control's number is its place in the window's declaration order (depth first, from 1); its use
// name is written exactly as the window's table gives it ("?ALM:Note", "?G_CALBUTTON:2") and is how code
// and tests address it. Every property is a plain member of `Control`; `ControlProperty` names one of
// them when the View is told what changed.
//
// Values are text, as shown: an entry's text, "1"/"0" for a check (its on and off values), the chosen
// radio's value for an option, the chosen choice's value for a drop list. A list's value is its
// selection (row from 1, 0 = none); a sheet's selection is its tab from 1. Colours are colour numbers
// (red + green * 256 + blue * 65536), -1 meaning the control's own; as a background, -2 means none at all,
// so that what lies behind the control (a picture declared before it) shows through its text.
#pragma once

#include "platform/runtime/DialogUnits.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rt {

enum class ControlKind {
    Button,
    Entry,
    Text,
    Prompt,
    String,
    Check,
    Option,
    Radio,
    List,
    DropList,
    Combo,
    Spin,
    Sheet,
    Tab,
    Group,
    Image,
    Region,
    Box,
    Line,
    Panel,
    Progress,
    MenuBar,
    Menu,
    Item,
    Toolbar,
    RichText,
};

using Colour = std::int32_t;
inline constexpr Colour kOwnColour = -1;
inline constexpr Colour kTransparent = -2; // a background only: the control draws its text and nothing behind

// Bits of Font::style above the weight.
inline constexpr int kFontWeightMask = 0xFFF;
inline constexpr int kFontItalic = 0x1000;
inline constexpr int kFontUnderline = 0x2000;
inline constexpr int kFontStrikeOut = 0x4000;

struct Font {
    std::string face{}; // empty = inherited
    int size = 0;       // points; 0 = inherited
    Colour colour = kOwnColour;
    int style = 0; // weight (100..900, 400 normal, 700 bold) plus the bits above; 0 = inherited
    int charset = 0;
    friend bool operator==(const Font&, const Font&) = default;
};

struct Colours {
    Colour text = kOwnColour;
    Colour background = kOwnColour;
    Colour selectedText = kOwnColour;
    Colour selectedBackground = kOwnColour;
    friend bool operator==(const Colours&, const Colours&) = default;
};

// One entry of a drop list, combo or spin's fixed list: what is shown and the value it gives.
struct Choice {
    std::string text{};
    std::string value{}; // empty = the text
    friend bool operator==(const Choice&, const Choice&) = default;
};

enum class Align { Left, Centre, Right };

// The mark a column heading shows for the list's order.
enum class SortMark { None, Ascending, Descending };

struct Column {
    std::string heading{};
    int width = 0; // dialog units
    Align align = Align::Left;
    int indent = 0;
    Align headingAlign = Align::Left;
    int headingIndent = 0;
    bool resizable = true;
    bool rightBorder = true;
    SortMark sort = SortMark::None; // set on the column the list is sorted by first
    bool hidden = false;            // left out of the list by the user's column format
    // The texts its cells show when they come from a fixed set (the names of the actions): the column starts
    // at least as wide as the widest of them, as it does for its heading.
    std::vector<std::string> fixedTexts{};
    friend bool operator==(const Column&, const Column&) = default;
};

struct Cell {
    std::string text{}; // may hold a line break for a second line
    Colours colours{};
    std::string icon{}; // picture file shown before the text; empty = none
    friend bool operator==(const Cell&, const Cell&) = default;
};

// How an image fills its control: stretched to its size, repeated across it, or at its natural size in
// the middle. A control without a size takes the picture's size.
enum class ImageLayout { Stretched, Tiled, Centred };

// How a control follows a resize of its window from the size it opened at, along one direction: it keeps
// its declared place (Start; squeezed in proportion in a smaller window), its declared distance from the far
// edge (End), both distances by stretching (Stretch), or its place and size in proportion (Scale).
enum class Anchor { Start, End, Stretch, Scale };

struct Anchors {
    Anchor across = Anchor::Start;
    Anchor down = Anchor::Start;
    friend bool operator==(const Anchors&, const Anchors&) = default;
};

struct ListRow {
    std::vector<Cell> cells{};
    friend bool operator==(const ListRow&, const ListRow&) = default;
};

// Where the rows a list holds stand in a longer list it shows a page of: the rows before them and the rows
// in all. A list whose total is 0 holds all its rows and scrolls them itself.
struct ListPage {
    int first = 0;
    int total = 0;
    friend bool operator==(const ListPage&, const ListPage&) = default;
};

struct Control {
    int number = 0; // place in the window's declaration order, from 1; set when the window opens
    int parent = 0; // number of the control it is inside; 0 = the window
    ControlKind kind = ControlKind::Button;
    std::string useName{};
    std::string text{}; // caption, label, heading; "&" marks the access key
    std::string value{};
    std::string picture{}; // display picture of an entry or spin ("@s20", "@D17")
    std::string tip{};     // lines separated by "\n"
    std::string status{};  // shown in the window's first status zone while the control has the focus
    std::string icon{};    // picture file of a button, image, item or toolbar button
    ImageLayout imageLayout = ImageLayout::Stretched;
    bool enabled = true;
    bool hidden = false;
    bool readOnly = false;
    bool multiLine = false;     // text and rich text
    bool password = false;      // entry
    bool tabStop = true;        // false: Tab passes it by, though a click or the program may still focus it
    bool isDefault = false;     // button: Enter pressed where the focused control does not take it presses it
    bool tabHeaders = true;     // sheet: false shows no tab headers, so only the program chooses the tab
    bool besidePrevious = false; // without a place: stands right of the control before it, on its row
    std::string onValue = "1";  // check: value when ticked; radio: the value it gives its option
    std::string offValue = "0"; // check: value when not ticked
    Font font{};
    Colours colours{};
    Rect position{};
    Anchors anchors{};
    std::vector<Choice> choices{};
    std::vector<Column> columns{};
    std::vector<ListRow> rows{};
    int selection = 0; // list row or sheet tab, from 1; 0 = none
    ListPage page{};   // list
    int rangeLow = 0;  // spin and progress; the selection of a rich text, entry or text, from and to (UTF-16 units)
    int rangeHigh = 0;
    int step = 1; // spin: what one press of an arrow or an arrow key adds or takes away
    std::vector<std::string> alertKeys{};
    std::vector<std::string> dragIds{};
    std::vector<std::string> dropIds{};
    friend bool operator==(const Control&, const Control&) = default;
};

inline constexpr std::size_t kMaxDragIds = 16; // per control, drag and drop alike

enum class ControlProperty {
    Text,
    Value,
    Picture,
    Tip,
    Status,
    Icon, // the picture file and, for an image, its layout
    Enabled,
    Hidden,
    ReadOnly,
    TabStop,
    Font,
    Colours,
    Position,
    Choices,
    Columns,
    Rows,
    Page,
    Selection,
    Range,
    AlertKeys,
    DragIds,
    DropIds,
};

// What a drag of one cell of a list carries (Event::dragText): the column's heading, ";" and the cell's
// text, each without its trailing blanks; empty when the row or column (from 1) is not in the list.
std::string cellDragText(const Control& list, int row, int column);

// Copies one property from one control to another (what a View does when told that property changed).
void copyProperty(ControlProperty property, const Control& from, Control& to);

// A control in a window's declaration: the control and the controls inside it.
struct ControlSpec {
    Control control{};
    std::vector<ControlSpec> children{};

    ControlSpec& text(std::string t);
    ControlSpec& value(std::string v);
    ControlSpec& picture(std::string p);
    ControlSpec& tip(std::string t);
    ControlSpec& status(std::string t);
    ControlSpec& icon(std::string file);
    ControlSpec& tiled();   // an image repeated across its control
    ControlSpec& centred(); // an image at its natural size in the middle of its control
    ControlSpec& disabled();
    ControlSpec& hidden();
    ControlSpec& readOnly();
    ControlSpec& multiLine();
    ControlSpec& password();
    ControlSpec& outOfTabOrder();
    ControlSpec& anchored(Anchor across, Anchor down);
    ControlSpec& asDefault(); // the window's default button (see KeyInput.h)
    ControlSpec& withoutTabHeaders(); // a sheet whose pages the window's own buttons switch
    ControlSpec& besidePrevious();    // laid out right of the control before it (a unit after its field)
    ControlSpec& values(std::string on, std::string off); // check: values when ticked and not
    ControlSpec& font(Font f);
    ControlSpec& colours(Colours c);
    ControlSpec& at(int x, int y, int width = 0, int height = 0);
    ControlSpec& choices(std::vector<Choice> c);
    ControlSpec& columns(std::vector<Column> c);
    ControlSpec& range(int low, int high);
    ControlSpec& step(int by); // a spin's step
    ControlSpec& alertKeys(std::vector<std::string> keys);
    ControlSpec& dragIds(std::vector<std::string> ids);
    ControlSpec& dropIds(std::vector<std::string> ids);
    ControlSpec& inside(std::vector<ControlSpec> controls); // the controls inside a group, tab, menu ...
};

ControlSpec control(ControlKind kind, std::string useName, std::string text = {});
ControlSpec button(std::string useName, std::string text);
ControlSpec entry(std::string useName, std::string picture);
ControlSpec text(std::string useName); // a text box; add .multiLine() for a note
ControlSpec prompt(std::string useName, std::string text);
ControlSpec label(std::string useName, std::string text); // a string control: text that is only shown
ControlSpec check(std::string useName, std::string text);
ControlSpec option(std::string useName, std::string text, std::vector<ControlSpec> radios);
ControlSpec radio(std::string useName, std::string text, std::string value);
ControlSpec list(std::string useName);
ControlSpec dropList(std::string useName, std::vector<Choice> choices = {});
ControlSpec combo(std::string useName, std::string picture, std::vector<Choice> choices = {});
ControlSpec spin(std::string useName, std::string picture, int low = 0, int high = 0);
ControlSpec sheet(std::string useName, std::vector<ControlSpec> tabs);
ControlSpec tab(std::string useName, std::string text, std::vector<ControlSpec> controls);
ControlSpec group(std::string useName, std::string text, std::vector<ControlSpec> controls);
ControlSpec image(std::string useName, std::string file = {});
ControlSpec region(std::string useName);
ControlSpec box(std::string useName);
ControlSpec line(std::string useName);
ControlSpec panel(std::string useName);
ControlSpec progress(std::string useName, int low = 0, int high = 100);
ControlSpec richText(std::string useName);
ControlSpec menuBar(std::vector<ControlSpec> menus);
ControlSpec menu(std::string useName, std::string text, std::vector<ControlSpec> items);
ControlSpec item(std::string useName, std::string text);
ControlSpec separator(); // a menu item with the text "-", never chosen
ControlSpec toolbar(std::vector<ControlSpec> buttons);

} // namespace rt
