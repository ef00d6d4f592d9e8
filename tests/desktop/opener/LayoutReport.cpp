#include "tests/desktop/opener/LayoutReport.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>

namespace opener {
namespace {

constexpr int kLookEveryMs = 50;
// Hidden, so the file dialogs measured never list them: a listing that changes as it is measured never settles
// and is never the folder's own.
const QString kRequest = QStringLiteral(".layout.request");
const QString kReport = QStringLiteral(".layout.report");

QString rectText(const QRect& rect) {
    return QStringLiteral("%1 %2 %3 %4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

QRect onScreen(const QWidget& widget) {
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

// A control is a widget the renderer named after the control's use name.
bool isControl(const QWidget& widget) {
    return widget.objectName().startsWith(QLatin1Char('?'));
}

// A message box has no controls of a window's model: its text and its buttons stand for them, the text by the
// name the toolkit gives it, a button by its shown text.
QString messageBoxPart(const QWidget& widget) {
    if (widget.objectName() == QLatin1String("qt_msgbox_label") ||
        widget.objectName() == QLatin1String("qt_msgbox_informativelabel")) {
        return widget.objectName();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        return button->text();
    }
    return {};
}

// Nor has the file dialog: the parts the toolkit names stand for them (its own inner widgets, "qt_...", left
// out), and the buttons of its button row by their shown texts.
QString fileDialogPart(const QWidget& widget) {
    const QString name = widget.objectName();
    if (!name.isEmpty()) {
        return name.startsWith(QLatin1String("qt_")) ? QString() : name;
    }
    const auto* button = qobject_cast<const QAbstractButton*>(&widget);
    return button && qobject_cast<const QDialogButtonBox*>(widget.parentWidget()) ? button->text() : QString();
}

// The part of a dialog the toolkit makes itself (a message box, a file dialog) that the report names.
QString toolkitDialogPart(const QWidget& widget) {
    if (qobject_cast<const QMessageBox*>(widget.window())) {
        return messageBoxPart(widget);
    }
    if (qobject_cast<const QFileDialog*>(widget.window())) {
        return fileDialogPart(widget);
    }
    return {};
}

// What is left of the widget once each widget that holds it has cut it to its own inside. What a scrolled
// area holds is cut only by what it scrolls: the user brings the rest into view.
QRect uncovered(const QWidget& widget) {
    QRect left = onScreen(widget);
    for (const QWidget* holder = widget.parentWidget(); holder && !holder->isWindow();
         holder = holder->parentWidget()) {
        if (const auto* scrolled = qobject_cast<const QScrollArea*>(holder->parentWidget());
            scrolled && scrolled->viewport() == holder) {
            break;
        }
        left &= onScreen(*holder);
    }
    return left;
}

// Shown text as drawn: "&&" is an ampersand, a single "&" marks the access key.
QString shownText(const QString& text) {
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        shown += text[i];
    }
    return shown;
}

int widestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return widest;
}

QString kindOf(const QWidget& widget) {
    // A button row holds its buttons as a group does.
    if (qobject_cast<const QGroupBox*>(&widget) || qobject_cast<const QDialogButtonBox*>(&widget)) {
        return QStringLiteral("group");
    }
    if (qobject_cast<const QTabWidget*>(&widget)) {
        return QStringLiteral("sheet");
    }
    if (qobject_cast<const QCheckBox*>(&widget)) {
        return QStringLiteral("check");
    }
    if (qobject_cast<const QRadioButton*>(&widget)) {
        return QStringLiteral("radio");
    }
    if (qobject_cast<const QAbstractButton*>(&widget)) {
        return QStringLiteral("button");
    }
    if (qobject_cast<const QLabel*>(&widget)) {
        return QStringLiteral("label");
    }
    if (qobject_cast<const QComboBox*>(&widget)) {
        return QStringLiteral("drop");
    }
    if (qobject_cast<const QAbstractSpinBox*>(&widget)) {
        return QStringLiteral("spin");
    }
    if (qobject_cast<const QAbstractItemView*>(&widget)) {
        return QStringLiteral("list");
    }
    if (qobject_cast<const QTextEdit*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget)) {
        return QStringLiteral("text");
    }
    if (widget.inherits("QLineEdit")) {
        return QStringLiteral("entry");
    }
    if (widget.inherits("qtview::ImageWidget")) {
        return QStringLiteral("image");
    }
    if (qobject_cast<const QFrame*>(&widget)) {
        return QStringLiteral("area");
    }
    // A group or option without a caption is a plain widget that frames its radios.
    if (widget.metaObject() == &QWidget::staticMetaObject) {
        return QStringLiteral("group");
    }
    return QStringLiteral("other");
}

class Reporter {
public:
    explicit Reporter(QTextStream& out) : out_(out) {}

