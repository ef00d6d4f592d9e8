// Dialogs asked by runtime threads: shown over the asking window, answered by the user, and blocking
// nobody but the asking thread.
#include "platform/runtime/Dialogs.h"
#include "platform/core/DayNumber.h"
#include "platform/runtime/Window.h"

#include "tests/platform/qtview/QtViewFixture.h"
#include "tests/support/Journal.h"
#include "tests/support/TempDataFolder.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QComboBox>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QHeaderView>
#include <QWindow>

#include <gmock/gmock.h>

#include <fstream>

namespace qtview_test {

using testing_support::Journal;
namespace {

using ::testing::ElementsAre;

// A window whose "?ASK" button asks a dialog on its thread and shows the answer in "?ANSWER"; "?PING"
// only writes itself down.
void RunAsker(Journal& journal, std::function<std::string()> ask) {
    rt::Window window({.procedure = "Asker",
                       .caption = "Asker",
                       .position = {20, 20, 160, 40},
                       .controls = {rt::button("?ASK", "&Ask").at(4, 4, 40, 14),
                                    rt::button("?PING", "&Ping").at(50, 4, 40, 14),
                                    rt::label("?ANSWER", "").at(4, 24, 150, 10)}});
    while (auto event = window.accept()) {
        if (event->is(rt::event::Accepted, "?ASK")) {
            // The call holds this thread until the dialog is answered. The loop takes no further
            // event in the meantime, so a ping cannot be written down while a dialog is open.
            const std::string answer = ask();
            journal.add("answer " + answer);
            window.setText("?ANSWER", answer);
        } else if (event->is(rt::event::Accepted, "?PING")) {
            journal.add("ping");
        }
    }
}

// Another window on a thread of its own: what is typed into "?NAME" shows in "?ECHO".
void RunEcho() {
    rt::Window window({.procedure = "Echo",
                       .caption = "Echo",
                       .position = {200, 20, 160, 40},
                       .controls = {rt::entry("?NAME", "@s20").at(4, 4, 100, 12),
                                    rt::label("?ECHO", "").at(4, 24, 150, 10)}});
    while (auto event = window.accept()) {
        if (event->is(rt::event::Accepted, "?NAME")) {
            // An event that carries no value empties the echo instead of leaving the last text
            // standing.
            window.setText("?ECHO", event->value.value_or(""));
        }
    }
}

// The tests run on the Qt side while the asking runs on a runtime thread. A test starts an asker,
// presses its button with ask(), fetches the dialog with dialog(), answers it, calls settle() and
// then reads the journal. Nothing here waits for the answer itself, so a test that reads the
// journal before settling could find it still empty.
class DialogsTest : public QtViewFixture {
protected:
    QWidget* startAsker(std::function<std::string()> ask) {
        // The callable is moved into the thread's closure, so it outlives this call. Whatever a
        // test's lambda captures by reference must still exist when the button is pressed, because
        // only then does it run.
        start([this, ask = std::move(ask)] { RunAsker(journal, ask); });
        return window("Asker");
    }

    // The click returns without waiting for the dialog, since the asking happens on the other
    // thread. Callers therefore go on to dialog(), which polls until it shows.
    void ask(QWidget* asker) { QTest::mouseClick(control<QPushButton>(asker, "?ASK"), Qt::LeftButton); }

    // The dialog of that kind and name once it shows.
    template <class Dialog> Dialog* dialog(const char* name) {
        Dialog* found = nullptr;
        // Type, object name and visibility must all match. Visibility matters in tests that ask
        // twice under one name: an answered dialog that is hidden but not yet deleted is not taken
        // for the new one.
        waitUntil([&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* candidate = qobject_cast<Dialog*>(widget);
                if (candidate && candidate->objectName() == name && candidate->isVisible()) {
                    found = candidate;
                    return true;
                }
            }
            return false;
        });
        if (!found) {
            // A fatal assertion cannot be used in a function that returns a value, so the failure
            // is only recorded and null is returned. Callers need their own ASSERT_NE before using
            // the pointer.
            ADD_FAILURE() << "No " << name << " shown";
        }
        return found;
    }

