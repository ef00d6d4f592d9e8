#include "platform/qtview/WindowWidget.h"

#include "platform/qtview/Anchoring.h"
#include "platform/qtview/AutoLayout.h"
#include "platform/qtview/ControlFactory.h"
#include "platform/qtview/Fonts.h"
#include "platform/qtview/KeyNames.h"
#include "platform/qtview/ListView.h"
#include "platform/qtview/PictureFiles.h"
#include "platform/qtview/StaticViews.h"
#include "platform/runtime/InputOrder.h"
#include "platform/runtime/KeyInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>

namespace qtview {
namespace {

// Changes to these reach the controls inside (hidden or disabled in effect, the tab shown).
bool affectsOthers(rt::ControlProperty property) {
    return property == rt::ControlProperty::Hidden || property == rt::ControlProperty::Enabled ||
           property == rt::ControlProperty::Selection;
}

bool resizesItself(const rt::Control& control, rt::ControlProperty property) {
    const bool sizeFollowsContent = control.position.width <= 0 || control.position.height <= 0;
    return property == rt::ControlProperty::Position ||
           (isUnplaced(control) && property == rt::ControlProperty::Hidden) ||
           (sizeFollowsContent &&
            (property == rt::ControlProperty::Text || property == rt::ControlProperty::Font ||
             property == rt::ControlProperty::Icon));
}

// The least size a control shows whole at: a push button's caption and picture inside its frame (the style's
// wider least push button is a look, not a need), any other widget's least size.
QSize leastShownSize(const QWidget& widget) {
    const QSize least = widget.minimumSizeHint();
    const auto* button = qobject_cast<const QPushButton*>(&widget);
    if (!button || button->text().isEmpty()) {
        return least;
    }
    const QStyle& style = *button->style();
    const int frame = 2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button) +
                      style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    const int picture = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    return {button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() + picture + frame,
            least.height()};
}

// The widget a control places among the others of the client area; none for a control on the toolbar.
QWidget* placedAmongControls(const std::unique_ptr<ControlView>& view) {
    return view && !view->onToolbar() ? view->placedWidget() : nullptr;
}

// Room kept for the window manager's frame before it is known: borders and a title bar.
constexpr QMargins kFrameAllowance(4, 28, 4, 4);

bool contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Flips a flag for the life of a scope.
class Applying {
public:
    explicit Applying(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~Applying() { flag_ = before_; }
    Applying(const Applying&) = delete;
    Applying& operator=(const Applying&) = delete;

private:
    bool& flag_;
    bool before_;
};

} // namespace

WindowWidget::WindowWidget(const rt::WindowState& state, WindowWidget* below, QMdiArea* frame)
    : model_(state), overOnTop_(below && below->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
    const Applying applying(applying_);
    setObjectName(QString::fromStdString(model_.procedure));
    setWindowTitle(QString::fromStdString(model_.caption));
    setWindowIcon(loadIcon(model_.icon));
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);
    if (model_.flags.frame) {
        frameArea_ = new QMdiArea(client_);
        auto* fill = new QVBoxLayout(client_);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(frameArea_);
    }
    applyLook();
    wallpaper_ = loadPixmap(model_.wallpaper);
    buildControls();
    applyStatusZones();
    if (frame) {
        subWindow_ = frame->addSubWindow(this);
        subWindow_->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    applyFlags(true);
    if (subWindow_) {
        // Inside the frame: neither modal nor over a window of its own.
    } else if (model_.flags.modal) {
        setWindowModality(Qt::ApplicationModal);
    } else if (below) {
        // A form over a window of its thread: that window takes no input until the form closes.
        setWindowModality(Qt::WindowModal);
        over_ = below->windowHandle();
    }
    // Anchored controls follow the client area from the size their places were written for: the window may
    // open at another size already, one kept from the last time.
    const rt::PixelRect declared = inPixels(model_.declared);
    openedClient_ = declared.width > 0 && declared.height > 0 ? QSize(declared.width, declared.height) : QSize();
    placeControls();
    placeWindow();
    if (over_) {
        // Made only once placed: a window made earlier takes its first place as its inside's, not its frame's,
        // and its title bar would stand above the screen's edge.
        winId();
        windowHandle()->setTransientParent(over_);
    }
    if (openedClient_.isEmpty()) {
        openedClient_ = clientSize();
    }
    holdControlsWhole();
    refreshStates();
    applyHidden();
    applyFocus();
}

WindowWidget::~WindowWidget() {
    releaseWindowsInside();
    // The views go first; their widgets are taken down with the window after them.
    views_.clear();
}

QWidget* WindowWidget::controlWidget(int number) const {
    if (number < 1 || number > static_cast<int>(views_.size()) || !views_[number - 1]) {
        return nullptr;
    }
    ControlView& view = *views_[number - 1];
    return view.focusWidget() ? view.focusWidget() : view.placedWidget();
}

void WindowWidget::buildControls() {
    const ControlPlace place{this, client_, model_.id, metrics_};
    views_.reserve(model_.controls.size());
    for (const rt::Control& control : model_.controls) {
        ControlView* parent = control.parent >= 1 && control.parent <= static_cast<int>(views_.size())
                                  ? views_[control.parent - 1].get()
                                  : nullptr;
        auto view = makeControlView(control, parent, *this, place);
        if (view && !control.tabStop) {
            view->apply(control, rt::ControlProperty::TabStop);
        }
        if (view) {
            if (QWidget* widget = view->focusWidget()) {
                numbers_[widget] = control.number;
            }
        }
        views_.push_back(std::move(view));
    }
    connectPromptsToTheirControls();
}

void WindowWidget::connectPromptsToTheirControls() {
    for (std::size_t i = 0; i < views_.size(); ++i) {
        auto* prompt = dynamic_cast<LabelView*>(views_[i].get());
        if (!prompt || model_.controls[i].kind != rt::ControlKind::Prompt) {
            continue;
        }
        for (std::size_t next = i + 1; next < views_.size(); ++next) {
            QWidget* widget = views_[next] ? views_[next]->focusWidget() : nullptr;
            if (widget && widget->focusPolicy() != Qt::NoFocus) {
                prompt->setBuddy(widget);
                break;
            }
        }
    }
}

void WindowWidget::refreshStates() {
    for (std::size_t i = 0; i < views_.size(); ++i) {
        if (views_[i]) {
            views_[i]->setShown(model_.shownInEffect(model_.controls[i]));
            views_[i]->setEnabled(model_.enabledInEffect(model_.controls[i]));
        }
    }
}

void WindowWidget::placeControls() {
    const Applying applying(applying_);
    auto laidOut = autoLayout(
        model_,
        [this](int number) {
            QWidget* widget = views_[number - 1] ? views_[number - 1]->placedWidget() : nullptr;
            // A frame with a caption has no size of its own to offer, only the least its caption needs.
            return widget ? widget->sizeHint().expandedTo(widget->minimumSizeHint()) : QSize();
        },
        [this](int number, int width) {
            auto* label = views_[number - 1] ? qobject_cast<QLabel*>(views_[number - 1]->placedWidget()) : nullptr;
            if (!label) {
                return 0;
            }
            label->setWordWrap(true);
            return label->heightForWidth(width);
        },
        metrics_, roomOnScreen());
    if (model_.flags.resizable && !subWindow_) {
        QRect used;
        for (const auto& [number, rect] : laidOut) {
            used = used.united(rect);
        }
        laidOut = followGrownClient(laidOut, model_, withMargin(used), client_->size());
    }
    for (std::size_t i = 0; i < views_.size(); ++i) {
        QWidget* widget = placedAmongControls(views_[i]);
        if (!widget) {
            continue;
        }
        if (const auto found = laidOut.find(static_cast<int>(i) + 1); found != laidOut.end()) {
            widget->setGeometry(found->second);
            continue;
        }
        const rt::Control& control = model_.controls[i];
        const QRect declared = declaredPlace(control, *widget);
        widget->setGeometry(isAnchored(control) && !openedClient_.isEmpty()
                                ? anchoredPlace(declared, control.anchors, openedClient_, client_->size())
                                : declared);
    }
}

QRect WindowWidget::declaredPlace(const rt::Control& control, const QWidget& widget) const {
    const rt::PixelRect pixels = rt::toPixels(control.position, metrics_);
    const QSize hint = widget.sizeHint();
    return {pixels.x, pixels.y, pixels.width > 0 ? pixels.width : hint.width(),
            pixels.height > 0 ? pixels.height : hint.height()};
}

QSize WindowWidget::leastClientSize() const {
    std::vector<LeastPlace> places;
    for (std::size_t i = 0; i < views_.size(); ++i) {
        QWidget* widget = placedAmongControls(views_[i]);
        if (!widget || widget->parentWidget() != client_) {
            continue;
        }
        const rt::Control& control = model_.controls[i];
        const bool anchored = isAnchored(control);
        places.push_back({anchored ? declaredPlace(control, *widget) : widget->geometry(), control.anchors,
                          leastShownSize(*widget), anchored});
    }
    return leastClient(places, openedClient_);
}

void WindowWidget::holdControlsWhole() {
    if (subWindow_) {
        // Its anchored controls follow it down to the least size they show whole at; the frame grows to hold
        // that.
        client_->setMinimumSize(leastClientSize());
        frameFollowsMinimum();
    }
}

QSize WindowWidget::roomOnScreen() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (subWindow_ || !screen) {
        return {};
    }
    // What the window holds over and under its client area: menu bar, toolbars, status bar.
    int around = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    for (const QWidget* bar : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (bar != client_ && bar != menuWidget() && (bar->inherits("QToolBar") || bar->inherits("QStatusBar"))) {
            around += bar->sizeHint().height();
        }
    }
    const QRect room = screen->availableGeometry().marginsRemoved(kFrameAllowance);
    return {room.width(), room.height() - around};
}