    void window(QWidget& window) {
        const QRect screen = window.screen() ? window.screen()->geometry() : QRect();
        const bool resizable = window.minimumSize() != window.maximumSize();
        out_ << "window\t" << window.windowTitle() << '\t' << rectText(window.frameGeometry()) << '\t'
             << rectText(onScreen(window)) << '\t' << rectText(screen) << '\t' << (resizable ? 1 : 0) << '\n';
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(&window) || widget->window() != &window) {
                continue;
            }
            if (isControl(*widget) && !holdsSameControl(*widget)) {
                control(*widget, widget->objectName());
            } else if (const QString part = toolkitDialogPart(*widget); !part.isEmpty()) {
                control(*widget, part);
            }
            bar(*widget);
        }
    }

private:
    // The renderer names both a frame and what it frames after one control at times: the outer one counts.
    static bool holdsSameControl(const QWidget& widget) {
        for (const QWidget* holder = widget.parentWidget(); holder; holder = holder->parentWidget()) {
            if (holder->objectName() == widget.objectName()) {
                return true;
            }
        }
        return false;
    }

    void control(QWidget& widget, const QString& name) {
        out_ << "control\t" << name << '\t' << kindOf(widget) << '\t' << rectText(onScreen(widget)) << '\t'
             << rectText(uncovered(widget)) << '\n';
        const QFontMetrics metrics = widget.fontMetrics();
        if (auto* label = qobject_cast<QLabel*>(&widget); label && !label->text().isEmpty()) {
            const QString text = label->buddy() ? shownText(label->text()) : label->text();
            const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                              -label->margin());
            if (!label->wordWrap()) {
                this->text(name, widestLine(metrics, text), room.width(), text);
            }
            const int lines = label->wordWrap() ? label->heightForWidth(label->width())
                                                : static_cast<int>(text.count(QLatin1Char('\n')) + 1) *
                                                      metrics.height();
            out_ << "lines\t" << name << '\t' << lines << '\t' << room.height() << '\t' << oneLine(text) << '\n';
        } else if (auto* box = qobject_cast<QCheckBox*>(&widget); box && !box->text().isEmpty()) {
            text(name, box->sizeHint().width(), box->width(), shownText(box->text()));
        } else if (auto* radio = qobject_cast<QRadioButton*>(&widget); radio && !radio->text().isEmpty()) {
            text(name, radio->sizeHint().width(), radio->width(), shownText(radio->text()));
        } else if (auto* button = qobject_cast<QAbstractButton*>(&widget); button && showsText(*button)) {
            const QString shown = shownText(button->text());
            // The frame on either side and a pixel of air: the style's wider margins are room, not need.
            const int margins = 2 * (button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button) + 1);
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            text(name, metrics.horizontalAdvance(shown) + icon + margins, button->width(), shown);
        } else if (auto* group = qobject_cast<QGroupBox*>(&widget); group && !group->title().isEmpty()) {
            text(name, metrics.horizontalAdvance(shownText(group->title())) + 2 * metrics.averageCharWidth(),
                 group->width(), shownText(group->title()));
        } else if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
            choices(name, *combo);
        } else if (auto* spin = qobject_cast<QSpinBox*>(&widget)) {
            spinValues(name, *spin);
        } else if (auto* sheet = qobject_cast<QTabWidget*>(&widget); sheet && sheet->tabBar()->isVisible()) {
            QStringList tabs;
            for (int i = 0; i < sheet->count(); ++i) {
                tabs << shownText(sheet->tabText(i));
            }
            text(name, sheet->tabBar()->sizeHint().width(), sheet->width(), tabs.join(QLatin1Char('|')));
            for (int i = 0; i < sheet->count(); ++i) {
                const QRect tab = sheet->tabBar()->tabRect(i);
                out_ << "tab\t" << name << '\t' << rectText(tab.translated(sheet->tabBar()->mapToGlobal(QPoint(0, 0))))
                     << '\t' << shownText(sheet->tabText(i)) << '\n';
            }
        } else if (auto* view = qobject_cast<QAbstractItemView*>(&widget)) {
            headings(name, *view);
            rows(name, *view);
            cells(name, *view);
        }
    }

    // A menu bar or toolbar: the width all its items need and whether it folds some behind its "»" button.
    void bar(const QWidget& widget) {
        const bool menuBar = qobject_cast<const QMenuBar*>(&widget) != nullptr;
        if (!menuBar && !qobject_cast<const QToolBar*>(&widget)) {
            return;
        }
        const char* name = menuBar ? "menu bar" : "toolbar";
        const auto* fold = widget.findChild<const QToolButton*>(
            menuBar ? QStringLiteral("qt_menubar_ext_button") : QStringLiteral("qt_toolbar_ext_button"),
            Qt::FindDirectChildrenOnly);
        const bool folds = fold && fold->isVisible();
        out_ << "bar\t" << name << '\t' << widget.sizeHint().width() << '\t' << widget.width() << '\t'
             << (folds ? 1 : 0) << '\n';
    }

    // A toolbar's button shows its picture alone; its text is its name.
    static bool showsText(const QAbstractButton& button) {
        const auto* tool = qobject_cast<const QToolButton*>(&button);
        return !button.text().isEmpty() && !(tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly);
    }

    // Each row the list shows, by its first column, where the user clicks it.
    void rows(const QString& name, QAbstractItemView& view) {
        if (!view.model()) {
            return;
        }
        const QRect viewport = view.viewport()->rect();
        const QModelIndex root = view.rootIndex(); // a file dialog's list shows one folder of its model
        for (int row = 0; row < view.model()->rowCount(root); ++row) {
            const QRect cell = view.visualRect(view.model()->index(row, 0, root)) & viewport;
            if (cell.isEmpty()) {
                continue;
            }
            out_ << "row\t" << name << '\t' << rectText(cell.translated(view.viewport()->mapToGlobal(QPoint(0, 0))))
                 << '\n';
        }
    }

    void choices(const QString& name, QComboBox& combo) {
        QStyleOptionComboBox option;
        option.initFrom(&combo);
        option.editable = combo.isEditable();
        const int room =
            combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo).width();
        const QFontMetrics metrics = combo.fontMetrics();
        // The closed control shows its choice; the dropped list, as wide as its minimum or the control, each
        // entry, with the same room around it as the closed field has, less a scroll bar when it scrolls.
        const QAbstractItemView& popup = *combo.view();
        int popupRoom = room + std::max(0, popup.minimumWidth() - combo.width());
        if (combo.count() > combo.maxVisibleItems()) {
            popupRoom -= combo.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &popup);
        }
        if (!combo.currentText().isEmpty()) {
            text(name, metrics.horizontalAdvance(combo.currentText()), room, combo.currentText());
        }
        for (int i = 0; i < combo.count(); ++i) {
            text(name, popup.fontMetrics().horizontalAdvance(combo.itemText(i)), popupRoom, combo.itemText(i));
        }
    }

    void spinValues(const QString& name, QSpinBox& spin) {
        QStyleOptionSpinBox option;
        option.initFrom(&spin);
        option.buttonSymbols = spin.buttonSymbols();
        option.subControls = QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        const int room =
            spin.style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, &spin).width();
        const QFontMetrics metrics = spin.fontMetrics();
        text(name, metrics.horizontalAdvance(spin.text()) + 4, room, spin.text());
    }

    void headings(const QString& name, QAbstractItemView& view) {
        const QHeaderView* header = nullptr;
        if (auto* table = qobject_cast<QTableView*>(&view)) {
            header = table->horizontalHeader();
        } else if (auto* tree = qobject_cast<QTreeView*>(&view)) {
            header = tree->header();
        }
        if (!header || !header->isVisible() || !view.model()) {
            return;
        }
        const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const QFontMetrics metrics = header->fontMetrics();
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section)) {
                continue;
            }
            const QString heading = view.model()->headerData(section, Qt::Horizontal).toString();
            if (!heading.isEmpty()) {
                text(name, widestLine(metrics, heading) + margins, header->sectionSize(section), heading);
            }
        }
    }

    // Each cell of the rows the list holds, in its shown columns: what the view's own delegate needs to draw
    // it whole (text, margins and icon) against the column's width.
    void cells(const QString& name, QAbstractItemView& view) {
        const auto* tree = qobject_cast<QTreeView*>(&view);
        if (!tree || !view.model()) {
            return;
        }
        const QAbstractItemModel& model = *view.model();
        const QHeaderView& header = *tree->header();
        const QModelIndex root = view.rootIndex();
        for (int row = 0; row < model.rowCount(root); ++row) {
            for (int column = 0; column < model.columnCount(root); ++column) {
                if (header.isSectionHidden(column)) {
                    continue;
                }
                const QModelIndex index = model.index(row, column, root);
                const QString text = index.data(Qt::DisplayRole).toString();
                const int needed = text.isEmpty() && !index.data(Qt::DecorationRole).isValid()
                                       ? 0
                                       : view.sizeHintForIndex(index).width();
                out_ << "cell\t" << name << '\t' << row + 1 << '\t'
                     << oneLine(model.headerData(column, Qt::Horizontal).toString()) << '\t' << needed << '\t'
                     << header.sectionSize(column) << '\t' << oneLine(text) << '\n';
            }
        }
    }

    // Kept on one field of one line of the report.
    static QString oneLine(QString text) {
        return text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '));
    }

    void text(const QString& name, int needed, int room, const QString& shown) {
        out_ << "text\t" << name << '\t' << needed << '\t' << room << '\t' << oneLine(shown) << '\n';
    }

    QTextStream& out_;
};

