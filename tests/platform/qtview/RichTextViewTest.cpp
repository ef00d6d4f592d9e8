// Rich text goes between the note's RTF and Qt's text document without losing its formatting.
#include "platform/qtview/RichTextDocument.h"
#include "platform/richtext/RtfReader.h"
#include "tests/platform/qtview/EveryControlWindow.h"
#include "tests/platform/qtview/QtViewFixture.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

namespace qtview_test {
namespace {

using namespace richtext;

// Seven paragraphs that between them carry character formats, alignments, indents, tab stops, no
// text at all, and three kinds of bullet. The two equal disc items are followed by a roman and a
// decimal one, so list items that are lost, merged or given a neighbour's bullet make the
// comparison fail.
Document formatted() {
    CharFormat bold;
    bold.bold = true;
    CharFormat coloured;
    coloured.colour = 0x0000FF;
    coloured.background = 0x00FF00;
    // Sizes are in half points: 36 is 18 points.
    coloured.halfPoints = 36;
    coloured.face = "DejaVu Serif";
    coloured.charset = 161;
    CharFormat styled;
    styled.italic = true;
    styled.underline = true;
    styled.script = Script::Super;
    // The literals are split after \x9F because a hex escape takes every hex digit that follows
    // and would swallow the e. The bytes E2 80 A8 are U+2028, a line break inside a run: it has to
    // come back as part of the same paragraph.
    return Document{{
        Paragraph{{.align = Align::Centre, .leftIndent = 720, .rightIndent = 300, .firstIndent = -360},
                  {Run{"Gr\xC3\xBC\xC3\x9F"
                       "e ",
                       bold},
                   Run{"\xE6\xBC\xA2\xE5\xAD\x97", coloured}, Run{"2\xE2\x80\xA8line", styled}}},
        Paragraph{{.align = Align::Right, .tabStops = {1440, 2880}}, {Run{"a\tb", {}}}},
        Paragraph{{.align = Align::Justify}, {}},
        Paragraph{{.bullet = Bullet::Disc}, {Run{"dot", {}}}},
        Paragraph{{.bullet = Bullet::Disc}, {Run{"dot", {}}}},
        Paragraph{{.bullet = Bullet::UpperRoman}, {Run{"IV", {}}}},
        Paragraph{{.bullet = Bullet::Decimal}, {Run{"one", {}}}},
    }};
}

TEST(RichTextDocument, FormattingSurvivesQtsTextDocument) {
    for (const Document& document :
         {formatted(), Document{}, Document{{Paragraph{{}, {richtext::Run{"x", {}}}}}}}) {
        QTextDocument text;
        qtview::fillTextDocument(text, document);
        EXPECT_EQ(qtview::documentOf(text), document) << plainText(document);
    }
}

TEST(RichTextDocument, TextThatNamesNoFontShowsInTheDefaultFaceAndSize) {
    for (const Document& document : {Document{}, Document{{Paragraph{{}, {richtext::Run{"x", {}}}}}}}) {
        QTextDocument text;
        // A different default font is set first, so the checks pass only if filling the document
        // sets the face and size itself.
        text.setDefaultFont(QFont("DejaVu Serif", 7));
        qtview::fillTextDocument(text, document);
        // Text inserted through a cursor takes the format in force there. Reading it back as
        // CharFormat{} shows that the default font is not mistaken for a format of the text's own.
        QTextCursor(&text).insertText("typed");
        EXPECT_EQ(text.defaultFont().family(), richtext::kDefaultFace);
        EXPECT_EQ(text.defaultFont().pointSizeF(), CharFormat{}.halfPoints / 2.0);
        EXPECT_EQ(qtview::documentOf(text).paragraphs.at(0).runs.at(0).format, CharFormat{});
    }
}

TEST(RichTextDocument, PositionsCountAsQtCountsThem) {
    QTextDocument text;
    qtview::fillTextDocument(text, formatted());
    // Qt counts UTF-16 units and one separator per paragraph, the last included, which matches the
    // newline that plainText puts after each paragraph. The two CJK characters are six bytes in
    // UTF-8 but count as two.
    EXPECT_EQ(text.characterCount(), richtext::utf16Length(plainText(formatted())));
}

class RichTextViewTest : public QtViewFixture {
protected:
    void SetUp() override {
        start([this] { RunEveryControl(journal); });
        form = window("EveryControl");
        ASSERT_NE(form, nullptr);
        auto* sheet = control<QTabWidget>(form, "?SHEET");
        // Qt counts tabs from zero, so this is the sheet's second page.
        QTest::mouseClick(sheet->tabBar(), Qt::LeftButton, {}, sheet->tabBar()->tabRect(1).center());
        settle();
        // Opening the window and changing the page may have written lines of their own; the tests
        // read only what follows.
        journal.clear();
    }

    Journal journal;
    QWidget* form = nullptr;
};

TEST_F(RichTextViewTest, TypedTextIsSentAsRtfWhenLeft) {
    auto* rich = control<QTextEdit>(form, "?RICH");
    rich->setFocus();
    QTest::keyClicks(rich, "Note ");
    rich->insertPlainText(QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                                            "e \xE2\x82\xAC")); // keys type ASCII only
    // Leaving the control is what sends its text, so the focus has to move to another field before
    // the journal is read.
    control<QLineEdit>(form, "?NAME")->setFocus();
    settle();
    std::string sent;
    // A later line overwrites an earlier one, so the value checked is the last one sent.
    for (const std::string& line : journal.lines())
        if (line.starts_with("accepted ?RICH="))
            sent = line.substr(std::string("accepted ?RICH=").size());
    ASSERT_TRUE(looksLikeRtf(sent)) << sent;
    // The newline at the end was not typed: plainText closes every paragraph with one.
    EXPECT_EQ(plainText(readRtf(sent)), "Note Gr\xC3\xBC\xC3\x9F"
                                        "e \xE2\x82\xAC\n");
}

} // namespace
} // namespace qtview_test
