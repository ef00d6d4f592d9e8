// The one question every list asks before it deletes a record.
#pragma once

namespace fw {

inline constexpr const char* kConfirmDeleteText = "Are you sure you want to delete the highlighted record?";
inline constexpr const char* kConfirmDeleteCaption = "Confirm Delete";

// True when the user answered yes.
bool confirmDelete();

} // namespace fw
