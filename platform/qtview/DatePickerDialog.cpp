/*
 * Shows a calendar that itself holds the chosen day, so date() returns the current selection even
 * after Cancel; the caller has to check the dialog's result first.
 */
#include "platform/qtview/DatePickerDialog.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace qtview {

DatePickerDialog::DatePickerDialog(QWidget* parent, const QString& caption, QDate date)
    : QDialog(parent), calendar_(new QCalendarWidget(this)) {
    setWindowTitle(caption);
    setObjectName(QStringLiteral("DatePicker"));
    calendar_->setSelectedDate(date);
    calendar_->setGridVisible(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(calendar_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Return or Enter on a day sends this signal too, so the keyboard can pick a date without
    // reaching for OK.
    connect(calendar_, &QCalendarWidget::activated, this, &QDialog::accept); // a double-clicked day
}

QDate DatePickerDialog::date() const {
    return calendar_->selectedDate();
}

} // namespace qtview
