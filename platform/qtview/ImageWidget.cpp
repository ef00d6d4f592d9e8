/*
 * Holds one picture and paints it by the chosen layout, drawing nothing while there is none.
 */
#include "platform/qtview/ImageWidget.h"

#include <QPainter>

namespace qtview {

void ImageWidget::setPicture(QPixmap pixmap, rt::ImageLayout layout) {
    pixmap_ = std::move(pixmap);
    layout_ = layout;
    // The size hint follows the picture, so the layout must be told of it as well as the widget
    // repainted.
    updateGeometry();
    update();
}

QSize ImageWidget::sizeHint() const {
    // Pixels are divided by the picture's device pixel ratio: 64 pixels at ratio 2 ask for 32.
    return pixmap_.isNull() ? QSize(16, 16) : pixmap_.deviceIndependentSize().toSize();
}

void ImageWidget::paintEvent(QPaintEvent*) {
    if (pixmap_.isNull()) {
        return;
    }
    QPainter painter(this);
    switch (layout_) {
    case rt::ImageLayout::Stretched:
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), pixmap_);
        break;
    case rt::ImageLayout::Tiled:
        painter.drawTiledPixmap(rect(), pixmap_);
        break;
    case rt::ImageLayout::Centred: {
        const QSize size = pixmap_.deviceIndependentSize().toSize();
        // A picture larger than the widget is cut evenly on both sides: 140 wide in 100 starts at
        // -20.
        painter.drawPixmap(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size),
                           pixmap_);
        break;
    }
    }
}

} // namespace qtview
