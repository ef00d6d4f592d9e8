// A layout bound to the C++ struct that holds its records: how each field is read from and written to the
// struct, the file's value checks and the priming of new records.
#pragma once

#include "platform/store/FieldTypes.h"
#include "platform/store/FileMessages.h"
#include "platform/store/Layout.h"
#include "platform/store/Row.h"
#include "platform/store/StoredValueRanges.h"

#include <array>
#include <functional>
#include <type_traits>

namespace store {

template <class Rec> struct ValueCheck {
    std::string field; // %Field
    CheckKind kind = CheckKind::List;
    std::string message; // %Message
    std::function<bool(const Rec&)> passes;
};

namespace detail {

template <class T> struct FieldTraits {
    static_assert(std::is_arithmetic_v<T>);
    static constexpr int arraySize = 1;
    static constexpr FieldKind kind = std::is_same_v<T, std::int32_t>    ? FieldKind::Long
                                      : std::is_same_v<T, std::uint32_t> ? FieldKind::ULong
                                      : std::is_same_v<T, std::int16_t>  ? FieldKind::Short
                                      : std::is_same_v<T, std::uint16_t> ? FieldKind::UShort
                                      : std::is_same_v<T, std::uint8_t>  ? FieldKind::Byte
                                                                         : FieldKind::Decimal;
    static constexpr int width = 0;
    static std::string refusal(std::string_view) { return {}; }
    static Value get(const T& value) {
        if constexpr (std::is_floating_point_v<T>)
            return static_cast<double>(value);
        else
            return static_cast<std::int64_t>(value);
    }
    static void getInto(const T& value, Value& out) { out = get(value); }
    static void set(T& target, const Value& value) {
        if constexpr (std::is_floating_point_v<T>)
            target = static_cast<T>(asReal(value));
        else
            target = static_cast<T>(asInteger(value));
    }
};

template <std::size_t N, TextKind K> struct FieldTraits<FixedText<N, K>> {
    static constexpr int arraySize = 1;
    static constexpr FieldKind kind = K == TextKind::CString ? FieldKind::CString
                                      : K == TextKind::Memo  ? FieldKind::Memo
                                                             : FieldKind::String;
    static constexpr int width = static_cast<int>(N);
    static std::string refusal(std::string_view text) { return FixedText<N, K>::refusal(text); }
    static Value get(const FixedText<N, K>& value) { return value.str(); }
    // Texts are copied into the buffers already there rather than through a new string each time.
    static void getInto(const FixedText<N, K>& value, Value& out) {
        if (auto* text = std::get_if<std::string>(&out))
            text->assign(value.str());
        else
            out = value.str();
    }
    static void set(FixedText<N, K>& target, const Value& value) {
        if (const auto* text = std::get_if<std::string>(&value))
            target = std::string_view(*text);
        else
            target = asText(value);
    }
};

template <class E, std::size_t N> struct FieldTraits<std::array<E, N>> : FieldTraits<E> {
    static constexpr int arraySize = static_cast<int>(N);
};

} // namespace detail

template <class Rec> class RecordLayout : public Layout {
public:
    using Layout::Layout;

    // The kind and width come from the member's type.
    template <class T> RecordLayout& field(std::string name, T Rec::*member) {
        using Traits = detail::FieldTraits<T>;
        return field(std::move(name), member, Traits::kind, Traits::width);
    }

    // For DECIMAL, DATE and TIME, which share their C++ types with the integer kinds.
    template <class T>
    RecordLayout& field(std::string name, T Rec::*member, FieldKind kind, int width = 0, int places = 0) {
        using Traits = detail::FieldTraits<T>;
        addField({std::move(name), kind, width, places, Traits::arraySize});
        accessors_.push_back(
            {[member](const Rec& record, Value* out) {
                 if constexpr (Traits::arraySize > 1) {
                     for (int i = 0; i < Traits::arraySize; ++i)
                         detail::FieldTraits<typename T::value_type>::getInto((record.*member)[i], out[i]);
                 } else {
                     Traits::getInto(record.*member, out[0]);
                 }
             },
             [member](const Value* in, Rec& record) {
                 if constexpr (Traits::arraySize > 1) {
                     for (int i = 0; i < Traits::arraySize; ++i)
                         detail::FieldTraits<typename T::value_type>::set((record.*member)[i], in[i]);
                 } else {
                     Traits::set(record.*member, in[0]);
                 }
             },
             &Traits::refusal});
        return *this;
    }

    RecordLayout& check(ValueCheck<Rec> check) {
        checks_.push_back(std::move(check));
        return *this;
    }
    RecordLayout& priming(std::function<void(Rec&)> prime) {
        prime_ = std::move(prime);
        return *this;
    }

    void toValues(const Rec& record, std::vector<Value>& values) const {
        values.resize(columnCount());
        for (std::size_t i = 0; i < accessors_.size(); ++i)
            accessors_[i].get(record, &values[fields()[i].firstColumn]);
    }
    void fromValues(const std::vector<Value>& values, Rec& record) const {
        for (std::size_t i = 0; i < accessors_.size(); ++i)
            accessors_[i].set(&values[fields()[i].firstColumn], record);
    }
    // Only the fields given, by their index in fields().
    void fromValues(const std::vector<Value>& values, const std::vector<int>& onlyFields, Rec& record) const {
        for (const int field : onlyFields)
            accessors_[field].set(&values[fields()[field].firstColumn], record);
    }
    // Empty when field `field` (by its index in fields()) can hold the text whole; otherwise the message
    // that refuses it. A number field refuses no text: its reading decides.
    std::string textRefusal(int field, std::string_view text) const {
        return accessors_[field].refusal(text);
    }
    const std::vector<ValueCheck<Rec>>& checks() const { return checks_; }
    void prime(Rec& record) const {
        if (prime_)
            prime_(record);
    }

private:
    struct Accessor {
        std::function<void(const Rec&, Value*)> get;
        std::function<void(const Value*, Rec&)> set;
        std::string (*refusal)(std::string_view);
    };
    std::vector<Accessor> accessors_;
    std::vector<ValueCheck<Rec>> checks_;
    std::function<void(Rec&)> prime_;
};

template <class T> bool inRange(T value, long low, long high) {
    const auto number = static_cast<long long>(value);
    return number >= low && number <= high;
}

// Value checks by kind. A list accepts the codes 0 to `last`; a range includes both ends.
template <class Rec, class T>
ValueCheck<Rec> listCheck(std::string field, T Rec::*member, long last, std::string message) {
    return {std::move(field), CheckKind::List, std::move(message),
            [member, last](const Rec& record) { return inRange(record.*member, 0, last); }};
}

template <class Rec, class T>
ValueCheck<Rec> rangeCheck(std::string field, T Rec::*member, long low, long high, std::string message) {
    return {std::move(field), CheckKind::Range, std::move(message),
            [member, low, high](const Rec& record) { return inRange(record.*member, low, high); }};
}

// A date or time kept in a LONG field: 0 (none) or a day, or a time of day, the store can keep.
template <class Rec, class T> ValueCheck<Rec> dateCheck(std::string field, T Rec::*member) {
    return {std::move(field), CheckKind::Range, kDateRange,
            [member](const Rec& record) { return isStorableDate(record.*member); }};
}

template <class Rec, class T> ValueCheck<Rec> timeCheck(std::string field, T Rec::*member) {
    return {std::move(field), CheckKind::Range, kTimeRange,
            [member](const Rec& record) { return isStorableTime(record.*member); }};
}

template <class Rec, class T>
ValueCheck<Rec> lowerBoundCheck(std::string field, T Rec::*member, long lowest, std::string message) {
    return {std::move(field), CheckKind::LowerBound, std::move(message),
            [member, lowest](const Rec& record) { return static_cast<long long>(record.*member) >= lowest; }};
}

} // namespace store
