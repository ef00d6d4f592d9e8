// The font dialog: face, size and style from Qt's font chooser, and the text colour from a list of named
// colours beside it, chosen together in one window, as the program's "Text Font & Colour" asks.
#pragma once

#include "platform/runtime/Control.h"

#include <QDialog>

class QComboBox;
class QFontDialog;

namespace qtview {

class FontColourDialog final : public QDialog {
public:
    // The dialog starts on the font and its colour; a colour not among the named ones is offered first as it
    // is ("Custom"), and the control's own colour as "Automatic".
    FontColourDialog(const rt::Font& font, QWidget* owner);

    rt::Font chosen() const; // face, size and style, with the colour chosen

private:
    QFontDialog* fonts_;
    QComboBox* colours_;
};

} // namespace qtview
