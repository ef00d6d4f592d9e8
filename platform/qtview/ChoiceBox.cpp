/*
 * A combo box whose popup list is made wide enough for its longest entry, even when the closed box
 * is narrower.
 */
#include "platform/qtview/ChoiceBox.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace qtview {

ChoiceBox::ChoiceBox(QWidget* parent) : QComboBox(parent) {}

// Nothing here watches the entries, so call this again after changing them; font and style changes
// are handled below.
void ChoiceBox::fitPopup() {
    const QFontMetrics metrics = view()->fontMetrics();
    int widest = 0;
    for (int i = 0; i < count(); ++i) {
        widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
    }
    // What the closed control would need to show the widest entry whole, as the style measures it.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = isEditable();
    option.frame = hasFrame();
    int width = style()
                    ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, metrics.height()), this)
                    .width();
    // A list that scrolls loses width to its scroll bar: with 10 visible, 11 entries add its
    // extent.
    if (count() > maxVisibleItems()) {
        width += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view());
    }
    // An empty list drops the minimum left from earlier entries.
    view()->setMinimumWidth(count() > 0 ? width : 0);
}

void ChoiceBox::changeEvent(QEvent* event) {
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        fitPopup();
    }
}

} // namespace qtview
