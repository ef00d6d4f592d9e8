// How the CSV format treats a field by the kind of its picture: the letter after the "@".
#pragma once

#include <cstddef>
#include <string_view>

inline constexpr std::size_t kCsvPictureWidth = 30;

enum class CsvPictureKind {
    Text,      // "@S...": quoted text, quotes doubled
    Number,    // "@N...": the plain number, bare
    Formatted, // any other picture: the value shown through the picture, quoted
};

CsvPictureKind csvPictureKind(std::string_view picture);

// The picture as the engine uses it: at most 30 characters, without trailing blanks.
std::string_view csvPicture(std::string_view picture);
