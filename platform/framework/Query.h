// A query by example: per field the text the user typed, read as an optional comparison ("=", "<>", "<",
// "<=", ">", ">=") and a value read by the field's picture. A text field without a comparison matches
// when it holds the value anywhere; any other field without one matches when it equals the value. Texts
// are compared upper-cased, trailing blanks ignored. The query is evaluated in the program over values it
// is handed: nothing typed ever becomes part of a statement to the store.
#pragma once

#include "platform/core/Picture.h"
#include "platform/store/Row.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fw {

struct QueryField {
    std::string name;    // "FromDate", as the window shows it
    std::string picture; // "@D17"
};

class Query {
public:
    enum class Compare { Contains, Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

    // Nothing, with the first field whose text its picture cannot read in `badField`, when one cannot be.
    static std::optional<Query> read(const std::vector<QueryField>& fields, const std::vector<std::string>& texts,
                                     std::size_t* badField = nullptr);

    bool empty() const { return conditions_.empty(); }
    // The fields, by their place in the query, that a condition looks at; each once, in order.
    std::vector<std::size_t> fields() const;
    // The texts as typed, one per field, to show and keep.
    const std::vector<std::string>& texts() const { return texts_; }
    // Whether the values, one per field in the fields' order, meet every condition.
    bool matches(const std::function<store::Value(std::size_t field)>& valueOf) const;

private:
    struct Condition {
        std::size_t field = 0;
        Compare compare = Compare::Equal;
        store::Value value;
    };

    std::vector<std::string> texts_;
    std::vector<Condition> conditions_;
};

// The filter of a list over records of Rec: one value function per query field.
template <class Rec>
std::function<bool(const Rec&)> queryFilter(Query query, std::vector<std::function<store::Value(const Rec&)>> values) {
    if (query.empty())
        return {};
    return [query = std::move(query), values = std::move(values)](const Rec& record) {
        return query.matches([&](std::size_t field) { return values.at(field)(record); });
    };
}

} // namespace fw