    // Written by the asking thread and compared by the test. The order of its lines shows what
    // that thread did first.
    Journal journal;
};

TEST_F(DialogsTest, MessageBoxShowsItsTextIconButtonsAndDefaultAndAnswersTheButtonPressed) {
    // The default is No but the test presses Yes, so an answer of "Yes" can only come from the
    // button and not from the default.
    QWidget* asker = startAsker([] {
        return rt::buttonName(
            rt::message("Delete it?\r\nIt goes for good.", "Confirm Delete", rt::Icon::Question,
                        rt::Button::Yes | rt::Button::No | rt::Button::Cancel, rt::Button::No));
    });
    ask(asker);
    auto* box = dialog<QMessageBox>("MessageBox");
    ASSERT_NE(box, nullptr);
    // The carriage return and line feed of the asked text arrive as one line feed.
    EXPECT_EQ(box->text(), "Delete it?\nIt goes for good.");
    EXPECT_EQ(box->windowTitle(), "Confirm Delete");
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
    EXPECT_EQ(box->parentWidget(), asker) << "shown over the asking window";
    QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    settle();
    EXPECT_THAT(journal.lines(), ElementsAre("answer Yes"));
    EXPECT_EQ(control<QLabel>(asker, "?ANSWER")->text(), "Yes");
}

TEST_F(DialogsTest, MessageBoxLeavesItsCaptionRoomInTheTitleBar) {
    QWidget* asker = startAsker([] { return rt::buttonName(rt::message("Imported 5 records", "** Finished **")); });
    ask(asker);
    auto* box = dialog<QMessageBox>("MessageBox");
    ASSERT_NE(box, nullptr);
    // The caption is measured in the bold application font. The factor 5 below allows four
    // squares, one for the icon and three for the buttons, and one more for padding.
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics title(bold);
    // Beside the caption a title bar shows the window's icon and the window manager's buttons (minimise,
    // maximise, close), each about a line of text square, with some padding.
    EXPECT_GE(box->width(), title.horizontalAdvance(box->windowTitle()) + 5 * title.height());
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    settle();
    EXPECT_THAT(journal.lines(), ElementsAre("answer Ok"));
}

TEST_F(DialogsTest, MessageBoxBreaksAFileNameLongerThanItsLines) {
    // The name is 10 + 150 + 4 = 164 characters without a space, so wrapping at spaces alone would
    // leave it as one word far wider than an ordinary line.
    const std::string name = "/home/ann/" + std::string(150, 'a') + ".odt";
    QWidget* asker = startAsker([name] {
        return rt::buttonName(rt::message(
            name + " could NOT be attached. The attachment string can only be a maximum of 200 characters", ""));
    });
    ask(asker);
    auto* box = dialog<QMessageBox>("MessageBox");
    ASSERT_NE(box, nullptr);
    // Qt gives the message text's label this object name. A message box has other labels, such as
    // the one for its icon, so a search by type alone might find the wrong one.
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    // A wrapped label's least width is its widest word: wider than the label, it is cut.
    EXPECT_LE(label->minimumSizeHint().width(), label->width());
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    settle();
}

TEST_F(DialogsTest, MessageBoxOfOneThreadFreezesNeitherAnotherWindowNorItsThread) {
    QWidget* asker =
        startAsker([] { return rt::buttonName(rt::message("Wait", "Asker", rt::Icon::Information)); });
    start(RunEcho);
    QWidget* echo = window("Echo");
    ask(asker);
    auto* box = dialog<QMessageBox>("MessageBox");
    ASSERT_NE(box, nullptr);

    // Typed as the desktop delivers keys, so a window blocked by a modal dialog would not get them.
    echo->activateWindow();
    QApplication::setActiveWindow(echo);
    control<QLineEdit>(echo, "?NAME")->setFocus();
    QTest::keyClick(echo->windowHandle(), 'h');
    QTest::keyClick(echo->windowHandle(), 'i');
    // Return completes the entry, which RunEcho receives as Accepted with the value "hi". The echo
    // therefore proves that the second window's thread still runs, not merely that the field took
    // the letters.
    QTest::keyClick(echo->windowHandle(), Qt::Key_Return);
    settle();
    EXPECT_EQ(control<QLabel>(echo, "?ECHO")->text(), "hi");

    // The asking window itself waits for the answer.
    auto* ping = control<QPushButton>(asker, "?PING");
    // The click goes to the window at the button's mapped centre, so it is subject to modal
    // blocking. Sent straight to the button widget, as ask() does, it would bypass the block and
    // prove nothing.
    QTest::mouseClick(asker->windowHandle(), Qt::LeftButton, {}, ping->mapTo(asker, ping->rect().center()));
    settle();
    // Neither "ping" nor an answer may be there yet, as the asking thread is still held in its
    // call.
    EXPECT_TRUE(journal.lines().empty());

    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    settle();
    // The list has no "ping" even after the thread goes on, so the earlier click was dropped and
    // not kept for later.
    EXPECT_THAT(journal.lines(), ElementsAre("answer Ok"));
}

TEST_F(DialogsTest, FileDialogsAnswerTheChosenFilesAndCancelAnswersNone) {
    const testing_support::TempDataFolder data;
    const std::string folder = data.path().string();
    // Each row pairs a runtime kind with the Qt file mode and accept mode its dialog must have.
    // Folder shares AcceptOpen with the opening kinds and differs from them by its file mode.
    struct Case {
        rt::FileDialogKind kind;
        QFileDialog::FileMode mode;
        QFileDialog::AcceptMode accept;
    };
    for (const Case& c :
         {Case{rt::FileDialogKind::Open, QFileDialog::ExistingFile, QFileDialog::AcceptOpen},
          Case{rt::FileDialogKind::OpenMany, QFileDialog::ExistingFiles, QFileDialog::AcceptOpen},
          Case{rt::FileDialogKind::Save, QFileDialog::AnyFile, QFileDialog::AcceptSave},
          Case{rt::FileDialogKind::Folder, QFileDialog::Directory, QFileDialog::AcceptOpen}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // One journal serves all four rounds. Without clearing it, the exact comparison below
        // would also see the "answer cancelled" of the rounds before.
        journal.clear();
        QWidget* asker = startAsker([&] {
            rt::FileRequest request{.kind = c.kind,
                                    .title = "Export To",
                                    .filters = {{"CSV Files", "*.csv;*.txt"}},
                                    .startFolder = folder};
            // rt::ask answers with a variant, and std::get throws if it holds another kind of
            // answer than the one for files. Cancelling is told by an empty list of paths,
            // otherwise the number of paths is reported.
            const auto answer = std::get<rt::FileAnswer>(rt::ask(request));
            return answer.paths.empty() ? std::string("cancelled") : std::to_string(answer.paths.size());
        });
        ask(asker);
        auto* file = dialog<QFileDialog>("FileDialog");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->windowTitle(), "Export To");
        EXPECT_EQ(file->fileMode(), c.mode);
        EXPECT_EQ(file->acceptMode(), c.accept);
        // The runtime separates patterns with semicolons, Qt with spaces inside brackets, so
        // "*.csv;*.txt" under "CSV Files" becomes "CSV Files (*.csv *.txt)".
        EXPECT_EQ(file->nameFilters(), QStringList{"CSV Files (*.csv *.txt)"});
        file->reject();
        settle();
        EXPECT_THAT(journal.lines(), ElementsAre("answer cancelled"));
        // Ends this round's asker, which would otherwise stay open beside the next one of the same
        // name. It relies on the last thread listed being the one just started.
        rt::post(rt::event::CloseDown, 0, rt::runningThreads().back());
        settle();
    }
}

TEST_F(DialogsTest, FileDialogsDetailViewShowsEverySizeTypeAndDateWhole) {
    const testing_support::TempDataFolder data;
    // The stream is a temporary, closed at the end of the statement, so both files are complete on
    // disk before the dialog lists the folder.
    std::ofstream(data.file("Timetable for the week.txt")) << std::string(300, 'x');
    std::ofstream(data.file("contacts.csv")) << "CON:Name\nAnn Miller\n";
    QWidget* asker = startAsker([&] {
        const auto path = rt::openFile({.title = "Open", .startFolder = data.path().string()});
        return path.value_or("cancelled");
    });
    ask(asker);
    auto* file = dialog<QFileDialog>("FileDialog");
    ASSERT_NE(file, nullptr);
    file->setViewMode(QFileDialog::Detail);
    auto* details = file->findChild<QTreeView*>("treeView");
    ASSERT_NE(details, nullptr);
    const QAbstractItemModel& model = *details->model();
    // Qt's file system model reads a folder in the background, so the rows arrive some time after
    // the dialog shows. The assertion after it stops the test if they never do, before any cell is
    // measured.
    waitUntil([&] { return model.rowCount(details->rootIndex()) == 2; });
    ASSERT_EQ(model.rowCount(details->rootIndex()), 2);
    settle();
    for (int row = 0; row < 2; ++row) {
        // Column 0 holds the file name and is left out: only the columns after it must show their
        // text whole. A cell whose size hint is wider than its header section would be cut.
        for (int column = 1; column < model.columnCount(details->rootIndex()); ++column) {
            const QModelIndex cell = model.index(row, column, details->rootIndex());
            EXPECT_LE(details->sizeHintForIndex(cell).width(), details->header()->sectionSize(column))
                << cell.data().toString().toStdString() << " under "
                << model.headerData(column, Qt::Horizontal).toString().toStdString();
        }
    }
    file->reject();
    settle();
}

TEST_F(DialogsTest, SaveDialogAnswersTheNameTypedWithTheFiltersExtension) {
    const testing_support::TempDataFolder folder;
    QWidget* asker = startAsker([&] {
        const auto path = rt::saveFile({.title = "Save",
                                        .filters = {{"CSV Files", "*.csv"}},
                                        .startFolder = folder.path().string(),
                                        .fileName = "Contacts.csv"});
        return path.value_or("cancelled");
    });
    ask(asker);
    auto* file = dialog<QFileDialog>("FileDialog");
    ASSERT_NE(file, nullptr);
    auto* name = file->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Contacts.csv") << "the proposed name";
    name->setText("todo");
    // QFileDialog declares accept() protected while QDialog has it public. The call is virtual, so
    // through the base pointer it still runs the file dialog's own version.
    static_cast<QDialog*>(file)->accept(); // as its Save button does
    settle();
    EXPECT_THAT(journal.lines(), ElementsAre("answer " + folder.file("todo.csv").string()));
}

TEST_F(DialogsTest, ColourDialogAnswersAColourNumber) {
    QWidget* asker = startAsker([] {
        const auto colour = rt::chooseColour({.title = "Background", .colour = 255});
        return colour ? std::to_string(*colour) : std::string("cancelled");
    });
    ask(asker);
    auto* dialogShown = dialog<QColorDialog>("ColourDialog");
    ASSERT_NE(dialogShown, nullptr);
    // Colour numbers keep red in the lowest byte, then green, then blue. So 255 is pure red, and
    // the yellow chosen next is 255 + 255 * 256 = 65535.
    EXPECT_EQ(dialogShown->currentColor(), QColor(Qt::red));
    dialogShown->setCurrentColor(Qt::yellow);
    dialogShown->accept();
    settle();
    EXPECT_THAT(journal.lines(), ElementsAre("answer 65535"));
}

// An installed face and style to choose, preferring bold italic: the dialog offers only the styles a face has.
struct InstalledStyle {
    QString family;
    bool bold = false;
    bool italic = false;
};

// Goes through every style of every installed family and keeps the one with the highest score.
// When no style has normal or bold weight the family stays empty, which the caller checks for.
InstalledStyle installedStyle() {
    InstalledStyle best;
    int bestScore = -1;
    for (const QString& family : QFontDatabase::families())
        for (const QString& style : QFontDatabase::styles(family)) {
            const int weight = QFontDatabase::weight(family, style);
            // The font test expects a weight of either 400 or 700 in its answer, so light, medium
            // and other weights cannot be used.
            if (weight != QFont::Normal && weight != QFont::Bold)
                continue;
            const InstalledStyle found{family, weight == QFont::Bold, QFontDatabase::italic(family, style)};
            // Bold italic scores 3, italic 2, bold 1 and plain 0. The best starts at -1 so that
            // even a plain style is taken, and only a higher score replaces it, so the first of
            // equals stays.
            const int score = (found.italic ? 2 : 0) + (found.bold ? 1 : 0);
            if (score > bestScore) {
                best = found;
                bestScore = score;
            }
        }
    return best;
}

TEST_F(DialogsTest, FontDialogAnswersTheFontAndTheColourChosenInIt) {
    const InstalledStyle style = installedStyle();
    ASSERT_FALSE(style.family.isEmpty()) << "no font is installed";
    const std::string face = style.family.toStdString();
    QWidget* asker = startAsker([face] {
        // The answer is written as face, size, weight, an optional "italic" and the colour. The
        // weight and the italic flag share one style number, so the weight is masked out of it and
        // the flag tested apart.
        const auto font =
            rt::chooseFont({.title = "Select Font", .font = {.face = face, .size = 10, .colour = 255}});
        return font
                   ? font->face + " " + std::to_string(font->size) + " " +
                         std::to_string(font->style & rt::kFontWeightMask) +
                         (font->style & rt::kFontItalic ? " italic" : "") + " " + std::to_string(font->colour)
                   : std::string("cancelled");
    });
    ask(asker);
    auto* dialogShown = dialog<QDialog>("FontDialog");
    ASSERT_NE(dialogShown, nullptr);
    EXPECT_EQ(dialogShown->windowTitle(), "Select Font");
    auto* fonts = dialogShown->findChild<QFontDialog*>();
    auto* colours = dialogShown->findChild<QComboBox*>("FontColour");
    ASSERT_NE(fonts, nullptr);
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(colours->currentText(), "Red") << "the asked colour, 255";
    // Size 12 and blue both differ from the asked 10 and red, so an answer that merely returned
    // the request would fail.
    QFont chosen(style.family, 12);
    chosen.setBold(style.bold);
    chosen.setItalic(style.italic);
    fonts->setCurrentFont(chosen);
    colours->setCurrentIndex(colours->findText("Blue"));
    dialogShown->accept();
    settle();
    // Blue sits in the third byte, 255 * 65536 = 16711680. A bold italic style gives "answer", the
    // face, then "12 700 italic 16711680".
    EXPECT_THAT(journal.lines(), ElementsAre("answer " + face + " 12 " + (style.bold ? "700" : "400") +
                                             (style.italic ? " italic" : "") + " 16711680"));
}

TEST_F(DialogsTest, DatePickerStartsOnTheAskedDateAndAnswersTheDayChosen) {
    QWidget* asker = startAsker([] {
        // makeDate takes month, day, year, whereas QDate below takes year, month, day: both name
        // 14 March 2031.
        const auto date = rt::pickDate({.caption = "DZ - Select Date", .date = core::makeDate(3, 14, 2031)});
        return date ? std::to_string(*date) : std::string("cancelled");
    });
    ask(asker);
    auto* picker = dialog<QDialog>("DatePicker");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->windowTitle(), "DZ - Select Date");
    auto* calendar = picker->findChild<QCalendarWidget*>();
    EXPECT_EQ(calendar->selectedDate(), QDate(2031, 3, 14));
    calendar->setSelectedDate(QDate(2031, 3, 20));
    picker->accept();
    settle();
    EXPECT_THAT(journal.lines(), ElementsAre("answer " + std::to_string(core::makeDate(3, 20, 2031))));
}