rt::PixelRect WindowWidget::inPixels(const rt::Rect& units) const {
    return rt::windowToPixels(units, {metrics_, metricsOf(QApplication::font()), model_.flags.frame});
}

rt::Rect WindowWidget::inUnits(const QRect& pixels) const {
    return rt::windowToDialogUnits({pixels.x(), pixels.y(), pixels.width(), pixels.height()},
                                   {metrics_, metricsOf(QApplication::font()), model_.flags.frame});
}

QPoint WindowWidget::onScreen(QPoint corner, QSize size) const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return corner;
    }
    // A window's place is its frame's corner: the frame must fit beside it.
    const QSize framed = size.grownBy(frameAround());
    const QRect room = screen->availableGeometry();
    const int right = std::max(room.left(), room.right() + 1 - framed.width());
    const int bottom = std::max(room.top(), room.bottom() + 1 - framed.height());
    return {std::clamp(corner.x(), room.left(), right), std::clamp(corner.y(), room.top(), bottom)};
}

QMargins WindowWidget::frameAround() const {
    if (shownOnce_ && frameGeometry() != geometry()) {
        return {geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom()};
    }
    return kFrameAllowance;
}

QSize WindowWidget::clientSize() const {
    const rt::PixelRect declared = inPixels(model_.position);
    QRect used;
    for (const auto& view : views_) {
        QWidget* widget = placedAmongControls(view);
        if (widget && widget->parentWidget() == client_) {
            used = used.united(widget->geometry());
        }
    }
    const QSize needed = withMargin(used);
    QSize size(declared.width > 0 ? declared.width : needed.width(),
               declared.height > 0 ? declared.height : needed.height());
    // A size declared or kept in font units is no larger than the screen, whatever the font; the controls
    // may still need more, and then the client area scrolls.
    if (const QSize room = roomOnScreen(); room.isValid() && !model_.flags.frame) {
        if (size.width() > room.width()) {
            size.setWidth(std::max(room.width(), needed.width()));
        }
        if (size.height() > room.height()) {
            size.setHeight(std::max(room.height(), needed.height()));
        }
    }
    return size;
}

