// Reading back what the writer put in a file: its bytes, its records, and bytes written as hex.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tabulor_test {

// "09 00 04 00" -> the four bytes.
std::string hexBytes(std::string_view hex);
// The bytes as "09 00 04 00", for readable failures.
std::string asHex(std::string_view bytes);

std::string fileBytes(const std::filesystem::path& file);

struct Record {
    std::uint16_t number;
    std::string body;
};
std::vector<Record> records(std::string_view bytes);

// The bytes between the sheet's opening records (BOF, CODEPAGE) and its EOF record.
std::string sheetBody(std::string_view bytes);
// The records without the cell styles (XF) the sheet declares.
std::string withoutStyles(std::string_view body);

// Every name in a folder, to see that nothing was left behind.
std::vector<std::string> folderNames(const std::filesystem::path& folder);

} // namespace tabulor_test
