// A picture drawn stretched over the widget, repeated across it, or at its natural size in the middle.
#pragma once

#include "platform/runtime/Control.h"

#include <QPixmap>
#include <QWidget>

namespace qtview {

class ImageWidget final : public QWidget {
public:
    explicit ImageWidget(QWidget* parent) : QWidget(parent) {}
    void setPicture(QPixmap pixmap, rt::ImageLayout layout);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap pixmap_;
    rt::ImageLayout layout_ = rt::ImageLayout::Stretched;
};

} // namespace qtview