QSize WindowWidget::withMargin(const QRect& used) const {
    // As much room right and below the controls as a dialog unit margin of one character.
    const rt::PixelRect margin = rt::toPixels({0, 0, 4, 8}, metrics_);
    return {used.right() + 1 + margin.width, used.bottom() + 1 + margin.height};
}

void WindowWidget::placeWindow() {
    const Applying applying(applying_);
    if (subWindow_) {
        // It fills the frame's area, sized by its sub-window; restored by the user, it keeps its place.
        const rt::PixelRect corner = inPixels(model_.position);
        if (!subWindow_->isMaximized() && (model_.position.x != 0 || model_.position.y != 0)) {
            subWindow_->move(corner.x, corner.y);
        }
        return;
    }
    const QSize room = roomOnScreen();
    QSize client = clientSize();
    if (model_.flags.frame && room.isValid()) {
        // A frame's area holds windows, not controls of its own: it opens no larger than the screen has room
        // for, and the windows inside scroll where they need more.
        client = client.boundedTo(room);
    }
    if (!scroller_ && !model_.flags.frame && room.isValid() &&
        (client.width() > room.width() || client.height() > room.height())) {
        scrollClientArea();
    }
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    client_->setMinimumSize(client);
    QSize total;
    if (scroller_) {
        // As much of the client area as the screen has room for, with the scroll bars beside it.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller_);
        const int edges = 2 * scroller_->frameWidth();
        scroller_->setMinimumSize((client + QSize(bar + edges, bar + edges)).boundedTo(room));
        layout()->activate();
        total = minimumSizeHint();
        scroller_->setMinimumSize(0, 0);
    } else {
        layout()->activate();
        total = minimumSizeHint().expandedTo(client);
    }
    if (model_.flags.resizable) {
        if (!scroller_) {
            client_->setMinimumSize(0, 0);
        }
        resize(total);
    } else {
        setFixedSize(total);
    }

    const rt::PixelRect corner = inPixels(model_.position);
    if (model_.pixelCorner) {
        // The frame's corner, where the window's code put it against the screen's edges.
        move(onScreen({model_.pixelCorner->x, model_.pixelCorner->y}, total));
    } else if (model_.position.x != 0 || model_.position.y != 0) {
        move(onScreen({corner.x, corner.y}, total));
    } else if (!shownOnce_) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area = over_ ? over_->frameGeometry() : screen ? screen->availableGeometry() : QRect();
        if (area.isValid()) {
            // Centred over a smaller window, it still stays whole on the screen where it can.
            move(onScreen(area.center() - QPoint(total.width() / 2, total.height() / 2), total));
        }
    } else {
        // Grown where it stands: back onto the screen as far as it has to.
        move(onScreen(pos(), total));
    }
}

