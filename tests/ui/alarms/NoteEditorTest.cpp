// The rich-text note editor, headless: what its toolbar does to the selected text and what OK stores.
#include "tests/ui/alarms/AlarmWindowsFixture.h"

#include "data/ZozodRTF.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/runtime/Clipboard.h"
#include "ui/alarms/ModifyRTF.h"

#include <functional>

namespace {

using namespace richtext;

// Types into the editor's memo, works its toolbar and compares the outcome as parsed documents
// instead of raw RTF, so differences in how the RTF is spelled do not matter. shown parses what
// the editor holds at the moment, and storedNotes parses what has been saved for an alarm. The
// formatting tools share one table, whose entries pair an action with a condition on the resulting
// document. The remaining tests follow sequences where earlier steps matter, such as undo,
// repeated finding and saving to a file.
constexpr const char* kMemo = "?ALR:MEMOSTR";

class NoteEditorTest : public AlarmWindowsTest {
protected:
    rt::DriverWindow openEditor(std::int32_t alarm) {
        return driver.launch([alarm] { ModifyRTF(alarm); });
    }

    // Returns one text per record of the alarm, so a second record saved by mistake would show up
    // as a second entry. plainText ends a paragraph with a line break, which is why "changed" is
    // expected back as "changed\n".
    std::vector<std::string> storedNotes(std::int32_t alarm) {
        std::vector<std::string> notes;
        auto& file = Access<ZozodRTF>();
        EXPECT_EQ(file.setOrder(ZozodRTF::KEYZozodNo), store::Status::Ok);
        while (file.next() == store::Status::Ok)
            if (file.record().ZozodNo == alarm)
                notes.push_back(plainText(readRtf(file.record().MemoStr.str())));
        return notes;
    }

