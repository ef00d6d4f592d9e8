/*
 * Puts Qt's font chooser and a list of colours into one dialog with a single pair of buttons. The
 * constructor sets both to the given font, and chosen puts the two selections together again as
 * one runtime font. Attributes the given font leaves to be inherited are filled from the
 * application's font, so they come back from chosen as fixed values.
 */
#include "platform/qtview/FontColourDialog.h"

#include "platform/qtview/Colours.h"
#include "platform/qtview/Fonts.h"
#include "platform/runtime/NamedColours.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QPixmap>
#include <QVBoxLayout>

namespace qtview {
namespace {

// A colour without a QColor of its own is painted in the application's text colour.
QIcon swatch(rt::Colour colour) {
    QPixmap pixels(16, 16);
    pixels.fill(toQColor(colour).value_or(QApplication::palette().text().color()));
    return QIcon(pixels);
}

} // namespace

FontColourDialog::FontColourDialog(const rt::Font& font, QWidget* owner)
    : QDialog(owner), fonts_(new QFontDialog(toQFont(font, QApplication::font()), this)),
      colours_(new QComboBox(this)) {
    setObjectName(QStringLiteral("FontDialog"));
    // Qt's chooser as a part of this window: its own buttons give way to this window's.
    fonts_->setOption(QFontDialog::NoButtons);
    // A QFontDialog is a window of its own even with a parent; this flag makes it an ordinary
    // child the layout can place.
    fonts_->setWindowFlags(Qt::Widget);
    colours_->setObjectName(QStringLiteral("FontColour"));
    // Each entry carries its colour as item data, which findData searches and chosen reads, so the
    // order of the list is free to change.
    colours_->addItem(swatch(rt::kOwnColour), QStringLiteral("Automatic"), rt::kOwnColour);
    for (const auto& [name, colour] : rt::kNamedColours)
        colours_->addItem(swatch(colour), QString::fromUtf8(name), colour);
    int shown = colours_->findData(font.colour);
    if (shown < 0) {
        colours_->insertItem(0, swatch(font.colour), QStringLiteral("Custom"), font.colour);
        // The insertion at the top moved the other entries down by one, and the new one is at 0.
        shown = 0;
    }
    colours_->setCurrentIndex(shown);

    auto* colourRow = new QFormLayout;
    colourRow->addRow(QStringLiteral("&Colour:"), colours_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fonts_);
    layout->addLayout(colourRow);
    layout->addWidget(buttons);
}

rt::Font FontColourDialog::chosen() const {
    return fromQFont(fonts_->currentFont(), colours_->currentData().toInt());
}

} // namespace qtview
