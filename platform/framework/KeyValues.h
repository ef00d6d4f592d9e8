// A record's values in the terms of one of its file's keys: what a list needs to find its place again, to
// keep within a range and to position a locator.
#pragma once

#include "platform/core/Picture.h"
#include "platform/store/Layout.h"
#include "platform/store/Row.h"

#include <optional>
#include <string_view>
#include <vector>

namespace fw {

// The key's component values, taken from a record's column values.
std::vector<store::Value> keyValues(const store::Layout& layout, int key,
                                    const std::vector<store::Value>& columns);

// The first `count` components equal, texts without regard to case when the key compares so.
bool sameKeyValues(const store::KeyInfo& key, const std::vector<store::Value>& a,
                   const std::vector<store::Value>& b, std::size_t count);

// The lowest or highest value the field can hold: fills the components after a locator's, so that the
// position lands before every record that has the located value.
store::Value extremeValue(const store::FieldInfo& field, bool highest);

// What a typed locator text means for the field: the text itself, or a number, date or time read through
// the picture of the column that shows the field. Nothing when the text cannot be read.
std::optional<store::Value> locatorValue(const store::FieldInfo& field, std::string_view text,
                                         const core::Picture& picture);

} // namespace fw
