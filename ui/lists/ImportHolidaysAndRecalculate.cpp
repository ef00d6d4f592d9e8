/*
 * Recalculates once the import has returned, whatever came of it, as no result is looked at.
 */
#include "ui/lists/ImportHolidaysAndRecalculate.h"

#include "exchange/ImportWizard.h"
#include "ui/lists/ReCalcNextZozodDateForHolidays.h"

void ImportHolidaysAndRecalculate() {
    ImportHolidays();
    ReCalcNextZozodDateForHolidays();
}
