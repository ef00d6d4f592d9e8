// A check box's or an option's value ("1", "0", the chosen radio's value) bound to a whole-number field.
#pragma once

#include "platform/framework/FieldBinding.h"

#include <charconv>
#include <string>

template <class Rec, class T> fw::FieldBinding<Rec> bindChoice(std::string useName, T Rec::*member) {
    return {std::move(useName),
            [member](const Rec& record, const core::Picture&) { return std::to_string(record.*member); },
            [member](Rec& record, std::string_view shown, const core::Picture&) -> std::string {
                T value{};
                const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), value);
                if (error != std::errc() || end != shown.data() + shown.size())
                    return fw::notAValueMessage(shown);
                record.*member = value;
                return {};
            }};
}
