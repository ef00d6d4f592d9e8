// The date picker: a calendar with OK and Cancel, placed where the program asks.
#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;

namespace qtview {

class DatePickerDialog final : public QDialog {
public:
    DatePickerDialog(QWidget* parent, const QString& caption, QDate date);
    QDate date() const;

private:
    QCalendarWidget* calendar_;
};

} // namespace qtview