void WindowWidget::scrollClientArea() {
    scroller_ = new QScrollArea(this);
    scroller_->setObjectName(QStringLiteral("scroller"));
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setWidgetResizable(true);
    scroller_->setWidget(takeCentralWidget());
    setCentralWidget(scroller_);
}

void WindowWidget::applyFlags(bool firstTime) {
    if (subWindow_) {
        return; // the frame's sub-window is its window
    }
    Qt::WindowFlags flags = model_.flags.toolWindow ? Qt::Tool : Qt::Window;
    flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
             Qt::WindowMinimizeButtonHint;
    if (model_.flags.resizable) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    if (model_.flags.onTop || overOnTop_) {
        flags |= Qt::WindowStaysOnTopHint;
    }
    if (flags == windowFlags()) {
        return;
    }
    const bool wasVisible = isVisible();
    setWindowFlags(flags); // hides the window
    if (!firstTime && wasVisible) {
        show();
    }
}

void WindowWidget::applyHidden() {
    const Applying applying(applying_);
    if (subWindow_) {
        // A window inside the frame fills the frame's area until the user restores it to its own size.
        setVisible(!model_.flags.hidden);
        if (model_.flags.hidden) {
            subWindow_->hide();
        } else if (!shownOnce_) {
            subWindow_->showMaximized();
        } else {
            subWindow_->show();
        }
        frameFollowsMinimum();
        shownOnce_ = shownOnce_ || !model_.flags.hidden;
        return;
    }
    if (!model_.flags.hidden || keepOnTaskbar_) {
        if (model_.minimised || (model_.flags.hidden && keepOnTaskbar_)) {
            if (!isMinimized() || !isVisible()) {
                showMinimized();
            }
        } else if (!isVisible() || isMinimized()) {
            showNormal();
            if (!shownOnce_ && model_.flags.slides) {
                slide(true);
            }
        }
        shownOnce_ = true;
    } else {
        hide();
    }
}

