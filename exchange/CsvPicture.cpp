/*
 * Clips and trims a picture, then sorts it by the letter after its "@", in either case.
 */
#include "exchange/CsvPicture.h"

#include "platform/core/FixedWidthText.h"

std::string_view csvPicture(std::string_view picture) {
    return core::trimRight(core::clipText(picture, kCsvPictureWidth));
}

CsvPictureKind csvPictureKind(std::string_view picture) {
    picture = csvPicture(picture);
    // The size test comes first, so an empty picture is never indexed.
    if (picture.size() < 2 || picture[0] != '@')
        return CsvPictureKind::Formatted;
    switch (picture[1]) {
    case 'S':
    case 's':
        return CsvPictureKind::Text;
    case 'N':
    case 'n':
        return CsvPictureKind::Number;
    default:
        return CsvPictureKind::Formatted;
    }
}
