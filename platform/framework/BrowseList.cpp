/*
 * Formats a stored value through a picture and strips the padding the picture adds; a value that
 * is neither text nor double must hold a 64-bit integer.
 */
#include "platform/framework/BrowseList.h"

namespace fw {

std::string cellText(const core::Picture& picture, const store::Value& value) {
    std::string text = std::holds_alternative<std::string>(value)
                           ? picture.format(std::string_view(std::get<std::string>(value)))
                           : picture.format(std::holds_alternative<double>(value)
                                                ? std::get<double>(value)
                                                : static_cast<double>(std::get<std::int64_t>(value)));
    // For a text of blanks only, npos + 1 wraps to 0 and everything is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    if (picture.kind() != core::PictureKind::Text)
        text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size()
                                                                       : text.find_first_not_of(' '));
    return text;
}

} // namespace fw