void WindowWidget::applyLook() {
    applyFontAndColours(*this, model_.font, {});
    applyFontAndColours(*client_, {}, model_.colours);
    metrics_ = metricsOf(font());
    for (auto& view : views_) {
        if (auto* list = dynamic_cast<ListView*>(view.get())) {
            list->takeMetrics(metrics_);
        }
    }
}

void WindowWidget::showWallpaper() {
    if (wallpaper_.isNull() || client_->size().isEmpty()) {
        return;
    }
    QPalette palette = client_->palette();
    palette.setBrush(QPalette::Window, wallpaper_.scaled(client_->size(), Qt::IgnoreAspectRatio,
                                                         Qt::SmoothTransformation));
    client_->setPalette(palette);
    client_->setAutoFillBackground(true);
}

void WindowWidget::applyStatusZones() {
    if (model_.statusZones.empty() && zones_.empty()) {
        return;
    }
    const bool sameZones = zones_.size() == model_.statusZones.size() &&
                           std::all_of(zones_.begin(), zones_.end(),
                                       [](const QPointer<QLabel>& zone) { return !zone.isNull(); });
    if (!sameZones) {
        for (auto& zone : zones_) {
            delete zone.data();
        }
        zones_.clear();
        for (std::size_t i = 0; i < model_.statusZones.size(); ++i) {
            auto* label = new QLabel;
            label->setObjectName(QStringLiteral("zone%1").arg(i + 1));
            statusBar()->addWidget(label, model_.statusZones[i].width < 0 ? 1 : 0);
            zones_.emplace_back(label);
        }
    }
    for (std::size_t i = 0; i < zones_.size(); ++i) {
        const rt::StatusZone& zone = model_.statusZones[i];
        zones_[i]->setText(QString::fromStdString(zone.text));
        if (zone.width > 0) {
            zones_[i]->setFixedWidth(rt::toPixels({0, 0, zone.width, 0}, metrics_).width);
        }
    }
}

void WindowWidget::applyFocus() {
    if (QWidget* widget = controlWidget(model_.focus)) {
        widget->setFocus(Qt::OtherFocusReason);
    }
}

