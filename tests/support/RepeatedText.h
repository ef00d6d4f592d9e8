// A text made of another one said several times: texts at a field's full width in tests.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

inline std::string repeated(std::string_view text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

} // namespace testing_support
