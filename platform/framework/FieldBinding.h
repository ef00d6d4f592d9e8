// How a form's control shows a field of the record and takes it back: a text field as it is (refused whole
// when the field cannot hold it, never cut), a number, date or time through the control's picture. The
// field's name is the control's use name without its "?" ("?TOD:DESCRIPTION" shows "TOD:DESCRIPTION"), as
// every form of the system names its controls.
//
//   fw::bind("?TOD:DESCRIPTION", &ToDoCats::DESCRIPTION)
#pragma once

#include "platform/core/Picture.h"
#include "platform/store/FieldTypes.h"

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace fw {

template <class Rec> struct FieldBinding {
    std::string useName;
    std::function<std::string(const Rec&, const core::Picture&)> show;
    // Empty when taken; otherwise the message that refuses the shown text (too long for the field, or not
    // read by the picture), and the record is left as it was.
    std::function<std::string(Rec&, std::string_view, const core::Picture&)> take;

    std::string field() const { return useName.starts_with('?') ? useName.substr(1) : useName; }
};

// The words that refuse a value that is not one its field can hold.
inline std::string notAValueMessage(std::string_view shown) {
    return std::string(shown) + " is not a value this field can hold";
}

namespace detail {
template <class T> struct IsFixedText : std::false_type {};
template <std::size_t N, store::TextKind K> struct IsFixedText<store::FixedText<N, K>> : std::true_type {};
} // namespace detail

template <class Rec, class T> FieldBinding<Rec> bind(std::string useName, T Rec::*member) {
    if constexpr (detail::IsFixedText<T>::value) {
        return {std::move(useName),
                [member](const Rec& record, const core::Picture&) { return (record.*member).str(); },
                [member](Rec& record, std::string_view shown, const core::Picture&) {
                    std::string refusal = T::refusal(shown);
                    if (refusal.empty())
                        record.*member = shown;
                    return refusal;
                }};
    } else {
        static_assert(std::is_arithmetic_v<T>, "a bound field is a text or a number");
        return {std::move(useName),
                [member](const Rec& record, const core::Picture& picture) {
                    return picture.format(static_cast<double>(record.*member));
                },
                [member](Rec& record, std::string_view shown, const core::Picture& picture) -> std::string {
                    const auto value = picture.deformat(shown);
                    // A number the field cannot hold is refused rather than wrapped into another one.
                    if (!value || (std::is_integral_v<T> &&
                                   (*value < static_cast<double>(std::numeric_limits<T>::min()) ||
                                    *value > static_cast<double>(std::numeric_limits<T>::max()))))
                        return notAValueMessage(shown);
                    record.*member = static_cast<T>(*value);
                    return {};
                }};
    }
}

} // namespace fw
