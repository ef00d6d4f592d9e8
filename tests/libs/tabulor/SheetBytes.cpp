/*
 * Takes sheet files apart so that tests can compare them piece by piece. fileBytes() reads a file,
 * sheetBody() removes the fixed opening and closing records, and records() splits what is left. A
 * record is a two-byte number, a two-byte body length and the body, with both numbers stored low
 * byte first. hexBytes() and asHex() convert between bytes and spaced hex text.
 */
#include "tests/libs/tabulor/SheetBytes.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace tabulor_test {
namespace {

constexpr std::size_t kOpeningBytes = 14; // BOF (8) and CODEPAGE (6)
constexpr std::size_t kEofBytes = 4;

} // namespace

std::string hexBytes(std::string_view hex) {
    std::string bytes;
    std::istringstream in{std::string(hex)};
    std::string pair;
    // Reads groups parted by white space, so "0A FF" gives two bytes; text that is not hex makes
    // std::stoi throw.
    while (in >> pair)
        bytes.push_back(static_cast<char>(std::stoi(pair, nullptr, 16)));
    return bytes;
}

std::string asHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    // Taken as unsigned, since a negative char would index outside kDigits.
    for (unsigned char b : bytes) {
        if (!hex.empty())
            hex.push_back(' ');
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 0xF]);
    }
    return hex;
}

std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<Record> records(std::string_view bytes) {
    std::vector<Record> all;
    auto u16At = [&](std::size_t at) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                          static_cast<unsigned char>(bytes[at + 1]) << 8);
    };
    // Stops when fewer than four bytes remain, as these cannot hold a record's head.
    for (std::size_t at = 0; at + 4 <= bytes.size();) {
        const std::uint16_t length = u16At(at + 2);
        // A body cut short is reported rather than returned incomplete.
        if (at + 4 + length > bytes.size())
            throw std::runtime_error("record runs past the end of the file");
        all.push_back({u16At(at), std::string(bytes.substr(at + 4, length))});
        at += 4 + length;
    }
    return all;
}

std::string sheetBody(std::string_view bytes) {
    // Exactly 18 bytes are a sheet without content and give an empty body.
    if (bytes.size() < kOpeningBytes + kEofBytes)
        throw std::runtime_error("not a whole sheet");
    return std::string(bytes.substr(kOpeningBytes, bytes.size() - kOpeningBytes - kEofBytes));
}

std::string withoutStyles(std::string_view body) {
    constexpr std::uint16_t kXf = 0x43;
    std::string kept;
    for (std::size_t at = 0; at + 4 <= body.size();) {
        const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(body[at + i]); };
        const std::size_t length = 4 + (byte(2) | byte(3) << 8);
        // Other records are copied with their heads, so the result can still be split by
        // records().
        if ((byte(0) | byte(1) << 8) != kXf)
            kept.append(body.substr(at, length));
        at += length;
    }
    return kept;
}

std::vector<std::string> folderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives no fixed order, so sorting makes the list comparable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace tabulor_test
