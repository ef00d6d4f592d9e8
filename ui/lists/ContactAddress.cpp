/*
 * Builds the text by appending the trimmed parts in postal order, then cuts it to the longest
 * length allowed.
 */
#include "ui/lists/ContactAddress.h"

namespace {

constexpr const char* kLineEnd = "\r\n";
// The text a clipboard button builds is never longer than this.
constexpr std::size_t kLongestAddress = 512;

} // namespace

std::string ContactAddressText(const Contacts& contact) {
    std::string text;
    const auto line = [&text](std::string_view part) {
        if (!part.empty())
            text.append(part).append(kLineEnd);
    };
    for (const auto* part : {&contact.Name, &contact.AddressLine1, &contact.AddressLine2, &contact.City})
        line(store::withoutTrailingBlanks(*part));
    const std::string_view state = store::withoutTrailingBlanks(contact.State);
    const std::string_view zip = store::withoutTrailingBlanks(contact.ZipCode);
    // State "TX" and zip "75001" give "TX  75001". The two blanks depend on the state, so a zip
    // code alone starts at the beginning of its line.
    if (!state.empty() || !zip.empty())
        text.append(state).append(state.empty() ? "" : "  ").append(zip).append(kLineEnd);
    line(store::withoutTrailingBlanks(contact.Country));
    // The CR LF pairs count towards the limit too.
    if (text.size() > kLongestAddress)
        text.resize(kLongestAddress);
    return text;
}
