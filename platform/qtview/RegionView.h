// A region: an area that tells when it is clicked, and that shows a report page when its value is a
// preview picture (pages::encodePreview), as the report preview's page control holds.
//
//   region clicked -> Accepted
//
// The page is drawn white on a dark backdrop at the picture's zoom (per cent of its real size, 0 = as
// wide as the region), scrolling when it is larger than the region.
#pragma once

#include "platform/pages/PagePreview.h"
#include "platform/qtview/ControlView.h"

#include <QPointer>
#include <QScrollArea>

#include <functional>
#include <optional>

namespace qtview {

class PageCanvas;

class RegionWidget final : public QScrollArea {
public:
    explicit RegionWidget(QWidget* parent);

    // Shows the page the value holds; any other value shows nothing.
    void showValue(const std::string& value);
    const std::optional<pages::PreviewPicture>& picture() const { return picture_; }
    double pixelsPerThousandth() const { return scale_; }
    // Where the page lies on the widget that draws it (the scrolled one, named "page"), in pixels.
    QRectF sheet() const;

    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitPage();

    std::optional<pages::PreviewPicture> picture_;
    QPointer<PageCanvas> canvas_;
    double scale_ = 0; // device-independent pixels per thousandth of an inch
};

class RegionView final : public ControlView {
public:
    RegionView(const rt::Control& control, InputSink& sink, QWidget* parent);
    QWidget* placedWidget() override;
    QWidget* focusWidget() override { return nullptr; }
    void apply(const rt::Control& control, rt::ControlProperty property) override;

private:
    QPointer<RegionWidget> region_;
};

} // namespace qtview
