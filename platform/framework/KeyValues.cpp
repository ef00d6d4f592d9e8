/*
 * Turns records and typed text into the values of a key's components and compares such values.
 * keyValues lines up a record's columns in key order; sameKeyValues compares two of those lists,
 * which tells KeyOrderSource when it has read past an anchor or out of its range. For a locator,
 * locatorValue reads the typed text and extremeValue supplies the components behind it. All four
 * are free functions that keep no state.
 */
#include "platform/framework/KeyValues.h"

#include "platform/core/CaseFolding.h"
#include "platform/store/FieldTypes.h"

#include <cstdint>
#include <limits>

namespace fw {

// The key must be a valid index into the layout's keys, as it is used without a check. A field
// contributes its first column alone.
std::vector<store::Value> keyValues(const store::Layout& layout, int key,
                                    const std::vector<store::Value>& columns) {
    std::vector<store::Value> values;
    for (const store::KeyComponent& component : layout.keys()[key].components)
        values.push_back(columns[layout.fields()[component.field].firstColumn]);
    return values;
}

bool sameKeyValues(const store::KeyInfo& key, const std::vector<store::Value>& a,
                   const std::vector<store::Value>& b, std::size_t count) {
    // The shorter list ends the comparison too, so a count above the number of components is
    // harmless, and a count of 0 gives true.
    for (std::size_t i = 0; i < count && i < a.size() && i < b.size(); ++i) {
        const auto* textA = std::get_if<std::string>(&a[i]);
        const auto* textB = std::get_if<std::string>(&b[i]);
        // Only a case-blind key ignores trailing blanks as well. Other values must match exactly,
        // including the type held: the integer 1 and the real 1.0 differ.
        if (textA && textB && key.caseBlind) {
            if (!core::equalsIgnoringCase(store::withoutTrailingBlanks(*textA),
                                          store::withoutTrailingBlanks(*textB)))
                return false;
        } else if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

store::Value extremeValue(const store::FieldInfo& field, bool highest) {
    using store::FieldKind;
    switch (field.kind) {
    case FieldKind::ULong:
        return highest ? std::int64_t{std::numeric_limits<std::uint32_t>::max()} : std::int64_t{0};
    case FieldKind::Short:
        return std::int64_t{highest ? std::numeric_limits<std::int16_t>::max()
                                    : std::numeric_limits<std::int16_t>::min()};
    case FieldKind::UShort:
        return highest ? std::int64_t{std::numeric_limits<std::uint16_t>::max()} : std::int64_t{0};
    case FieldKind::Byte:
        return highest ? std::int64_t{255} : std::int64_t{0};
    case FieldKind::Decimal:
        // lowest() is needed here, since min() of a double is the smallest positive number, not
        // the most negative one.
        if (field.isReal())
            return highest ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
        return highest ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    case FieldKind::String:
    case FieldKind::CString:
    case FieldKind::Memo: {
        // The highest code point, as often as the field holds whole characters.
        std::string text;
        // A width of 10 takes two characters of four bytes, 8 in all; a third would not fit.
        for (int i = 0; i + 4 <= field.width; i += 4)
            text += "\xF4\x8F\xBF\xBF";
        return highest ? store::Value{text} : store::Value{std::string()};
    }
    default: // LONG, DATE and TIME
        return std::int64_t{highest ? std::numeric_limits<std::int32_t>::max()
                                    : std::numeric_limits<std::int32_t>::min()};
    }
}

std::optional<store::Value> locatorValue(const store::FieldInfo& field, std::string_view text,
                                         const core::Picture& picture) {
    if (field.isText())
        return store::Value{std::string(text)};
    const auto value = picture.deformat(text);
    if (!value)
        return std::nullopt;
    if (field.isReal())
        return store::Value{*value};
    // The cast cuts off any fraction, so 12.7 becomes 12.
    return store::Value{static_cast<std::int64_t>(*value)};
}

} // namespace fw
