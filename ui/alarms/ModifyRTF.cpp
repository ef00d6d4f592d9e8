/*
 * Edits one alarm's note as rich text, with a toolbar for formatting, files, clipboard, undo and
 * searching. The RTF in the memo control is the working copy: a command parses it with document(),
 * changes the parsed document and hands it to show(), which records the former state and writes
 * the RTF back. showFormats() then sets the toolbar from the selection. init() loads the record
 * and notes whether it exists, and save() relies on that to choose between changing and inserting.
 */
#include "ui/alarms/ModifyRTF.h"

#include "data/Dictionary.h"
#include "data/ZozodRTF.h"
#include "platform/framework/WindowManager.h"
#include "platform/pages/PageSource.h"
#include "platform/richtext/DocumentEdit.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/runtime/Clipboard.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/View.h"
#include "ui/alarms/NoteHistory.h"
#include "ui/alarms/NotePages.h"
#include "ui/alarms/NoteToolbarChoices.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

namespace {

constexpr const char* kMemo = "?ALR:MEMOSTR";
// Counted in bytes of the finished RTF, so markup uses up the room as well as the words.
constexpr std::size_t kMemoLimit = 8000;
// 16 MiB, checked against the file's size before a buffer of that size is allocated.
constexpr std::uintmax_t kLargestFile = 16 * 1024 * 1024;
// An inch is 1440 twips or 2.54 cm, so a centimetre is about 566.93 twips.
constexpr double kTwipsPerCentimetre = 1440 / 2.54;

const std::vector<rt::FileFilter> kRtfFiles{{"Rich Text Format", "*.rtf"}, {"All Files", "*"}};

// The label doubles as the tip.
rt::ControlSpec tool(const char* useName, const char* tip, int x, int y, int width) {
    return rt::button(useName, tip).tip(tip).at(x, y, width, 14);
}

// These lists share one toolbar row, hence the fixed y and height.
rt::ControlSpec dropList(const char* useName, std::vector<rt::Choice> choices, int x, int width) {
    return rt::dropList(useName, std::move(choices)).at(x, 23, width, 12);
}

// The alignment radios carry the values 1, 3, 2 and 4 from left to right on screen;
// alignmentOfChoice() and alignmentChoice() translate them, so the values must not be renumbered
// to follow the layout. The starting values given here are replaced once init() calls
// showFormats().
const rt::WindowSpec kWindow{
    .procedure = "ModifyRTF",
    .caption = "Rich Text For Pop Up Note",
    .position = {0, 0, 448, 244},
    .flags = {.resizable = true},
    .controls = {
        tool("?RTFTOOLNEW", "New", 4, 4, 30),
        tool("?RTFTOOLOPEN", "Open", 36, 4, 30),
        tool("?RTFTOOLPRINT", "Print", 68, 4, 30),
        tool("?RTFTOOLSAVE", "Save", 100, 4, 30),
        tool("?RTFTOOLTABS", "Tab stops", 296, 40, 44),
        tool("?RTFTOOLPARA", "Paragraph indents", 342, 40, 80),
        rt::option(
            "?RTFTOOLALIGNMENT", "",
            {rt::radio("?RTFTOOLALIGNMENTLEFT", "Left", "1").tip("Left Alignment").at(8, 42, 34, 10),
             rt::radio("?RTFTOOLALIGNMENTCENTER", "Center", "3").tip("Center Alignment").at(44, 42, 40, 10),
             rt::radio("?RTFTOOLALIGNMENTRIGHT", "Right", "2").tip("Right Alignment").at(86, 42, 36, 10),
             rt::radio("?RTFTOOLALIGNMENTJUST", "Justify", "4").tip("Justify Alignment").at(124, 42, 42, 10)})
            .at(4, 38, 166, 16)
            .value("1"),
        rt::check("?RTFTOOLBULLETS", "Bullets").tip("Bullets and numbering").at(176, 42, 44, 10),
        rt::dropList("?RTFTOOLBULLETSTYLE", bulletStyleChoices())
            .at(222, 41, 70, 12)
            .value(bulletChoice(richtext::Bullet::Disc)),
        dropList("?RTFTOOLFONTNAME", fontNameChoices(), 4, 90),
        dropList("?RTFTOOLFONTSIZE", fontSizeChoices(), 96, 30).value("24"),
        tool("?RTFTOOLCUT", "Cut", 136, 4, 30),
        tool("?RTFTOOLCOPY", "Copy", 168, 4, 30),
        tool("?RTFTOOLPASTE", "Paste", 200, 4, 30),
        tool("?RTFTOOLREDO", "Redo", 268, 4, 30),
        tool("?RTFTOOLUNDO", "Undo", 236, 4, 30),
        tool("?RTFTOOLFIND", "Find", 304, 4, 30),
        tool("?RTFTOOLFINDANDREPLACE", "Find and Replace", 336, 4, 86),
        dropList("?RTFTOOLFONTSCRIPT", fontScriptChoices(), 128, 75).value("0"),
        rt::check("?RTFTOOLBOLD", "Bold").tip("Bold").at(331, 24, 30, 10),
        rt::check("?RTFTOOLITALIC", "Italic").tip("Italic").at(363, 24, 31, 10),
        rt::check("?RTFTOOLUNDERLINE", "Underline").tip("Underline").at(396, 24, 48, 10),
        dropList("?RTFTOOLFONTCOLOR", colourChoices(), 205, 60).value("-1").tip("Text colour"),
        dropList("?RTFTOOLFONTBKCOLOR", colourChoices(), 267, 60).value("-1").tip("Background colour"),
        rt::richText(kMemo).at(4, 58, 440, 160),
        rt::button("?OK", "OK").at(348, 224, 45, 14),
        rt::button("?CLOSE", "Close").at(398, 224, 45, 14),
    }};

// Centimetres as typed, separated by blanks; nothing when a part is no number.
std::optional<std::vector<int>> twipsOf(std::string_view text) {
    // Blank input gives an empty list, which is different from nothing: askTabStops() takes it as
    // no tab stops at all. "1,5 3" gives 850 and 1701.
    std::vector<int> twips;
    std::istringstream parts{std::string(text)};
    for (std::string part; parts >> part;) {
        // from_chars reads only a point as the decimal mark, so a typed comma is turned into one
        // first.
        for (char& c : part)
            if (c == ',')
                c = '.';
        double centimetres = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), centimetres);
        // The number must use up the whole part, so "2cm" is refused. Negative values down to -50
        // pass, which a hanging first line needs.
        if (error != std::errc() || end != part.data() + part.size() || std::abs(centimetres) > 50)
            return std::nullopt;
        twips.push_back(static_cast<int>(std::lround(centimetres * kTwipsPerCentimetre)));
    }
    return twips;
}

