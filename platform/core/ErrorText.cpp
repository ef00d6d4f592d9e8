#include "platform/core/ErrorText.h"

#include <cstring>

namespace core {

namespace {

// strerror_r comes in two forms: the GNU one returns the text (which may not be the buffer), the POSIX one
// fills the buffer and returns 0 on success.
[[maybe_unused]] const char* chosenText(const char* gnuResult, const char*) {
    return gnuResult;
}
[[maybe_unused]] const char* chosenText(int posixResult, const char* buffer) {
    return posixResult == 0 ? buffer : nullptr;
}

} // namespace

std::string errorText(int errorNumber) {
    char buffer[256] = {};
    const char* text = chosenText(strerror_r(errorNumber, buffer, sizeof buffer), buffer);
    if (text == nullptr || *text == '\0')
        return "Unknown error " + std::to_string(errorNumber);
    return text;
}

} // namespace core