TEST_F(DialogsTest, TextPromptAnswersTheTextOrNothingWhenCancelled) {
    QWidget* asker = startAsker([] {
        const auto text = rt::askText({.caption = "Enter Picture", .prompt = "Picture:", .text = "@s20"});
        return text.value_or("cancelled");
    });
    ask(asker);
    auto* prompt = dialog<QInputDialog>("TextPrompt");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->labelText(), "Picture:");
    EXPECT_EQ(prompt->textValue(), "@s20");
    prompt->setTextValue("@n6.2");
    prompt->accept();
    settle();
    // The second question goes to the same window, so it also shows that the loop took up events
    // again after the first answer.
    ask(asker);
    prompt = dialog<QInputDialog>("TextPrompt");
    ASSERT_NE(prompt, nullptr);
    prompt->reject();
    settle();
    EXPECT_THAT(journal.lines(), ElementsAre("answer @n6.2", "answer cancelled"));
}

TEST_F(DialogsTest, PopupMenuAnswersTheChosenItemAndNothingWhenDismissed) {
    QWidget* asker = startAsker([] {
        // An item is its name, its text and optionally whether it is enabled. The answer is the
        // name and not the text: choosing "Exit" gives "CloseSelected". A text of "-" makes a
        // separator, which still counts among the four actions.
        const std::string chosen = rt::popupMenu(
            {{"About", "About"}, {"weSeparator", "-"}, {"Login", "Login", false}, {"CloseSelected", "Exit"}});
        return chosen.empty() ? std::string("nothing") : chosen;
    });
    ask(asker);
    auto* menu = dialog<QMenu>("PopupMenu");
    ASSERT_NE(menu, nullptr);
    const auto actions = menu->actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_FALSE(actions[2]->isEnabled());
    menu->setActiveAction(actions[3]);
    QTest::keyClick(menu, Qt::Key_Return);
    settle();
    ask(asker);
    menu = dialog<QMenu>("PopupMenu");
    ASSERT_NE(menu, nullptr);
    // Escape closes the menu without a choice. The call then returns an empty string, which the
    // lambda writes as "nothing".
    QTest::keyClick(menu, Qt::Key_Escape);
    settle();
    EXPECT_THAT(journal.lines(), ElementsAre("answer CloseSelected", "answer nothing"));
}

