// Field history (Ctrl+H): each form remembers the values of the record it saved last, by control, so that
// the next time it is used, on any thread, a field can be given that value back.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

inline constexpr const char* kHistoryKey = "Ctrl+H";

// Thread-safe; kept for the life of the process.
void rememberSavedFields(std::string_view procedure, std::map<std::string, std::string> shownValues);
// The value the control showed when the form last saved; nothing before the form's first save.
std::optional<std::string> savedFieldValue(std::string_view procedure, std::string_view useName);

} // namespace fw
