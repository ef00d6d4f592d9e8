/*
 * Turns the texts typed for a list's fields into conditions and tests records against them.
 * Query::read splits an optional sign from the value and stores the value ready to compare: text
 * trimmed and upper-cased, numbers read through the field's picture. Query::matches then fetches
 * the record's values through a callback and stops at the first condition that fails. Because the
 * typed side is prepared once in read, only the record's side is folded while matching.
 */
#include "platform/framework/Query.h"

#include "platform/core/CaseFolding.h"

#include <algorithm>
#include <array>
#include <utility>

namespace fw {
namespace {

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    // For "  ab " the first non-blank is at 2 and the last at 3, so 3 - 2 + 1 = 2 characters are
    // kept.
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Longer signs first, so "<=" is not read as "<" and "=".
constexpr std::array<std::pair<std::string_view, Query::Compare>, 6> kSigns{{
    {"<>", Query::Compare::NotEqual},
    {"<=", Query::Compare::LessOrEqual},
    {">=", Query::Compare::GreaterOrEqual},
    {"=", Query::Compare::Equal},
    {"<", Query::Compare::Less},
    {">", Query::Compare::Greater},
}};

bool isText(const core::Picture& picture) {
    return picture.kind() == core::PictureKind::Text || picture.kind() == core::PictureKind::Plain;
}

// A number held by a field that the query shows as text (a code), as plain digits.
std::string plainText(const store::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return std::to_string(*number);
    return core::Picture().format(std::get<double>(value));
}

// Gives -1, 0 or 1. The type of the wanted value decides how: a text is compared character by
// character, so "10" sorts before "9" there, while a number is compared by size and needs a record
// value that holds a number.
int compareValues(const store::Value& value, const store::Value& wanted) {
    if (const auto* other = std::get_if<std::string>(&wanted)) {
        const std::string shown = core::upperCase(trimmed(plainText(value)));
        const int compared = shown.compare(*other);
        return compared < 0 ? -1 : compared > 0 ? 1 : 0;
    }
    const double number = std::holds_alternative<double>(value) ? std::get<double>(value)
                                                                : double(std::get<std::int64_t>(value));
    const double other = std::holds_alternative<double>(wanted) ? std::get<double>(wanted) : 0.0;
    return number < other ? -1 : number > other ? 1 : 0;
}

} // namespace

std::optional<Query> Query::read(const std::vector<QueryField>& fields, const std::vector<std::string>& texts,
                                 std::size_t* badField) {
    Query query;
    query.texts_.resize(fields.size());
    for (std::size_t i = 0; i < fields.size() && i < texts.size(); ++i) {
        query.texts_[i] = trimmed(texts[i]);
        std::string_view rest = query.texts_[i];
        if (rest.empty())
            continue;
        const core::Picture picture(fields[i].picture);
        Condition condition{i, isText(picture) ? Compare::Contains : Compare::Equal, {}};
        // The first sign that fits ends the search. ">= 5" in a number field leaves " 5", which is
        // trimmed again below and read as 5.
        for (const auto& [sign, compare] : kSigns) {
            if (rest.starts_with(sign)) {
                condition.compare = compare;
                rest.remove_prefix(sign.size());
                break;
            }
        }
        const std::string value = trimmed(rest);
        // A sign alone is allowed for text: "=" finds blank fields and "<>" finds filled ones. A
        // number field refuses it, since there is no value to read.
        if (isText(picture)) {
            condition.value = core::upperCase(value);
        } else if (const auto number = picture.deformat(value); number && !value.empty()) {
            condition.value = *number;
        } else {
            if (badField)
                *badField = i;
            return std::nullopt;
        }
        query.conditions_.push_back(std::move(condition));
    }
    return query;
}

std::vector<std::size_t> Query::fields() const {
    std::vector<std::size_t> fields;
    for (const Condition& condition : conditions_)
        fields.push_back(condition.field);
    // std::unique removes only neighbouring duplicates, so the sort has to come first.
    std::sort(fields.begin(), fields.end());
    fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
    return fields;
}

// Conditions are joined by AND, so a query without any accepts every record.
bool Query::matches(const std::function<store::Value(std::size_t field)>& valueOf) const {
    for (const Condition& condition : conditions_) {
        const store::Value value = valueOf(condition.field);
        if (condition.compare == Compare::Contains) {
            if (core::upperCase(plainText(value)).find(std::get<std::string>(condition.value)) == std::string::npos)
                return false;
            continue;
        }
        const int compared = compareValues(value, condition.value);
        // Contains was dealt with above, so the last branch can only be GreaterOrEqual.
        const bool met = condition.compare == Compare::Equal            ? compared == 0
                         : condition.compare == Compare::NotEqual       ? compared != 0
                         : condition.compare == Compare::Less           ? compared < 0
                         : condition.compare == Compare::LessOrEqual    ? compared <= 0
                         : condition.compare == Compare::Greater        ? compared > 0
                                                                        : compared >= 0;
        if (!met)
            return false;
    }
    return true;
}

} // namespace fw
