/*
 * Words the refusal of an overlong text and cuts the blanks off a text's end without copying it,
 * so "ab  " gives "ab".
 */
#include "platform/store/FieldTypes.h"

namespace store {

std::string tooLongMessage(std::size_t capacity, std::size_t entered) {
    return "The text is too long to be kept: this field holds at most " + std::to_string(capacity) +
           " characters, and " + std::to_string(entered) + " were entered.";
}

std::string_view withoutTrailingBlanks(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

} // namespace store
