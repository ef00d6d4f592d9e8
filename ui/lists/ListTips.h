// The tip of every list whose column headings sort it.
#pragma once

inline constexpr const char* kSortableListTip =
    "Click on column heading to sort \n(To sort multiple colums hold "
    "the CTRL key while you click)\n\nRight click to select column "
    "formats.";