    static Document shown(const rt::DriverWindow& editor) { return readRtf(editor.value(kMemo)); }
};

TEST_F(NoteEditorTest, OkTwiceForOneAlarmKeepsOneNoteAndClosePutsNothingAway) {
    const auto alarm = addAlarm();
    auto first = openEditor(alarm);
    EXPECT_EQ(first.caption(), "Rich Text For Pop Up Note");
    EXPECT_EQ(first.value(kMemo), "");
    EXPECT_EQ(first.value("?RTFTOOLFONTNAME"), "DejaVu Sans") << "the face a new note is typed in";
    EXPECT_EQ(first.value("?RTFTOOLFONTSIZE"), "24") << "12 points";
    // The literal is broken before the "e" because a hex escape takes in every hex digit that
    // follows; written together, the "e" would become part of \x9F.
    first.type(kMemo, "Gr\xC3\xBC\xC3\x9F"
                      "e \xE2\x82\xAC \xE6\xBC\xA2\xE5\xAD\x97");
    first.press("?OK");
    ASSERT_TRUE(first.waitClosed());
    EXPECT_EQ(storedNotes(alarm), std::vector<std::string>{"Gr\xC3\xBC\xC3\x9F"
                                                           "e \xE2\x82\xAC \xE6\xBC\xA2\xE5\xAD\x97\n"});

    auto second = openEditor(alarm);
    EXPECT_EQ(plainText(shown(second)), "Gr\xC3\xBC\xC3\x9F"
                                        "e \xE2\x82\xAC \xE6\xBC\xA2\xE5\xAD\x97\n");
    // Typing replaces the loaded note instead of adding to it, as the stored text afterwards is
    // just "changed".
    second.type(kMemo, "changed");
    second.press("?OK");
    ASSERT_TRUE(second.waitClosed());
    EXPECT_EQ(storedNotes(alarm), std::vector<std::string>{"changed\n"});

    auto third = openEditor(alarm);
    third.type(kMemo, "not kept");
    third.press("?CLOSE");
    ASSERT_TRUE(third.waitClosed());
    EXPECT_EQ(storedNotes(alarm), std::vector<std::string>{"changed\n"});
}

TEST_F(NoteEditorTest, ANoteTooLongForTheFileIsRefusedWholeAndTheEditorStaysOpen) {
    const auto alarm = addAlarm();
    auto editor = openEditor(alarm);
    editor.type(kMemo, std::string(7990, 'x') + "\xE2\x82\xAC\xE2\x82\xAC"); // escapes make the RTF longer
    editor.press("?OK");
    auto refusal = driver.nextDialog();
    ASSERT_TRUE(refusal.message());
    EXPECT_NE(refusal.message()->text.find("too long"), std::string::npos) << refusal.message()->text;
    refusal.answer(rt::Button::Ok);
    EXPECT_TRUE(editor.isOpen());
    // The refusal must not leave a shortened note behind, nor an empty record.
    EXPECT_EQ(storedNotes(alarm), std::vector<std::string>{});
    // Sizes are counted in UTF-8 bytes: 7990 letters, two euro signs of three bytes each, and the
    // line break that plainText adds.
    EXPECT_EQ(plainText(shown(editor)).size(), 7990u + 6 + 1);
}

struct ToolCase {
    const char* name;
    // The driver is passed along with the editor because the tab stop and indent tools ask for
    // text, whose answer must be queued first.
    std::function<void(rt::DriverWindow&, rt::TestDriver&)> use;
    std::function<bool(const Document&)> holds; // of the document after "Hello world" with "world" selected
};

class NoteToolbar : public NoteEditorTest, public testing::WithParamInterface<ToolCase> {};

// Finds the first run whose whole text is equal to the one given. A run that was split or joined
// differently gives null, so a hit also shows where the formatting starts and stops. The pointer
// leads into the document and is valid no longer than it.
const Run* runOf(const Document& document, const std::string& text) {
    for (const Paragraph& paragraph : document.paragraphs)
        for (const Run& run : paragraph.runs)
            if (run.text == text)
                return &run;
    return nullptr;
}

// "world" alone carries the format and "Hello " does not.
std::function<bool(const Document&)> worldOnly(std::function<bool(const CharFormat&)> has) {
    // The condition is copied into the returned function, which is called long after worldOnly has
    // ended.
    return [has](const Document& document) {
        const Run* hello = runOf(document, "Hello ");
        const Run* world = runOf(document, "world");
        // Both runs are checked for null before their formats are read. If the format had spread
        // to the whole text there would be no separate "Hello " run, or it would have the format
        // too, and either fails.
        return hello && world && has(world->format) && !has(hello->format);
    };
}

// Alignment, bullets, tabs and indents belong to the paragraph and not to the selected word, so
// this looks at the paragraph's format and insists that the tool has not split it.
std::function<bool(const Document&)> paragraph(std::function<bool(const ParagraphFormat&)> has) {
    return [has](const Document& document) {
        return document.paragraphs.size() == 1 && has(document.paragraphs[0].format);
    };
}

TEST_P(NoteToolbar, FormatsTheSelection) {
    auto editor = openEditor(addAlarm());
    editor.type(kMemo, "Hello world");
    // "Hello " takes up positions 0 to 5, so 6 to 11 is "world", with the end position not
    // included.
    editor.selectText(kMemo, 6, 11);
    GetParam().use(editor, driver);
    const Document document = shown(editor);
    // A formatting tool must leave the text alone; this would catch one that dropped or doubled
    // characters.
    EXPECT_EQ(plainText(document), "Hello world\n");
    EXPECT_TRUE(GetParam().holds(document)) << editor.value(kMemo);
}

// Colours hold red in the lowest byte and blue in the highest: Red is 0x0000FF and Yellow, red
// with green, is 0x00FFFF. Font sizes are chosen in points and kept in half points, so 18 becomes
// 36. Charset 161 is the Greek one.
INSTANTIATE_TEST_SUITE_P(
    Tools, NoteToolbar,
    testing::Values(
        ToolCase{"Bold", [](auto& e, auto&) { e.check("?RTFTOOLBOLD", true); },
                 worldOnly([](const CharFormat& f) { return f.bold; })},
        ToolCase{"Italic", [](auto& e, auto&) { e.check("?RTFTOOLITALIC", true); },
                 worldOnly([](const CharFormat& f) { return f.italic; })},
        ToolCase{"Underline", [](auto& e, auto&) { e.check("?RTFTOOLUNDERLINE", true); },
                 worldOnly([](const CharFormat& f) { return f.underline; })},
        ToolCase{"TextColour", [](auto& e, auto&) { e.choose("?RTFTOOLFONTCOLOR", "Red"); },
                 worldOnly([](const CharFormat& f) { return f.colour == 0x0000FF; })},
        ToolCase{"BackgroundColour", [](auto& e, auto&) { e.choose("?RTFTOOLFONTBKCOLOR", "Yellow"); },
                 worldOnly([](const CharFormat& f) { return f.background == 0x00FFFF; })},
        ToolCase{"FontName", [](auto& e, auto&) { e.choose("?RTFTOOLFONTNAME", "DejaVu Serif"); },
                 worldOnly([](const CharFormat& f) { return f.face == "DejaVu Serif"; })},
        ToolCase{"FontSize", [](auto& e, auto&) { e.choose("?RTFTOOLFONTSIZE", "18"); },
                 worldOnly([](const CharFormat& f) { return f.halfPoints == 36; })},
        ToolCase{"Script", [](auto& e, auto&) { e.choose("?RTFTOOLFONTSCRIPT", "Greek"); },
                 worldOnly([](const CharFormat& f) { return f.charset == 161; })},
        ToolCase{"Centre", [](auto& e, auto&) { e.chooseRadio("?RTFTOOLALIGNMENTCENTER"); },
                 paragraph([](const ParagraphFormat& f) { return f.align == Align::Centre; })},
        ToolCase{"Justify", [](auto& e, auto&) { e.chooseRadio("?RTFTOOLALIGNMENTJUST"); },
                 paragraph([](const ParagraphFormat& f) { return f.align == Align::Justify; })},
        ToolCase{"Bullets", [](auto& e, auto&) { e.check("?RTFTOOLBULLETS", true); },
                 paragraph([](const ParagraphFormat& f) { return f.bullet == Bullet::Disc; })},
        ToolCase{"NumberedBullets", [](auto& e, auto&) { e.choose("?RTFTOOLBULLETSTYLE", "I, II, III"); },
                 paragraph([](const ParagraphFormat& f) { return f.bullet == Bullet::UpperRoman; })},
        ToolCase{"TabStops",
                 [](auto& e, auto& d) {
                     // Positions are typed in centimetres, separated by a space, with a comma
                     // accepted as the decimal sign. At 1440 / 2.54 = 566.93 twips per centimetre,
                     // 1 gives 567 and 2,5 gives 1417.
                     d.answerNext(rt::TextAnswer{"1 2,5"});
                     e.press("?RTFTOOLTABS");
                 },
                 paragraph([](const ParagraphFormat& f) {
                     return f.tabStops == std::vector<int>{567, 1417};
                 })},
        ToolCase{"Indents",
                 [](auto& e, auto& d) {
                     // The three numbers are the left, right and first-line indents in
                     // centimetres: 2 gives 1134 twips, 1 gives 567 and -0.5 gives -283. The
                     // negative one makes the first line hang out to the left.
                     d.answerNext(rt::TextAnswer{"2 1 -0.5"});
                     e.press("?RTFTOOLPARA");
                 },
                 paragraph([](const ParagraphFormat& f) {
                     return f.leftIndent == 1134 && f.rightIndent == 567 && f.firstIndent == -283;
                 })}),
    [](const testing::TestParamInfo<ToolCase>& info) { return info.param.name; });

TEST_F(NoteEditorTest, BoldOffTakesTheFormatAwayAgainAndTheToolbarFollowsTheSelection) {
    auto editor = openEditor(addAlarm());
    editor.type(kMemo, "Hello world");
    editor.selectText(kMemo, 0, 5);
    editor.check("?RTFTOOLBOLD", true);
    // Positions 7 to 9 lie inside "world", which is not bold, and 1 to 3 inside the bold "Hello",
    // so the box has to change with the selection although nobody clicks it.
    editor.selectText(kMemo, 7, 9);
    EXPECT_FALSE(editor.checked("?RTFTOOLBOLD"));
    editor.selectText(kMemo, 1, 3);
    EXPECT_TRUE(editor.checked("?RTFTOOLBOLD"));
    editor.selectText(kMemo, 0, 5);
    editor.check("?RTFTOOLBOLD", false);
    // Compares whole documents, so after bold is taken off the text must again equal one that was
    // never formatted.
    EXPECT_EQ(shown(editor), readRtf("Hello world"));
}

TEST_F(NoteEditorTest, WithoutASelectionTheWordAtTheCursorIsFormatted) {
    auto editor = openEditor(addAlarm());
    editor.type(kMemo, "Hello world");
    // Equal ends mean a bare cursor, here between "wo" and "rld". The whole word takes the colour,
    // and the cursor has to be where it was afterwards.
    editor.selectText(kMemo, 8, 8);
    editor.choose("?RTFTOOLFONTCOLOR", "Blue");
    EXPECT_TRUE(worldOnly([](const CharFormat& f) { return f.colour == 0xFF0000; })(shown(editor)))
        << editor.value(kMemo);
    EXPECT_EQ(editor.control(kMemo).rangeLow, 8);
    EXPECT_EQ(editor.control(kMemo).rangeHigh, 8);
}

TEST_F(NoteEditorTest, CutPasteUndoAndRedo) {
    auto editor = openEditor(addAlarm());
    editor.type(kMemo, "Hello world");
    // Six characters, so the space is cut along with "Hello".
    editor.selectText(kMemo, 0, 6);
    editor.press("?RTFTOOLCUT");
    EXPECT_EQ(plainText(shown(editor)), "world\n");
    EXPECT_EQ(rt::clipboardText(), "Hello ");
    editor.selectText(kMemo, 5, 5);
    editor.press("?RTFTOOLPASTE");
    EXPECT_EQ(plainText(shown(editor)), "worldHello \n");
    // The first undo takes back the paste and the second the cut, the latest change first.
    editor.press("?RTFTOOLUNDO");
    EXPECT_EQ(plainText(shown(editor)), "world\n");
    editor.press("?RTFTOOLUNDO");
    EXPECT_EQ(plainText(shown(editor)), "Hello world\n");
    editor.press("?RTFTOOLUNDO"); // nothing before the typed text was changed by a tool
    EXPECT_EQ(plainText(shown(editor)), "Hello world\n");
    // Redo brings back one step, the cut, and not the paste as well.
    editor.press("?RTFTOOLREDO");
    EXPECT_EQ(plainText(shown(editor)), "world\n");
    editor.press("?RTFTOOLNEW");
    EXPECT_EQ(shown(editor), Document{});
}

TEST_F(NoteEditorTest, FindSelectsTheNextMatchAndReplaceChangesEveryOne) {
    auto editor = openEditor(addAlarm());
    editor.type(kMemo, "one two one");
    // Capitals find the small "one", so the search ignores case.
    driver.answerNext(rt::TextAnswer{"ONE"});
    editor.press("?RTFTOOLFIND");
    EXPECT_EQ(editor.control(kMemo).rangeLow, 0);
    EXPECT_EQ(editor.control(kMemo).rangeHigh, 3);
    driver.answerNext(rt::TextAnswer{"one"});
    editor.press("?RTFTOOLFIND");
    // The search goes on from the match already selected; "one two " is eight characters long, so
    // the second "one" starts at 8.
    EXPECT_EQ(editor.control(kMemo).rangeLow, 8);

    // Two questions follow one press, so the answers are queued in the order asked: the text to
    // find, then its replacement.
    driver.answerNext(rt::TextAnswer{"one"});
    driver.answerNext(rt::TextAnswer{"three"});
    editor.press("?RTFTOOLFINDANDREPLACE");
    // The first "one" is changed too, although the last search had already moved past it.
    EXPECT_EQ(plainText(shown(editor)), "three two three\n");

    driver.answerNext(rt::TextAnswer{"four"});
    editor.press("?RTFTOOLFIND");
    auto missing = driver.nextDialog();
    ASSERT_TRUE(missing.message());
    EXPECT_EQ(missing.message()->text, "Cannot find \"four\"");
    missing.answer(rt::Button::Ok);
}

TEST_F(NoteEditorTest, SaveAndOpenGoThroughAnRtfFile) {
    auto editor = openEditor(addAlarm());
    editor.type(kMemo, "Gr\xC3\xBC\xC3\x9F"
                       "e");
    // Makes just "Gr" bold, so the file has to preserve formatting and non-ASCII text together.
    editor.selectText(kMemo, 0, 2);
    editor.check("?RTFTOOLBOLD", true);
    const Document written = shown(editor);
    const std::string file = folder.file("note.rtf").string();
    driver.answerNext(rt::FileAnswer{{file}});
    editor.press("?RTFTOOLSAVE");
    EXPECT_EQ(readRtf(folder.read("note.rtf")), written);

    // Emptied first, so that the comparison below can succeed only through what was read from the
    // file.
    editor.press("?RTFTOOLNEW");
    driver.answerNext(rt::FileAnswer{{file}});
    editor.press("?RTFTOOLOPEN");
    EXPECT_EQ(shown(editor), written);
}

} // namespace