void writeReport() {
    QFile file(kReport + QStringLiteral(".part"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return;
    }
    QTextStream out(&file);
    Reporter reporter(out);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // A message box may have no caption: it is reported with an empty title.
        if (window->isVisible() && (!window->windowTitle().isEmpty() || qobject_cast<QMessageBox*>(window))) {
            reporter.window(*window);
        }
    }
    out.flush();
    file.close();
    QFile::remove(kReport);
    QFile::rename(file.fileName(), kReport);
}

// Scrolls each named control into view in the scrolled area that holds it; a sheet's tab named
// "<sheet>#<tab number from 1>" by that tab, as a sheet larger than the area would be brought into view by its
// middle, its tabs out of reach.
void reveal(const QString& named) {
    const QString name = named.section(QLatin1Char('#'), 0, 0);
    const int tab = named.contains(QLatin1Char('#')) ? named.section(QLatin1Char('#'), 1).toInt() - 1 : -1;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (QWidget* control : window->findChildren<QWidget*>(name)) {
            for (QWidget* holder = control->parentWidget(); holder; holder = holder->parentWidget()) {
                if (auto* scrolled = qobject_cast<QScrollArea*>(holder); scrolled && scrolled->widget()) {
                    auto* sheet = qobject_cast<QTabWidget*>(control);
                    if (sheet && tab >= 0 && tab < sheet->count()) {
                        const QPoint middle = sheet->tabBar()->tabRect(tab).center();
                        const QPoint at = sheet->tabBar()->mapTo(scrolled->widget(), middle);
                        scrolled->ensureVisible(at.x(), at.y());
                    } else {
                        scrolled->ensureWidgetVisible(control);
                    }
                    break;
                }
            }
        }
    }
}

void takeRequest() {
    QFile request(kRequest);
    if (request.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : request.readAll().split('\n')) {
            if (line.startsWith("reveal\t")) {
                reveal(QString::fromUtf8(line.mid(7)));
            }
        }
    }
}

} // namespace

void answerLayoutRequests() {
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [] {
        if (!QFile::exists(kRequest)) {
            return;
        }
        takeRequest();
        writeReport();
        QFile::remove(kRequest);
    });
    timer->start(kLookEveryMs);
}

} // namespace opener