void WindowWidget::windowChanged(const rt::WindowState& changed, rt::WindowProperty property) {
    if (property == rt::WindowProperty::Position && changed.position == model_.position &&
        changed.pixelCorner == model_.pixelCorner) {
        return; // the echo of the user's own move
    }
    rt::copyProperty(property, changed, model_);
    const Applying applying(applying_);
    switch (property) {
    case rt::WindowProperty::Caption:
        setWindowTitle(QString::fromStdString(model_.caption));
        break;
    case rt::WindowProperty::Position:
        placeWindow();
        break;
    case rt::WindowProperty::Icon:
        setWindowIcon(loadIcon(model_.icon));
        break;
    case rt::WindowProperty::Font:
    case rt::WindowProperty::Colours:
        applyLook();
        placeControls();
        applyStatusZones();
        placeWindow();
        holdControlsWhole();
        break;
    case rt::WindowProperty::StatusZones:
        applyStatusZones();
        break;
    case rt::WindowProperty::Flags:
        applyFlags(false);
        placeWindow();
        applyHidden();
        break;
    case rt::WindowProperty::Minimised:
        // A window waiting on the taskbar in place of the tray is left as it is when only its minimised mark
        // is cleared: the user restored it and its thread shows it next. Minimised again on the way, the
        // window manager's late answer would read as the user's own minimise and hide it once more.
        if (model_.minimised || !(model_.flags.hidden && keepOnTaskbar_)) {
            applyHidden();
        }
        break;
    case rt::WindowProperty::Focus:
        applyFocus();
        break;
    case rt::WindowProperty::BroughtToFront:
        if (subWindow_) {
            subWindow_->mdiArea()->setActiveSubWindow(subWindow_);
            break;
        }
        if (isMinimized() && !model_.minimised) {
            showNormal();
        }
        raise();
        activateWindow();
        break;
    case rt::WindowProperty::Timer:
    case rt::WindowProperty::AlertKeys:
    case rt::WindowProperty::Tray:
        break;
    }
}

void WindowWidget::controlChanged(const rt::Control& changed, rt::ControlProperty property) {
    const int number = changed.number;
    if (number < 1 || number > static_cast<int>(model_.controls.size())) {
        return;
    }
    rt::Control& control = model_.controls[number - 1];
    rt::copyProperty(property, changed, control);
    if (views_[number - 1]) {
        views_[number - 1]->apply(control, property);
    }
    if (affectsOthers(property)) {
        refreshStates();
    }
    if (resizesItself(control, property)) {
        placeControls();
        if (model_.position.width <= 0 || model_.position.height <= 0) {
            placeWindow();
        } else {
            growToHoldControls();
        }
    }
}

void WindowWidget::growToHoldControls() {
    if (subWindow_ || !shownOnce_) {
        return;
    }
    QRect used;
    for (const auto& view : views_) {
        QWidget* widget = placedAmongControls(view);
        if (widget && widget->parentWidget() == client_ && !widget->isHidden()) {
            used = used.united(widget->geometry());
        }
    }
    const QSize needed = withMargin(used);
    const QSize more(std::max(0, needed.width() - client_->width()), std::max(0, needed.height() - client_->height()));
    if (more.isNull()) {
        return;
    }
    // Reported as the user's own resize would be, so the model keeps the new size.
    QSize grown = size() + more;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().marginsRemoved(frameAround()).size() : QSize();
    if (room.isValid() && (grown.width() > room.width() || grown.height() > room.height())) {
        // No larger than the screen holds with its frame: past that, the client area scrolls.
        if (!scroller_) {
            scrollClientArea();
        }
        client_->setMinimumSize(client_->minimumSize().expandedTo(needed));
        grown = grown.boundedTo(room);
    }
    if (model_.flags.resizable) {
        resize(grown);
    } else {
        setFixedSize(grown);
    }
    move(onScreen(frameGeometry().topLeft(), grown));
}

void WindowWidget::showAhead(const rt::Control& changed, rt::ControlProperty property) {
    if (changed.number >= 1 && changed.number <= static_cast<int>(model_.controls.size())) {
        rt::copyProperty(property, changed, model_.controls[changed.number - 1]);
        if (affectsOthers(property)) {
            refreshStates();
        }
    }
}

void WindowWidget::closeFromModel() {
    closing_ = true;
    releaseWindowsInside();
    if (model_.flags.slides && isVisible() && !isMinimized()) {
        slide(false);
    } else {
        hide();
        if (subWindow_) {
            subWindow_->hide();
            frameFollowsMinimum();
            subWindow_->deleteLater(); // and this window with it
        } else {
            deleteLater();
        }
    }
}

// The frame's area counts the minimum of each window inside, but only when asked again.
void WindowWidget::frameFollowsMinimum() {
    if (QMdiArea* area = subWindow_ ? subWindow_->mdiArea() : nullptr) {
        area->updateGeometry();
    }
}