// The reverse of twipsOf(), for filling the prompts. Two decimals are coarser than a twip, so a
// value can shift slightly on the way back: 1000 twips show as 1.76, which reads as 998.
std::string centimetresOf(const std::vector<int>& twips) {
    std::string text;
    for (const int value : twips) {
        char buffer[32];
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value / kTwipsPerCentimetre,
                                                std::chars_format::fixed, 2);
        text += (text.empty() ? "" : " ") + std::string(buffer, error == std::errc() ? end : buffer);
    }
    return text;
}

// Gives nothing when the size can't be found, is over the limit, or the bytes can't all be read.
// An empty file gives an empty string instead.
std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > kLargestFile)
        return std::nullopt;
    // Binary mode keeps line ends untouched, so the number of bytes read agrees with the size
    // found above.
    std::ifstream in(file, std::ios::binary);
    std::string content(static_cast<std::size_t>(size), '\0');
    // read() also fails when the file ends early, as when it shrank after its size was taken.
    if (!in.read(content.data(), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return content;
}

// Lives for one run of the window. The parsed document is not kept between commands; what lasts is
// the control's text, the history and the two fields that save() needs.
class ModifyRTFWindow final : public fw::WindowManager {
public:
    explicit ModifyRTFWindow(std::int32_t alarmNumber) : alarmNumber_(alarmNumber) {}

private:
    const rt::WindowSpec& spec() const override { return kWindow; }

    void init() override {
        WindowManager::init();
        auto& notes = Access<ZozodRTF>();
        // The record is cleared before the key is set, so the fetch starts with nothing but the
        // alarm's number.
        notes.record() = ZozodRTF{};
        notes.record().ZozodNo = alarmNumber_;
        // Remembered for save(), which must insert when there was no record and change it
        // otherwise.
        stored_ = notes.fetch(ZozodRTF::KEYZozodNo) == store::Status::Ok;
        // A failed fetch leaves the contents of the record open, so it is cleared again and the
        // editor starts with an empty note.
        if (!stored_) {
            notes.record() = ZozodRTF{};
            notes.record().ZozodNo = alarmNumber_;
        }
        // Set directly and not through show(), so undo can't go back past the note as it was
        // loaded.
        window().setValue(kMemo, notes.record().MemoStr.str());
        showFormats();
        window().select(kMemo);
    }

    // A move of the cursor or selection in the note refreshes the toolbar; other events go on to
    // the base class.
    void takeFieldEvent(const rt::Event& event) override {
        if (event.is(rt::event::NewSelection) && event.useName == kMemo)
            showFormats();
        else
            WindowManager::takeFieldEvent(event);
    }

    void takeAccepted(const rt::Event& event) override {
        const std::string& name = event.useName;
        const std::string value = window().value(name);
        // Controls that set a character property are found in the map; the rest are told apart by
        // name below. A new character tool therefore needs an entry in characterActions() and no
        // branch here.
        if (const auto action = characterActions().find(name); action != characterActions().end())
            formatCharacters([&](richtext::CharFormat& format) { action->second(format, value); });
        else if (name == "?RTFTOOLALIGNMENT")
            formatParagraphs([&](richtext::ParagraphFormat& f) { f.align = alignmentOfChoice(value); });
        else if (name == "?RTFTOOLBULLETS" || name == "?RTFTOOLBULLETSTYLE")
            setBullets(name == "?RTFTOOLBULLETSTYLE" || window().checked("?RTFTOOLBULLETS"));
        else if (name == "?RTFTOOLTABS")
            askTabStops();
        else if (name == "?RTFTOOLPARA")
            askIndents();
        else if (name == "?RTFTOOLNEW")
            show(richtext::Document{}, {0, 0});
        else if (name == "?RTFTOOLOPEN")
            openFile();
        else if (name == "?RTFTOOLSAVE")
            saveFile();
        else if (name == "?RTFTOOLPRINT")
            print();
        else if (name == "?RTFTOOLCUT" || name == "?RTFTOOLCOPY")
            copy(name == "?RTFTOOLCUT");
        else if (name == "?RTFTOOLPASTE")
            paste();
        else if (name == "?RTFTOOLUNDO" || name == "?RTFTOOLREDO")
            undo(name == "?RTFTOOLUNDO");
        else if (name == "?RTFTOOLFIND")
            find();
        else if (name == "?RTFTOOLFINDANDREPLACE")
            replace();
        else if (name == "?OK")
            save();
        else if (name == "?CLOSE")
            window().requestClose(rt::CloseReason::Button);
    }

    using CharacterAction = std::function<void(richtext::CharFormat&, const std::string&)>;

    // Maps a control's name to the change its value makes in a character format. The map is built
    // on the first call and shared afterwards, so its functions capture nothing and get format and
    // value as arguments.
    static const std::map<std::string, CharacterAction>& characterActions() {
        static const std::map<std::string, CharacterAction> actions{
            {"?RTFTOOLBOLD", [](richtext::CharFormat& f, const std::string& v) { f.bold = v == "1"; }},
            {"?RTFTOOLITALIC", [](richtext::CharFormat& f, const std::string& v) { f.italic = v == "1"; }},
            {"?RTFTOOLUNDERLINE",
             [](richtext::CharFormat& f, const std::string& v) { f.underline = v == "1"; }},
            {"?RTFTOOLFONTNAME", [](richtext::CharFormat& f, const std::string& v) { f.face = v; }},
            {"?RTFTOOLFONTSIZE",
             [](richtext::CharFormat& f, const std::string& v) { f.halfPoints = number(v, 24); }},
            {"?RTFTOOLFONTSCRIPT",
             [](richtext::CharFormat& f, const std::string& v) { f.charset = number(v, 0); }},
            {"?RTFTOOLFONTCOLOR", [](richtext::CharFormat& f,
                                     const std::string& v) { f.colour = number(v, richtext::kAutoColour); }},
            {"?RTFTOOLFONTBKCOLOR",
             [](richtext::CharFormat& f, const std::string& v) {
                 // A value that is no number falls back to the automatic colour, as it does for
                 // the text colour.
                 f.background = number(v, richtext::kAutoColour);
             }},
        };
        return actions;
    }

    // The whole text must be a number: "24" gives 24, while "", "24pt" or a value too large for an
    // int gives the fallback.
    static int number(std::string_view text, int otherwise) {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size() ? value : otherwise;
    }

    // Parsed afresh on each call, so it reflects what the control holds at that moment, typing
    // included.
    richtext::Document document() const { return richtext::readRtf(window().value(kMemo)); }

    // Puts the two ends in order, so callers can rely on from <= to. Equal ends mean a bare
    // cursor.
    std::pair<int, int> selection() const {
        const rt::Control* memo = window().control(kMemo);
        return memo ? std::pair{std::min(memo->rangeLow, memo->rangeHigh),
                                std::max(memo->rangeLow, memo->rangeHigh)}
                    : std::pair{0, 0};
    }

    // The note shown anew, the state before it kept for undo.
    void show(const richtext::Document& changed, std::pair<int, int> selected) {
        // Must come before showState(), which overwrites the text and selection that are recorded
        // here.
        history_.changed({window().value(kMemo), selection()});
        showState({richtext::writeRtf(changed), selected});
    }

    // Leaves the history alone, which is why undo() can use it. The text goes in before the range,
    // whose positions refer to the new text, and showFormats() follows because it reads both back
    // from the control.
    void showState(const NoteState& state) {
        window().setValue(kMemo, state.rtf);
        window().setRange(kMemo, state.selection.first, state.selection.second);
        showFormats();
        window().select(kMemo);
    }

    // The toolbar tells the format where the selection starts.
    void showFormats() {
        const richtext::Document shown = document();
        const auto [from, to] = selection();
        // With a selection the position asked for lies just past its first character: for 4 to 9
        // it is 5. For a bare cursor it is the cursor itself.
        const richtext::CharFormat chars = richtext::characterFormatAt(shown, from == to ? from : from + 1);
        const richtext::ParagraphFormat paragraph = richtext::paragraphFormatAt(shown, from);
        window().setChecked("?RTFTOOLBOLD", chars.bold);
        window().setChecked("?RTFTOOLITALIC", chars.italic);
        window().setChecked("?RTFTOOLUNDERLINE", chars.underline);
        // A run that names no face is shown under the default one.
        window().setValue("?RTFTOOLFONTNAME", chars.face.empty() ? richtext::kDefaultFace : chars.face);
        window().setValue("?RTFTOOLFONTSIZE", std::to_string(chars.halfPoints));
        window().setValue("?RTFTOOLFONTSCRIPT", std::to_string(chars.charset));
        window().setValue("?RTFTOOLFONTCOLOR", std::to_string(chars.colour));
        window().setValue("?RTFTOOLFONTBKCOLOR", std::to_string(chars.background));
        window().setValue("?RTFTOOLALIGNMENT", alignmentChoice(paragraph.align));
        window().setChecked("?RTFTOOLBULLETS", paragraph.bullet != richtext::Bullet::None);
        // Without a bullet the list keeps its last style, which setBullets() uses when the box is
        // ticked next.
        if (paragraph.bullet != richtext::Bullet::None)
            window().setValue("?RTFTOOLBULLETSTYLE", bulletChoice(paragraph.bullet));
    }

    // Without a selection, the word at the cursor.
    void formatCharacters(const std::function<void(richtext::CharFormat&)>& change) {
        richtext::Document changed = document();
        const auto selected = selection();
        // The word's bounds serve the formatting only. With the cursor at 7 in a word from 5 to 9,
        // 5 to 9 is formatted and the cursor is shown at 7 again.
        const auto [from, to] =
            selected.first == selected.second ? richtext::wordAt(changed, selected.first) : selected;
        richtext::formatCharacters(changed, from, to, change);
        show(changed, selected);
    }

    // Passes a bare cursor on as an empty range; there is no widening to a word as for characters.
    void formatParagraphs(const std::function<void(richtext::ParagraphFormat&)>& change) {
        richtext::Document changed = document();
        const auto [from, to] = selection();
        richtext::formatParagraphs(changed, from, to, change);
        show(changed, {from, to});
    }

    // Choosing a style in the list arrives here with on set even if the box is clear, so picking a
    // style also switches bullets on. Switching off ignores the style.
    void setBullets(bool on) {
        const richtext::Bullet bullet =
            on ? bulletOfChoice(window().value("?RTFTOOLBULLETSTYLE")) : richtext::Bullet::None;
        formatParagraphs([bullet](richtext::ParagraphFormat& f) { f.bullet = bullet; });
    }

    void askTabStops() {
        // The prompt starts with the stops of the paragraph where the selection begins, but the
        // answer replaces those of the whole selected range.
        const richtext::ParagraphFormat current = richtext::paragraphFormatAt(document(), selection().first);
        const auto answer = rt::askText({.caption = "Tab stops",
                                         .prompt = "Tab stops in centimetres, separated by blanks:",
                                         .text = centimetresOf(current.tabStops)});
        // No answer means the dialog was cancelled; an empty answer goes on and clears the stops.
        if (!answer)
            return;
        const auto stops = twipsOf(*answer);
        if (!stops) {
            rt::message("Please give the tab stops as numbers of centimetres", "Tab stops");
            return;
        }
        formatParagraphs([&](richtext::ParagraphFormat& f) { f.tabStops = *stops; });
    }

    void askIndents() {
        const richtext::ParagraphFormat current = richtext::paragraphFormatAt(document(), selection().first);
        const auto answer = rt::askText(
            {.caption = "Paragraph indents",
             .prompt = "Left, right and first-line indents in centimetres:",
             .text = centimetresOf({current.leftIndent, current.rightIndent, current.firstIndent})});
        if (!answer)
            return;
        const auto indents = twipsOf(*answer);
        // The count is checked before the three values are taken by index below.
        if (!indents || indents->size() != 3) {
            rt::message("Please give three numbers of centimetres: left, right and first line",
                        "Paragraph indents");
            return;
        }
        formatParagraphs([&](richtext::ParagraphFormat& f) {
            f.leftIndent = (*indents)[0];
            f.rightIndent = (*indents)[1];
            f.firstIndent = (*indents)[2];
        });
    }

    void openFile() {
        const auto file = rt::openFile({.title = "Open", .filters = kRtfFiles});
        if (!file)
            return;
        const auto content = readWholeFile(*file);
        if (!content) {
            rt::message("Unable to open " + *file, "Open", rt::Icon::Exclamation);
            return;
        }
        // The file is parsed and written anew by show(), so undo brings back the note it replaced.
        // The limit on a note's length is not applied until save().
        show(richtext::readRtf(*content), {0, 0});
    }

    // Writes a copy to disk only; the alarm's record and the undo history stay as they are.
    void saveFile() {
        const auto file = rt::saveFile({.title = "Save", .filters = kRtfFiles, .fileName = "note.rtf"});
        if (!file)
            return;
        std::ofstream out(*file, std::ios::binary | std::ios::trunc);
        out << richtext::writeRtf(document());
        // Closing flushes what is still buffered, so the test after it catches late write errors
        // as well as a failed open.
        out.close();
        if (!out)
            rt::message("Unable to save " + *file, "Save", rt::Icon::Exclamation);
    }

    // Lays out the note as it stands in the editor, stored or not. Cancelling the printer choice
    // prints nothing.
    void print() {
        const auto printer = rt::choosePrinter({.title = "Print"});
        if (printer)
            rt::printPages({.printer = *printer,
                            .title = kWindow.caption,
                            .pages = std::make_shared<pages::PageList>(notePages(document()))});
    }

    void copy(bool cut) {
        const auto [from, to] = selection();
        // Without a selection the clipboard keeps its former content.
        if (from == to)
            return;
        richtext::Document changed = document();
        // Only the text is copied, without its formatting, so paste() has to choose a format
        // itself.
        rt::setClipboardText(richtext::textOf(changed, from, to));
        if (!cut)
            return;
        richtext::removeRange(changed, from, to);
        show(changed, {from, from});
    }

    void paste() {
        const std::string text = rt::clipboardText();
        if (text.empty())
            return;
        richtext::Document changed = document();
        const auto [from, to] = selection();
        // Read before the selected text is removed, since that text may be what carries the
        // format.
        const richtext::CharFormat format = richtext::characterFormatAt(changed, from);
        richtext::removeRange(changed, from, to);
        // insertText() returns the position after the new text, where the cursor is then put.
        const int after = richtext::insertText(changed, from, text, format);
        show(changed, {after, after});
    }

    void undo(bool back) {
        // Goes in as the state shown now and comes back as the one to show; the history keeps the
        // former for the opposite step. With nothing to step to, the screen is left alone.
        NoteState shown{window().value(kMemo), selection()};
        if (back ? history_.undo(shown) : history_.redo(shown))
            showState(shown);
    }

    // An empty answer counts as cancelling, so the searches never get an empty text to look for.
    std::optional<std::string> askFor(const char* caption, const char* prompt) {
        const auto answer = rt::askText({.caption = caption, .prompt = prompt});
        return answer && !answer->empty() ? answer : std::nullopt;
    }

    void find() {
        const auto wanted = askFor("Find", "Find what:");
        if (!wanted)
            return;
        const richtext::Document shown = document();
        // Starting at the end of the selection makes a repeated Find move on to the next match,
        // since a match is left selected. If none follows, the search starts again from the top.
        auto found = richtext::findText(shown, *wanted, selection().second, false);
        if (!found)
            found = richtext::findText(shown, *wanted, 0, false);
        if (!found) {
            rt::message("Cannot find \"" + *wanted + "\"", "Find");
            return;
        }
        // Positions in the control count UTF-16 units, not the string's bytes: an "é" is two bytes
        // in UTF-8 but one unit.
        window().setRange(kMemo, *found, *found + richtext::utf16Length(*wanted));
        window().select(kMemo);
    }

    void replace() {
        const auto wanted = askFor("Find and Replace", "Find what:");
        if (!wanted)
            return;
        // Asked directly and not through askFor(), because an empty replacement is valid and
        // deletes the matches.
        const auto replacement = rt::askText({.caption = "Find and Replace", .prompt = "Replace with:"});
        if (!replacement)
            return;
        richtext::Document changed = document();
        int replaced = 0;
        // Each search resumes after the text just inserted. Replacing "a" by "aa" therefore ends,
        // where a search from the old position would find its own result again and again.
        for (auto found = richtext::findText(changed, *wanted, 0, false); found;
             found = richtext::findText(changed, *wanted, *found, false)) {
            // Taken just past the match's first character and before the removal, so the
            // replacement keeps the look of what it replaces.
            const richtext::CharFormat format = richtext::characterFormatAt(changed, *found + 1);
            richtext::removeRange(changed, *found, *found + richtext::utf16Length(*wanted));
            *found = richtext::insertText(changed, *found, *replacement, format);
            ++replaced;
        }
        if (replaced == 0) {
            rt::message("Cannot find \"" + *wanted + "\"", "Find and Replace");
            return;
        }
        // One call for all replacements, so a single undo takes them all back.
        show(changed, {0, 0});
    }

    // A note too long for the file is refused whole: a cut one would be broken RTF.
    void save() {
        // Measures the RTF that would be stored, not the visible text; exactly 8000 bytes still
        // fit.
        const std::string rtf = richtext::writeRtf(document());
        if (rtf.size() > kMemoLimit) {
            rt::message("The note is too long to be kept: it takes " + std::to_string(rtf.size()) +
                            " bytes and a note may take " + std::to_string(kMemoLimit) +
                            ". Please shorten it or take out some of its formatting.",
                        "Rich Text For Pop Up Note", rt::Icon::Exclamation);
            // The window stays open with the note intact, so the user can shorten it.
            window().select(kMemo);
            return;
        }
        auto& notes = Access<ZozodRTF>();
        // Sets the key along with the text, so an inserted record carries the alarm's number.
        notes.record().ZozodNo = alarmNumber_;
        notes.record().MemoStr = rtf;
        const store::Status status = stored_ ? Relate<ZozodRTF>().change() : notes.insert();
        // On any other status the window stays open and the text is not lost.
        if (status == store::Status::Ok)
            window().requestClose(rt::CloseReason::Button);
    }

    std::int32_t alarmNumber_;
    // Whether init() found a record for this alarm.
    bool stored_ = false;
    // Kept in memory only, so undo ends with the window.
    NoteHistory history_;
};

} // namespace

void ModifyRTF(std::int32_t alarmNumber) {
    ModifyRTFWindow(alarmNumber).run();
}
