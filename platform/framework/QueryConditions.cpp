/*
 * Compiles the conditions of a list's filter into one function that accepts or rejects a record's
 * column values. buildQueryTest checks each condition against the offered columns and operators,
 * has conditionTest turn it into a test of one column, and sorts the tests into AND groups joined
 * by OR. Names, operators and typed values are resolved while building, so failures appear there
 * as a problem text and the finished test has only to fetch, fold and compare. The tests hold
 * copies of what they need and can outlive the conditions they were made from.
 */
#include "platform/framework/QueryConditions.h"

#include "platform/core/CaseFolding.h"
#include "platform/core/Picture.h"

#include <algorithm>

namespace fw {
namespace {

constexpr std::string_view kEqual = "=";
constexpr std::string_view kNotEqual = "<>";
constexpr std::string_view kGreater = ">";
constexpr std::string_view kGreaterOrEqual = ">=";
constexpr std::string_view kLess = "<";
constexpr std::string_view kLessOrEqual = "<=";
constexpr std::string_view kContains = "Contains";
constexpr std::string_view kNotContains = "Does Not Contain";
constexpr std::string_view kBeginsWith = "Begins With";
constexpr std::string_view kEndsWith = "Ends With";
constexpr std::string_view kOr = "OR";

// For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
// text is erased.
std::string withoutTrailingBlanks(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

bool isOrdering(std::string_view op) {
    return op == kEqual || op == kNotEqual || op == kGreater || op == kGreaterOrEqual || op == kLess ||
           op == kLessOrEqual;
}

// Whatever is not one of the first five operators counts as "<=", so callers must hand over an
// ordering operator only.
template <class T> bool ordered(std::string_view op, const T& left, const T& right) {
    if (op == kEqual)
        return left == right;
    if (op == kNotEqual)
        return left != right;
    if (op == kGreater)
        return left > right;
    if (op == kGreaterOrEqual)
        return left >= right;
    if (op == kLess)
        return left < right;
    return left <= right;
}

bool textMatches(std::string_view op, const std::string& text, const std::string& wanted) {
    if (op == kContains)
        return text.find(wanted) != std::string::npos;
    if (op == kNotContains)
        return text.find(wanted) == std::string::npos;
    if (op == kBeginsWith)
        return text.starts_with(wanted);
    if (op == kEndsWith)
        return text.ends_with(wanted);
    return ordered(op, text, wanted);
}

// One condition as a test of one column.
std::optional<RecordTest> conditionTest(const store::Layout& layout, const FilterColumn& column,
                                        const QueryCondition& condition, bool caseSensitive,
                                        std::string& problem) {
    const int fieldIndex = layout.findField(column.field);
    if (fieldIndex < 0) {
        problem = "The column " + column.heading + " cannot be filtered.";
        return std::nullopt;
    }
    const store::FieldInfo& field = layout.fields()[static_cast<std::size_t>(fieldIndex)];
    // A field's first column is its index in the values a test receives, which must come from the
    // same layout.
    const std::size_t at = static_cast<std::size_t>(field.firstColumn);
    const std::string op = condition.op;
    const auto fold = [caseSensitive](std::string text) {
        return caseSensitive ? text : core::upperCase(text);
    };
    const core::Picture picture(column.picture);
    // Dates and times are kept as text on disk but held as numbers.
    const bool heldAsText = field.kind == store::FieldKind::String ||
                            field.kind == store::FieldKind::CString || field.kind == store::FieldKind::Memo;
    if (heldAsText) {
        // The wanted text is folded once, here; the record's text is folded on each call. Dropping
        // trailing blanks lets "Ends With" see the last real character of a padded text: "PUMP  "
        // ends with "MP".
        const std::string wanted = fold(withoutTrailingBlanks(condition.value));
        return [=](const std::vector<store::Value>& values) {
            return textMatches(op, fold(withoutTrailingBlanks(store::asText(values[at]))), wanted);
        };
    }
    if (!isOrdering(op)) { // a text operator on a number looks at the number as it is shown
        const std::string wanted = fold(withoutTrailingBlanks(condition.value));
        return [=](const std::vector<store::Value>& values) {
            std::string shown = picture.format(store::asReal(values[at]));
            // Blanks on the left would make "Begins With" 12 miss a number shown as "  125".
            shown.erase(0, shown.find_first_not_of(' '));
            return textMatches(op, fold(withoutTrailingBlanks(shown)), wanted);
        };
    }
    const auto wanted = picture.deformat(condition.value);
    if (!wanted) {
        problem = "The value " + condition.value + " cannot be read as " + column.heading + ".";
        return std::nullopt;
    }
    const double number = *wanted;
    return [=](const std::vector<store::Value>& values) {
        return ordered(op, store::asReal(values[at]), number);
    };
}

} // namespace

// buildQueryTest accepts just these operators. A new one also needs its branch in textMatches, or
// in isOrdering and ordered, since an unknown one ends up as "<=".
const std::vector<std::string>& queryOperators() {
    static const std::vector<std::string> operators{std::string(kEqual),      std::string(kNotEqual),
                                                    std::string(kGreater),    std::string(kGreaterOrEqual),
                                                    std::string(kLess),       std::string(kLessOrEqual),
                                                    std::string(kContains),   std::string(kNotContains),
                                                    std::string(kBeginsWith), std::string(kEndsWith)};
    return operators;
}

// AND has to stay first: conditionFromDrag takes the front entry as its connector.
const std::vector<std::string>& queryConnectors() {
    static const std::vector<std::string> connectors{"AND", std::string(kOr)};
    return connectors;
}

std::optional<RecordTest> buildQueryTest(const store::Layout& layout,
                                         const std::vector<FilterColumn>& columns,
                                         const std::vector<QueryCondition>& conditions, bool caseSensitive,
                                         std::string& problem) {
    // Groups of tests joined by AND, the groups joined by OR.
    std::vector<std::vector<RecordTest>> groups(1);
    // "A AND B OR C" fills the first group with A and B, then opens a second one for C.
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        const QueryCondition& condition = conditions[i];
        const auto column = std::find_if(columns.begin(), columns.end(), [&](const FilterColumn& c) {
            return c.heading == condition.column;
        });
        const auto& operators = queryOperators();
        if (column == columns.end() ||
            std::find(operators.begin(), operators.end(), condition.op) == operators.end()) {
            problem = "Condition " + std::to_string(i + 1) + " needs a column and an operator.";
            return std::nullopt;
        }
        auto test = conditionTest(layout, *column, condition, caseSensitive, problem);
        if (!test)
            return std::nullopt;
        groups.back().push_back(std::move(*test));
        // The last condition's connector is ignored because it would open an empty group, and
        // all_of over an empty group is true, which would let every record pass. A connector other
        // than OR counts as AND.
        if (i + 1 < conditions.size() && core::equalsIgnoringCase(condition.connector, kOr))
            groups.emplace_back();
    }
    // An empty function inside a filled optional means no filter, whereas nullopt means a problem.
    // The caller must check for it, as calling an empty std::function throws.
    if (conditions.empty())
        return RecordTest{};
    return [groups = std::move(groups)](const std::vector<store::Value>& values) {
        return std::any_of(groups.begin(), groups.end(), [&](const std::vector<RecordTest>& group) {
            return std::all_of(group.begin(), group.end(),
                               [&](const RecordTest& test) { return test(values); });
        });
    };
}

std::optional<QueryCondition> conditionFromDrag(std::string_view dragText,
                                                const std::vector<FilterColumn>& columns) {
    // Only the first semicolon separates, so "Note;a;b" gives the heading "Note" and the value
    // "a;b".
    const std::size_t separator = dragText.find(';');
    if (separator == std::string_view::npos)
        return std::nullopt;
    const std::string heading(dragText.substr(0, separator));
    const bool offered = std::any_of(columns.begin(), columns.end(),
                                     [&](const FilterColumn& column) { return column.heading == heading; });
    if (!offered)
        return std::nullopt;
    return QueryCondition{heading, std::string(kEqual), std::string(dragText.substr(separator + 1)),
                          queryConnectors().front()};
}

} // namespace fw
