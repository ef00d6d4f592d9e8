/*
 * Resolves export field names to column numbers of a layout and wraps stored values for the CSV
 * writer. exportColumns keeps one entry per field in the given order, with kNoColumn for a name
 * that does not resolve.
 */
#include "exchange/ExportColumns.h"

#include <charconv>

int exportColumn(const store::Layout& layout, std::string_view name) {
    int element = 1;
    if (const auto open = name.find('['); open != std::string_view::npos) {
        const auto close = name.find(']', open);
        // Also refuses a missing "]", since npos never equals the last index.
        if (close != name.size() - 1)
            return kNoColumn;
        const auto digits = name.substr(open + 1, close - open - 1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), element);
        // Refuses empty brackets and leftovers such as the x in [7x].
        if (error != std::errc() || end != digits.data() + digits.size())
            return kNoColumn;
        name = name.substr(0, open);
    }
    const int field = layout.findField(name);
    if (field < 0)
        return kNoColumn;
    const store::FieldInfo& info = layout.fields()[static_cast<std::size_t>(field)];
    if (element < 1 || element > info.arraySize)
        return kNoColumn;
    // Elements count from 1: with firstColumn 10, element 3 is column 12.
    return info.firstColumn + element - 1;
}

std::vector<int> exportColumns(const store::Layout& layout, const std::vector<ExportField>& fields) {
    std::vector<int> columns;
    columns.reserve(fields.size());
    for (const ExportField& field : fields)
        columns.push_back(exportColumn(layout, field.name));
    return columns;
}

CsvValue csvValueOf(const store::Value& value) {
    if (const auto* whole = std::get_if<std::int64_t>(&value))
        return CsvValue(*whole);
    if (const auto* decimal = std::get_if<double>(&value))
        return CsvValue(*decimal);
    // CsvValue holds only a view, so the stored value must outlive the result.
    return CsvValue(std::string_view(std::get<std::string>(value)));
}