void WindowWidget::releaseWindowsInside() {
    if (!frameArea_) {
        return;
    }
    // The windows inside belong to the renderer until their own threads close them, not to the frame.
    for (QMdiSubWindow* inside : frameArea_->subWindowList()) {
        if (QWidget* held = inside->widget()) {
            held->hide();
            held->setParent(nullptr);
        }
    }
}

void WindowWidget::slide(bool in) {
    constexpr int kSlideMilliseconds = 200;
    const QPoint place = pos();
    const QPoint away = place - QPoint(width(), height());
    auto* animation = new QPropertyAnimation(this, "pos", this);
    animation->setDuration(kSlideMilliseconds);
    animation->setStartValue(in ? away : place);
    animation->setEndValue(in ? place : away);
    sliding_ = true;
    QObject::connect(animation, &QPropertyAnimation::finished, this, [this, in] {
        sliding_ = false;
        if (!in) {
            hide();
            deleteLater();
        }
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void WindowWidget::keepOnTaskbar(bool keep) {
    if (keep != keepOnTaskbar_) {
        keepOnTaskbar_ = keep;
        applyHidden();
    }
}

void WindowWidget::send(rt::Event input) {
    if (closing_ || !finishTyping(input)) {
        return;
    }
    input.window = model_.id;
    rt::postInput(std::move(input));
}

bool WindowWidget::finishTyping(const rt::Event& before) {
    // The window's own focus widget, not the application's: keys reach it whenever the window has the
    // keyboard, also before the toolkit has noticed the window became active.
    const int typedInto = controlOf(focusWidget());
    if (!rt::comesAfterTyping(before, typedInto) || !views_[typedInto - 1]) {
        return true;
    }
    return views_[typedInto - 1]->finishTyping();
}

bool WindowWidget::isAlertKey(const std::string& name) const {
    if (contains(model_.alertKeys, name)) {
        return true;
    }
    const rt::Control* focused = model_.find(model_.focus);
    return focused && contains(focused->alertKeys, name);
}

bool WindowWidget::takeKey(const QKeyEvent& event) {
    const std::string name = keyName(event);
    if (name.empty()) {
        return false;
    }
    auto input = rt::keyInput(model_, name);
    if (!input) {
        return false;
    }
    if (input->number == rt::event::Accepted) {
        // Clicked as the user would see it: the button shows itself pressed.
        for (const auto& [widget, number] : numbers_) {
            if (auto* button = qobject_cast<QAbstractButton*>(widget); button && number == input->control) {
                button->click();
                return true;
            }
        }
    }
    send(std::move(*input));
    return true;
}

void WindowWidget::takeSoloModifier(const std::string& name) {
    if (name.empty() || !isAlertKey(name)) {
        return;
    }
    rt::Event input;
    input.number = rt::event::AlertKey;
    input.control = model_.focus;
    input.key = name;
    send(std::move(input));
}

bool WindowWidget::takeMouseButton(QWidget* pressed, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    const std::string name = mouseButtonName(button, modifiers);
    if (name.empty()) {
        return false;
    }
    if (button == Qt::RightButton) {
        const int clicked = controlOf(pressed);
        if (clicked != 0 && clicked != model_.focus && pressed->focusPolicy() != Qt::NoFocus) {
            pressed->setFocus(Qt::MouseFocusReason);
            focusReached(pressed);
        }
    }
    if (!isAlertKey(name)) {
        return false;
    }
    rt::Event input;
    input.number = rt::event::AlertKey;
    input.control = model_.focus;
    input.key = name;
    // The edit menu works on the entry's selection, which the model does not follow as it moves.
    const rt::Control* focused = model_.find(model_.focus);
    const bool plainText = focused && (focused->picture.empty() || focused->picture.rfind("@s", 0) == 0 ||
                                       focused->picture.rfind("@S", 0) == 0);
    const auto* edit = qobject_cast<const QLineEdit*>(QApplication::focusWidget());
    if (edit && plainText) {
        const int from = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        const int to = edit->hasSelectedText() ? edit->selectionEnd() : edit->cursorPosition();
        input.span = std::pair{from, to};
        input.value = edit->text().toStdString();
    }
    send(std::move(input));
    return true;
}

bool WindowWidget::takeWheel(QWidget* turned, const QWheelEvent& event) {
    if (!contains(model_.alertKeys, "MouseWheel")) {
        return false;
    }
    const int pointed = controlOf(turned);
    const rt::Control* control = model_.find(pointed);
    if (control && control->kind == rt::ControlKind::Text) {
        return false; // a text scrolls its own lines
    }
    rt::Event input;
    input.number = rt::event::AlertKey;
    input.control = model_.focus;
    input.key = "MouseWheel";
    input.wheelDelta = event.angleDelta().y();
    input.pointed = pointed;
    send(std::move(input));
    return true;
}

int WindowWidget::controlOf(QWidget* widget) const {
    for (QWidget* w = widget; w && w != this; w = w->parentWidget()) {
        if (const auto found = numbers_.find(w); found != numbers_.end()) {
            return found->second;
        }
    }
    return 0;
}

void WindowWidget::focusReached(QWidget* widget) {
    for (QWidget* w = widget; w && w != this; w = w->parentWidget()) {
        const auto found = numbers_.find(w);
        if (found == numbers_.end()) {
            continue;
        }
        if (found->second != model_.focus) {
            model_.focus = found->second;
            rt::Event input;
            input.number = rt::event::Selected;
            input.control = found->second;
            send(std::move(input));
        }
        return;
    }
}

void WindowWidget::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    // The window's thread decides; it closes the window, or keeps it open.
    event->ignore();
    rt::Event input;
    input.number = rt::event::CloseWindow;
    input.closeReason = rt::CloseReason::CloseBox;
    send(std::move(input));
}

void WindowWidget::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (applying_ || closing_) {
        return;
    }
    if (event->type() == QEvent::ActivationChange) {
        rt::Event input;
        input.number = isActiveWindow() ? rt::event::GainFocus : rt::event::LoseFocus;
        send(std::move(input));
    } else if (event->type() == QEvent::WindowStateChange) {
        const bool minimised = isMinimized();
        const bool waitingInPlaceOfTray = keepOnTaskbar_ && model_.flags.hidden;
        rt::Event input;
        if (!minimised && waitingInPlaceOfTray) {
            // Restored from the taskbar in its place, as the tray icon's activation: told once, or its thread
            // would bring the window forward twice and close a menu the user opened in between.
            input.number = rt::event::TrayActivated;
        } else if (minimised && !model_.minimised && !waitingInPlaceOfTray) {
            input.number = rt::event::Iconize;
        } else if (!minimised && model_.minimised) {
            input.number = rt::event::Restore;
        } else {
            return;
        }
        send(std::move(input));
    }
}

void WindowWidget::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    scheduleGeometryReport();
}

void WindowWidget::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    showWallpaper();
    if (model_.flags.resizable || std::any_of(model_.controls.begin(), model_.controls.end(), isAnchored)) {
        placeControls(); // anchored and laid-out controls follow the client area
    }
    scheduleGeometryReport();
}

void WindowWidget::scheduleGeometryReport() {
    if (applying_ || closing_ || sliding_ || !shownOnce_ || reportScheduled_ || isMinimized()) {
        return;
    }
    reportScheduled_ = true;
    QTimer::singleShot(0, this, [this] { reportGeometry(); });
}

void WindowWidget::reportGeometry() {
    reportScheduled_ = false;
    if (closing_ || !isVisible() || isMinimized()) {
        return;
    }
    const rt::Rect units = inUnits({x(), y(), client_->width(), client_->height()});
    if (units == model_.position) {
        return;
    }
    model_.position = units;
    rt::Event input;
    input.number = rt::event::Sized;
    input.position = units;
    send(std::move(input));
}

} // namespace qtview
