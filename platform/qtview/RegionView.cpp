/*
 * Shows a decoded preview page in a scroll area and turns a left click on that area into an
 * Accepted event. A new value is decoded first, then the scale and the canvas size are worked out
 * from it. The canvas keeps no page data of its own: it reads picture, rectangle and scale back
 * from the region whenever it paints. Later property changes go through the same routines the
 * constructor uses.
 */
#include "platform/qtview/RegionView.h"

#include "platform/qtview/PagePainter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace qtview {

namespace {

constexpr int kMargin = 12; // backdrop around the page, pixels
constexpr int kShadow = 3;

} // namespace

// The page itself, as large as the zoom makes it, inside the region's scrolling area.
class PageCanvas final : public QWidget {
public:
    explicit PageCanvas(const RegionWidget& region) : region_(region) {
        setObjectName(QStringLiteral("page"));
        // Qt clears nothing behind an opaque widget, so paintEvent has to cover the whole
        // rectangle itself, even when there is no page.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        const auto& picture = region_.picture();
        if (!picture) {
            return;
        }
        const QRectF sheet = region_.sheet();
        painter.fillRect(sheet.translated(kShadow, kShadow), palette().color(QPalette::Shadow));
        painter.fillRect(sheet, Qt::white);
        // The clip is set while the painter still works in canvas coordinates; after the
        // translation the page's own top left corner is the origin.
        painter.setClipRect(sheet);
        painter.translate(sheet.topLeft());
        paintPage(painter, picture->page, region_.pixelsPerThousandth());
    }

private:
    const RegionWidget& region_;
};

RegionWidget::RegionWidget(QWidget* parent) : QScrollArea(parent) {
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWidgetResizable(false);
    setFocusPolicy(Qt::NoFocus);
    showValue({});
}

void RegionWidget::showValue(const std::string& value) {
    picture_ = pages::decodePreview(value);
    // A plain region is a clickable area over whatever lies behind it: no frame, no background.
    setFrameShape(picture_ ? QFrame::StyledPanel : QFrame::NoFrame);
    viewport()->setAutoFillBackground(picture_.has_value());
    viewport()->setBackgroundRole(QPalette::Dark);
    if (!picture_) {
        // takeWidget gives up ownership, so the canvas has to be deleted here; canvas_ then turns
        // null by itself and the next picture gets a new canvas.
        delete takeWidget();
        return;
    }
    if (!canvas_) {
        canvas_ = new PageCanvas(*this);
        setWidget(canvas_);
    }
    fitPage();
}

QRectF RegionWidget::sheet() const {
    if (!picture_) {
        return {};
    }
    return {kMargin, kMargin, picture_->page.size.width * scale_, picture_->page.size.height * scale_};
}

void RegionWidget::fitPage() {
    if (!picture_ || !canvas_) {
        return;
    }
    const pages::PageSize& size = picture_->page.size;
    if (picture_->zoom > 0) {
        // At 96 dots per inch and a zoom of 50 this gives 0.048 pixels per thousandth, so a page
        // 8000 wide is drawn 384 pixels wide.
        scale_ = logicalDpiX() / 1000.0 * picture_->zoom / 100.0;
    } else {
        // As wide as the region, with room kept for the scroll bar a page that tall needs.
        const int room =
            maximumViewportSize().width() - verticalScrollBar()->sizeHint().width() - 2 * kMargin - kShadow;
        // The maximum viewport size does not depend on which bars are showing, so a bar that comes
        // or goes cannot change the scale. With 644 pixels and a 17 pixel bar, room is 644 - 17 -
        // 24 - 3 = 600. A region too narrow for the margins still gets one pixel.
        scale_ = size.width > 0 ? std::max(room, 1) / static_cast<double>(size.width) : 0;
    }
    const QRectF page = sheet();
    canvas_->resize(static_cast<int>(std::ceil(page.right())) + kMargin + kShadow,
                    static_cast<int>(std::ceil(page.bottom())) + kMargin + kShadow);
    // Another page of the same size causes no resize, so the repaint has to be asked for.
    canvas_->update();
}

void RegionWidget::mouseReleaseEvent(QMouseEvent* event) {
    // The canvas leaves mouse events unhandled, so a click on the page rises to here too; letting
    // go outside the visible area does not count.
    if (event->button() == Qt::LeftButton && viewport()->rect().contains(event->position().toPoint()) &&
        onClick) {
        onClick();
    }
}

void RegionWidget::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // Only a page fitted to the width depends on the region's size.
    if (picture_ && picture_->zoom <= 0) {
        fitPage();
    }
}

RegionView::RegionView(const rt::Control& control, InputSink& sink, QWidget* parent)
    : ControlView(control, sink), region_(new RegionWidget(parent)) {
    region_->setObjectName(QString::fromStdString(control.useName));
    region_->setToolTip(QString::fromStdString(control.tip));
    region_->showValue(control.value);
    applyLook(*region_, control);
    region_->onClick = [this] {
        rt::Event input;
        input.number = rt::event::Accepted;
        send(std::move(input));
    };
}

QWidget* RegionView::placedWidget() {
    return region_;
}

void RegionView::apply(const rt::Control& control, rt::ControlProperty property) {
    switch (property) {
    case rt::ControlProperty::Value:
        region_->showValue(control.value);
        break;
    case rt::ControlProperty::Tip:
        region_->setToolTip(QString::fromStdString(control.tip));
        break;
    case rt::ControlProperty::Font:
    case rt::ControlProperty::Colours:
        applyLook(*region_, control);
        break;
    default:
        break;
    }
}

} // namespace qtview
