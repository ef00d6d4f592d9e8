// The widget of a drop list or combo: the list it drops is at least as wide as its widest entry, as desktops
// show them, however narrow the closed control stands.
#pragma once

#include <QComboBox>

namespace qtview {

class ChoiceBox final : public QComboBox {
public:
    explicit ChoiceBox(QWidget* parent);

    // Widens the dropped list for the entries and font it has now; call it after changing the entries.
    void fitPopup();

protected:
    void changeEvent(QEvent* event) override;
};

} // namespace qtview
