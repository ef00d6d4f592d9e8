// What a drop list over a file of names adds when the user types a name it does not hold: a record with
// only that name, in the given field. The name as the file keeps it; nothing when the name is too long for
// the field or the file refused the record (the user is told why).
#pragma once

#include "data/Dictionary.h"
#include "platform/runtime/Dialogs.h"

#include <functional>
#include <optional>
#include <string>

template <class Rec, class Field>
std::function<std::optional<std::string>(const std::string&)> AddTypedRecord(Field Rec::*field) {
    return [field](const std::string& typed) -> std::optional<std::string> {
        if (const std::string refusal = Field::refusal(typed); !refusal.empty()) {
            rt::message(refusal);
            return std::nullopt;
        }
        auto& files = Access<Rec>();
        files.record() = Rec{};
        files.record().*field = typed;
        if (files.insert() != store::Status::Ok)
            return std::nullopt;
        return (files.record().*field).str();
    };
}
