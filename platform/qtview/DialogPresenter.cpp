/*
 * Turns a dialog request into a Qt dialog and sends the user's choice back as the call's answer.
 * show() picks a builder by the request's type; the builder fills its dialog, registers it with
 * track(), connects the signals that end it and opens it without blocking, so the answer comes
 * later from a lambda. The lambda answers and then has the dialog deleted; its destruction offers
 * the default answer as well, which counts only if none was given before. Dialogs still open are
 * held in open_ as guarded pointers until closeAll() deletes them.
 */
#include "platform/qtview/DialogPresenter.h"

#include "platform/core/Clock.h"
#include "platform/core/DayNumber.h"
#include "platform/qtview/Colours.h"
#include "platform/qtview/DatePickerDialog.h"
#include "platform/qtview/FontColourDialog.h"
#include "platform/qtview/Fonts.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <map>

namespace qtview {
namespace {

QMessageBox::StandardButton standardButton(rt::Button button) {
    switch (button) {
    case rt::Button::Ok:
        return QMessageBox::Ok;
    case rt::Button::Yes:
        return QMessageBox::Yes;
    case rt::Button::No:
        return QMessageBox::No;
    case rt::Button::Cancel:
        return QMessageBox::Cancel;
    case rt::Button::Abort:
        return QMessageBox::Abort;
    case rt::Button::Retry:
        return QMessageBox::Retry;
    case rt::Button::Ignore:
        return QMessageBox::Ignore;
    }
    // Only a value outside the cases gets here; Ok still gives the box a button to close it with.
    return QMessageBox::Ok;
}

// Exclamation maps to Qt's Warning and Stop to its Critical; None leaves the switch and shares the
// fallback, a box without an icon.
QMessageBox::Icon messageIcon(rt::Icon icon) {
    switch (icon) {
    case rt::Icon::Information:
        return QMessageBox::Information;
    case rt::Icon::Exclamation:
        return QMessageBox::Warning;
    case rt::Icon::Question:
        return QMessageBox::Question;
    case rt::Icon::Stop:
        return QMessageBox::Critical;
    case rt::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// "\r\n" and "\r" as the line breaks they mean.
QString lines(const std::string& text) {
    QString result = QString::fromStdString(text);
    // The pairs have to go first: replacing the single "\r" first would turn every "\r\n" into two
    // line breaks.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace('\r', '\n');
    return result;
}

// Writes each filter as QFileDialog reads it, with the patterns in brackets and separated by
// spaces: "Tables" with "*.csv;*.txt" becomes "Tables (*.csv *.txt)". simplified() removes the
// doubled space that "*.csv; *.txt" would leave.
QStringList nameFilters(const std::vector<rt::FileFilter>& filters) {
    QStringList result;
    for (const auto& filter : filters) {
        QString patterns = QString::fromStdString(filter.patterns);
        patterns.replace(';', ' ');
        result << QString::fromStdString(filter.description) + QStringLiteral(" (") + patterns.simplified() +
                      QStringLiteral(")");
    }
    return result;
}

// "csv" from "*.csv;*.txt": what a saved file's name gets when the user types none.
QString defaultSuffix(const std::vector<rt::FileFilter>& filters) {
    if (filters.empty()) {
        return {};
    }
    // Only the first pattern of the first filter counts, whichever filter the user switches to in
    // the dialog.
    const QString first = QString::fromStdString(filters.front().patterns).section(';', 0, 0).trimmed();
    // A pattern such as "data*.csv" does not start with a plain extension, so no suffix is
    // offered.
    if (!first.startsWith(QStringLiteral("*."))) {
        return {};
    }
    const QString suffix = first.mid(2);
    // After "*." is cut off, "*.tar.gz" leaves "tar.gz", which is used; "*.*" leaves "*", which
    // still matches many endings and so gives no suffix.
    return suffix.contains('?') || suffix.contains('*') ? QString() : suffix;
}

QDate toQDate(core::DayNumber day) {
    const core::CivilDate civil = core::civilFromDay(day);
    return {civil.year, civil.month, civil.day};
}

// makeDate takes month, day and year in that order, while QDate is built from year, month and day.
core::DayNumber fromQDate(QDate date) {
    return core::makeDate(date.month(), date.day(), date.year());
}

// A word longer than a line of a message box (a long file name) may break after its fortieth letter, as a path
// breaks after its separators; unbroken, it would run past the box's edge.
QString breakableWords(const QString& text) {
    constexpr int kLongestUnbroken = 40;
    QString breakable;
    int run = 0;
    for (const QChar c : text) {
        breakable += c;
        // A space or separator restarts the count and is not counted itself. A name of 100 letters
        // gets break points after letters 40 and 80, while a path whose parts are shorter than 40
        // stays as it is.
        run = c.isSpace() || c == QLatin1Char('/') || c == QLatin1Char('\\') ? 0 : run + 1;
        if (run == kLongestUnbroken) {
            breakable += QChar(0x200B); // a zero-width space: where a line may end
            run = 0;
        }
    }
    return breakable;
}

// The window manager writes a message box's caption in its title bar, beside the window's icon and its own
// buttons (about a line of text square each, with padding), and shortens it where the box is narrower
// ("** ... **"): the box is made wide enough for it, measured in the bold font title bars use.
void makeRoomForCaption(QMessageBox& box) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics title(bold);
    // Six line heights stand for the icon, the buttons and their padding: a caption 200 pixels
    // wide in a font 17 high needs 200 + 6 * 17 = 302 pixels.
    const int needed = title.horizontalAdvance(box.windowTitle()) + 6 * title.height();
    // The spacer goes into a new row below the existing ones and spans all their columns, so it
    // widens the grid as a whole; its height of 0 adds nothing visible. A minimum width set on the
    // box would not last, as QMessageBox fixes its own size from its layout.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
}

// Below the button's lower right corner, or over it where the screen ends first, and whole on the screen.
void placeBeside(QWidget& dialog, const QWidget& button) {
    // The dialog has not been shown yet, so its size hint stands in for the size it will have.
    const QSize size = dialog.sizeHint();
    const QRect at(button.mapToGlobal(QPoint(0, 0)), button.size());
    // QRect::right() is the last pixel inside, hence the + 1: a button at x 100 and 80 wide has
    // right() 179, and the dialog starts at 180.
    QPoint corner(at.right() + 1, at.bottom() + 1);
    if (const QScreen* screen = button.screen()) {
        // Room for the window manager's frame: borders and a title bar.
        const QRect room = screen->availableGeometry().adjusted(4, 28, -4, -4);
        if (corner.x() + size.width() > room.right() + 1) {
            // Flips to the left side, so the dialog's right edge ends where the button starts.
            corner.setX(at.left() - size.width());
        }
        if (corner.y() + size.height() > room.bottom() + 1) {
            // The extra 28 pixels are for the title bar, which the size hint leaves out; without
            // them the dialog would reach down over the button.
            corner.setY(at.top() - size.height() - 28);
        }
        // Flipping may overshoot the other edge, so the corner is finally held inside the room.
        // The inner max matters when the dialog is larger than the room: std::clamp requires an
        // upper bound not below the lower one, and the dialog then starts at the room's left or
        // top edge.
        corner.setX(std::clamp(corner.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())));
        corner.setY(std::clamp(corner.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
    }
    dialog.move(corner);
}

// The toolkit sizes its detail view's columns for short texts of its own ("128.88 GB", "10/29/81 02:02PM"),
// which cut "24.0 KiB", "plain text document" and today's dates short: those columns take the width their
// texts need, and the names the room left.
void showDetailsWhole(QFileDialog& dialog) {
    // The view is looked up by the object name Qt gives it inside its own file dialog; if no such
    // child exists, the dialog keeps its usual columns.
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!details) {
        return;
    }
    QHeaderView& header = *details->header();
    // While the last section stretches, Qt ignores its resize mode, and it would share the spare
    // width meant for the names in column 0.
    header.setStretchLastSection(false);
    header.setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header.count(); ++column) {
        header.setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

} // namespace

// Deleting the dialogs still open answers their calls with the defaults, so they do not stay
// unanswered when the presenter goes.
DialogPresenter::~DialogPresenter() {
    closeAll();
}

// Each builder calls this before opening its dialog. Entries whose dialog is gone are dropped
// first, so open_ does not grow with every dialog shown. The destroyed connection names no
// receiver and touches only the call, which its shared pointer keeps alive, so it also works while
// the presenter is being destroyed.
void DialogPresenter::track(QObject* dialog, const std::shared_ptr<rt::DialogCall>& call) {
    std::erase_if(open_, [](const QPointer<QObject>& open) { return open.isNull(); });
    open_.emplace_back(dialog);
    // Whatever takes the dialog down, its thread gets an answer; the first answer counts.
    connect(dialog, &QObject::destroyed, [call] { call->answer(rt::defaultAnswer(call->request())); });
}

void DialogPresenter::closeAll() {
    // The list is moved out before the loop, so nothing set off by a deletion can change the list
    // being walked. A dialog that went earlier, for example with its owner, has left a null
    // pointer, and deleting null does nothing.
    auto open = std::move(open_);
    for (auto& dialog : open) {
        delete dialog.data();
    }
}

void DialogPresenter::show(std::shared_ptr<rt::DialogCall> call, QWidget* owner) {
    std::visit(
        [&](const auto& request) {
            using Request = std::decay_t<decltype(request)>;
            if constexpr (std::is_same_v<Request, rt::MessageRequest>) {
                showMessage(call, request, owner);
            } else if constexpr (std::is_same_v<Request, rt::FileRequest>) {
                showFile(call, request, owner);
            } else if constexpr (std::is_same_v<Request, rt::ColourRequest>) {
                showColour(call, request, owner);
            } else if constexpr (std::is_same_v<Request, rt::FontRequest>) {
                showFont(call, request, owner);
            } else if constexpr (std::is_same_v<Request, rt::PrinterRequest>) {
                showPrinter(call, request, owner);
            } else if constexpr (std::is_same_v<Request, rt::DateRequest>) {
                showDate(call, request, owner);
            } else if constexpr (std::is_same_v<Request, rt::TextRequest>) {
                showText(call, request, owner);
            } else {
                // The last branch takes whatever type is left, here the menu request. A request
                // type added later needs a branch of its own above, or it will be passed to
                // showMenu.
                showMenu(call, request);
            }
        },
        call->request());
}

void DialogPresenter::showMessage(const std::shared_ptr<rt::DialogCall>& call,
                                  const rt::MessageRequest& request, QWidget* owner) {
    auto* box = new QMessageBox(messageIcon(request.icon), QString::fromStdString(request.caption),
                                breakableWords(lines(request.text)), QMessageBox::NoButton, owner);
    box->setObjectName(QStringLiteral("MessageBox"));
    makeRoomForCaption(*box);
    auto shown = rt::buttonsInOrder(request.buttons);
    // Without any button QMessageBox would add an OK of its own that the map below does not know.
    if (shown.empty()) {
        shown.push_back(rt::Button::Ok);
    }
    // Leads from the button widget back to the runtime's button, so the answer needs no reverse of
    // standardButton().
    std::map<QAbstractButton*, rt::Button> buttons;
    for (const rt::Button button : shown) {
        buttons[box->addButton(standardButton(button))] = button;
    }
    // The button Enter presses is the same one that answers if the box is taken down without a
    // choice.
    const auto chosen = std::get<rt::MessageAnswer>(rt::defaultAnswer(request)).button;
    box->setDefaultButton(standardButton(chosen));
    track(box, call);
    connect(box, &QDialog::finished, this, [box, call, buttons, chosen] {
        const auto found = buttons.find(box->clickedButton());
        // If the clicked button is null or not in the map, the default button is the answer.
        call->answer(rt::MessageAnswer{found != buttons.end() ? found->second : chosen});
        // The box is still sending its finished signal here, so it may only be deleted once
        // control is back in the event loop; the other dialogs do the same.
        box->deleteLater();
    });
    box->open();
}

void DialogPresenter::showFile(const std::shared_ptr<rt::DialogCall>& call, const rt::FileRequest& request,
                               QWidget* owner) {
    auto* dialog = new QFileDialog(owner, QString::fromStdString(request.title),
                                   QString::fromStdString(request.startFolder));
    dialog->setObjectName(QStringLiteral("FileDialog"));
    if (!request.filters.empty()) {
        // With no filters given, the dialog keeps its own, which shows all files.
        dialog->setNameFilters(nameFilters(request.filters));
    }
    switch (request.kind) {
    case rt::FileDialogKind::Open:
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    case rt::FileDialogKind::OpenMany:
        dialog->setFileMode(QFileDialog::ExistingFiles);
        break;
    case rt::FileDialogKind::Save:
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setDefaultSuffix(defaultSuffix(request.filters));
        break;
    case rt::FileDialogKind::Folder:
        dialog->setFileMode(QFileDialog::Directory);
        // Hides files from the list; Qt heeds this option only in the Directory mode set just
        // before.
        dialog->setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (!request.fileName.empty()) {
        dialog->selectFile(QString::fromStdString(request.fileName));
    }
    showDetailsWhole(*dialog);
    track(dialog, call);
    connect(dialog, &QDialog::finished, this, [dialog, call](int result) {
        rt::FileAnswer answer;
        // Anything but OK leaves the paths empty. Only OpenMany can bring more than one path.
        if (result == QDialog::Accepted) {
            for (const QString& path : dialog->selectedFiles()) {
                answer.paths.push_back(path.toStdString());
            }
        }
        call->answer(std::move(answer));
        dialog->deleteLater();
    });
    dialog->open();
}

void DialogPresenter::showColour(const std::shared_ptr<rt::DialogCall>& call,
                                 const rt::ColourRequest& request, QWidget* owner) {
    // A negative number has no colour to preselect, so the picker starts on white.
    auto* dialog = new QColorDialog(toQColor(request.colour).value_or(Qt::white), owner);
    dialog->setObjectName(QStringLiteral("ColourDialog"));
    dialog->setWindowTitle(QString::fromStdString(request.title));
    track(dialog, call);
    connect(dialog, &QDialog::finished, this, [dialog, call](int result) {
        rt::ColourAnswer answer;
        // After a cancel the answer keeps the value ColourAnswer starts with, and the call is
        // answered all the same.
        if (result == QDialog::Accepted) {
            answer.colour = fromQColor(dialog->selectedColor());
        }
        call->answer(answer);
        dialog->deleteLater();
    });
    dialog->open();
}

void DialogPresenter::showFont(const std::shared_ptr<rt::DialogCall>& call, const rt::FontRequest& request,
                               QWidget* owner) {
    // The font goes in and comes back in the runtime's own type, so no conversion is needed here.
    auto* dialog = new FontColourDialog(request.font, owner);
    dialog->setWindowTitle(QString::fromStdString(request.title));
    track(dialog, call);
    connect(dialog, &QDialog::finished, this, [dialog, call](int result) {
        rt::FontAnswer answer;
        if (result == QDialog::Accepted) {
            answer.font = dialog->chosen();
        }
        call->answer(answer);
        dialog->deleteLater();
    });
    dialog->open();
}

void DialogPresenter::showPrinter(const std::shared_ptr<rt::DialogCall>& call,
                                  const rt::PrinterRequest& request, QWidget* owner) {
    // QPrintDialog works on a printer it does not own. The copy captured by the lambda keeps the
    // printer alive after this method returns, for as long as the connection lasts.
    auto printer = std::make_shared<QPrinter>();
    auto* dialog = new QPrintDialog(printer.get(), owner);
    dialog->setObjectName(QStringLiteral("PrinterDialog"));
    dialog->setWindowTitle(QString::fromStdString(request.title));
    track(dialog, call);
    connect(dialog, &QDialog::finished, this, [dialog, call, printer](int result) {
        rt::PrinterAnswer answer;
        if (result == QDialog::Accepted) {
            // The output format tells printing to a PDF file from printing on paper; the file name
            // is passed on only for the former and is empty otherwise.
            const bool toFile = printer->outputFormat() == QPrinter::PdfFormat;
            answer.printer = pages::Printer{printer->printerName().toStdString(), printer->copyCount(),
                                         toFile ? printer->outputFileName().toStdString() : std::string()};
        }
        call->answer(answer);
        dialog->deleteLater();
    });
    dialog->open();
}

void DialogPresenter::showDate(const std::shared_ptr<rt::DialogCall>& call, const rt::DateRequest& request,
                               QWidget* owner) {
    // A date of 0 means none was given, and the calendar then opens on today.
    const core::DayNumber start = request.date != 0 ? request.date : core::today();
    auto* dialog = new DatePickerDialog(owner, QString::fromStdString(request.caption), toQDate(start));
    // The button is found among the owner's children by object name. With no owner, no name, no
    // match or a hidden button, the dialog is not moved and takes its usual place.
    const QWidget* button =
        owner && !request.beside.empty() ? owner->findChild<QWidget*>(QString::fromStdString(request.beside)) : nullptr;
    if (button && button->isVisible()) {
        placeBeside(*dialog, *button);
    }
    track(dialog, call);
    connect(dialog, &QDialog::finished, this, [dialog, call](int result) {
        rt::DateAnswer answer;
        if (result == QDialog::Accepted) {
            answer.date = fromQDate(dialog->date());
        }
        call->answer(answer);
        dialog->deleteLater();
    });
    dialog->open();
}

void DialogPresenter::showText(const std::shared_ptr<rt::DialogCall>& call, const rt::TextRequest& request,
                               QWidget* owner) {
    auto* dialog = new QInputDialog(owner);
    dialog->setObjectName(QStringLiteral("TextPrompt"));
    dialog->setWindowTitle(QString::fromStdString(request.caption));
    // Only the prompt has its line breaks converted; the text to edit goes in unchanged.
    dialog->setLabelText(lines(request.prompt));
    dialog->setTextValue(QString::fromStdString(request.text));
    track(dialog, call);
    connect(dialog, &QDialog::finished, this, [dialog, call](int result) {
        rt::TextAnswer answer;
        // A field emptied and accepted still sets the text, to an empty string; a cancel does not
        // touch it.
        if (result == QDialog::Accepted) {
            answer.text = dialog->textValue().toStdString();
        }
        call->answer(answer);
        dialog->deleteLater();
    });
    dialog->open();
}

// A menu has no finished signal like the dialogs, so two signals share the work: triggered answers
// with the chosen name, and aboutToHide covers closing without a choice and deletes the menu.
void DialogPresenter::showMenu(const std::shared_ptr<rt::DialogCall>& call, const rt::MenuRequest& request) {
    auto* menu = new QMenu;
    menu->setObjectName(QStringLiteral("PopupMenu"));
    for (const auto& choice : request.choices) {
        // A lone dash makes a dividing line; its name and enabled flag are not used.
        if (choice.text == "-") {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromStdString(choice.text));
        action->setEnabled(choice.enabled);
        // The name travels with the action because it, not the visible text, is the answer; two
        // choices may thus show the same text.
        action->setData(QString::fromStdString(choice.name));
    }
    track(menu, call);
    connect(menu, &QMenu::triggered, this, [call](QAction* action) {
        call->answer(rt::MenuAnswer{action->data().toString().toStdString()});
    });
    // The menu hides before it tells which item was chosen: the "nothing chosen" answer waits its turn.
    connect(menu, &QMenu::aboutToHide, this, [this, menu, call] {
        // A zero timer fires only when the event loop runs again, after triggered has been sent.
        // If an item was chosen, this empty answer comes second and does not count.
        QTimer::singleShot(0, this, [menu, call] {
            call->answer(rt::MenuAnswer{});
            menu->deleteLater();
        });
    });
    // popup() returns at once, unlike exec(), so the menu waits for the user without holding up
    // the caller.
    menu->popup(QCursor::pos());
}

} // namespace qtview