TEST_F(DialogsTest, DialogStillOpenWhenTheViewShutsDownAnswersItsDefault) {
    QWidget* asker = startAsker([] {
        return rt::buttonName(rt::message("Exit anyway?", "Exit", rt::Icon::Exclamation,
                                          rt::Button::Yes | rt::Button::No, rt::Button::No));
    });
    ask(asker);
    // The box must be showing before the shutdown. Otherwise the view could go down before the
    // question had reached it, and the test would cover another case.
    ASSERT_NE(dialog<QMessageBox>("MessageBox"), nullptr);
    view->shutdown();
    // No button is pressed: the shutdown itself must release the waiting thread, with the No it
    // gave as default. A thread left waiting would never write its line, and the wait would run
    // out.
    EXPECT_TRUE(waitUntil([&] { return journal.has("answer No"); }));
}

// Forms run over their caller's window on the caller's thread: the window below takes no input.
void RunListWithForm(Journal& journal) {
    rt::Window list({.procedure = "List",
                     .caption = "List",
                     .position = {20, 20, 120, 40},
                     .controls = {rt::button("?INSERT", "&Insert").at(4, 4, 40, 14)}});
    while (auto event = list.accept()) {
        if (event->is(rt::event::Accepted, "?INSERT")) {
            journal.add("insert");
            // The form has a loop of its own inside the list's handler. Until that loop ends,
            // list.accept() is not called again.
            rt::Window form({.procedure = "Form",
                             .caption = "Form",
                             .position = {40, 40, 120, 40},
                             .controls = {rt::button("?OK", "&OK").at(4, 4, 40, 14)}});
            while (auto formEvent = form.accept()) {
                if (formEvent->is(rt::event::Accepted, "?OK")) {
                    journal.add("ok");
                    // Leaves only the form's loop. The form is destroyed at the end of this block,
                    // and the list's loop then goes on.
                    break;
                }
            }
        }
    }
}

TEST_F(DialogsTest, FormOverItsCallersWindowKeepsTheUserFromThatWindow) {
    start([this] { RunListWithForm(journal); });
    QWidget* list = window("List");
    QTest::mouseClick(control<QPushButton>(list, "?INSERT"), Qt::LeftButton);
    QWidget* form = window("Form");
    ASSERT_NE(form, nullptr);
    auto* insert = control<QPushButton>(list, "?INSERT");
    // Sent through the window so that the block applies. Had it been kept for later, a second
    // "insert" would follow "ok" in the journal once the form had closed.
    QTest::mouseClick(list->windowHandle(), Qt::LeftButton, {}, insert->mapTo(list, insert->rect().center()));
    settle();
    auto* ok = control<QPushButton>(form, "?OK");
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, ok->mapTo(form, ok->rect().center()));
    settle();
    EXPECT_THAT(journal.lines(), ElementsAre("insert", "ok"));
}

} // namespace
} // namespace qtview_test
