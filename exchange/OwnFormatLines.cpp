/*
 * Each line is begun in the CSV engine, filled field by field and then added as a whole. A field's
 * picture and its column stand at the same index in chosen_ and columns_, so the two must keep the
 * same length and order.
 */
#include "exchange/OwnFormatLines.h"

namespace {

constexpr const char* kHeaderPicture = "@s50";

} // namespace

// The columns are worked out from the member because the parameter has already been moved from;
// this needs chosen_ to be declared before columns_.
OwnFormatLines::OwnFormatLines(CsvExchange& csv, const store::Layout& layout, std::vector<ExportField> chosen)
    : csv_(csv), chosen_(std::move(chosen)), columns_(exportColumns(layout, chosen_)) {}

bool OwnFormatLines::writeHeader() {
    csv_.CsvNewLine();
    for (const ExportField& field : chosen_)
        csv_.CsvAppendField(field.name, true, kHeaderPicture);
    return csv_.CsvAddLine();
}

bool OwnFormatLines::writeRecord(const std::vector<store::Value>& values) {
    csv_.CsvNewLine();
    for (std::size_t i = 0; i < chosen_.size(); ++i) {
        // A field without a column still adds an empty entry, so the fields after it stay under
        // their headings.
        const int column = columns_[i];
        if (column == kNoColumn)
            csv_.CsvAppendField("", false, chosen_[i].picture);
        else
            csv_.CsvAppendField(csvValueOf(values[static_cast<std::size_t>(column)]), false, chosen_[i].picture);
    }
    return csv_.CsvAddLine();
}
