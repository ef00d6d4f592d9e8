/*
 * Walks a record's columns in layout order and turns the first value that its field kind cannot
 * hold into a message naming the field; kinds other than date, time and decimal pass unchecked.
 */
#include "platform/store/StoredValueRanges.h"

#include "platform/store/FileMessages.h"

#include <cmath>

namespace store {

std::optional<FileMessage> unstorableValue(const Layout& layout, const std::vector<Value>& values) {
    for (int column = 0; column < layout.columnCount() && column < static_cast<int>(values.size()); ++column) {
        const FieldInfo& field = layout.fieldOfColumn(column);
        const Value& value = values[static_cast<std::size_t>(column)];
        switch (field.kind) {
        case FieldKind::Date:
            if (!isStorableDate(asInteger(value)))
                return messages::valueCheck(CheckKind::Range, field.name, kDateRange);
            break;
        case FieldKind::Time:
            if (!isStorableTime(asInteger(value)))
                return messages::valueCheck(CheckKind::Range, field.name, kTimeRange);
            break;
        case FieldKind::Decimal:
            // A decimal column whose value is held as something other than a double passes here,
            // since just a double can be NaN or infinite.
            if (const auto* real = std::get_if<double>(&value); real != nullptr && !std::isfinite(*real))
                return messages::notANumber(field.name);
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

} // namespace store
