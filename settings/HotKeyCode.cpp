/*
 * Converts the stored hot-key code into a hot key to register or a row to edit, and a row back
 * into a code. HotKeyFromCode rejects a short or inactive code outright, while HotKeyRowFromCode
 * reads a missing character as an unticked box.
 */
#include "settings/HotKeyCode.h"

namespace {

constexpr int kFirstFunctionKey = 112; // F1

std::vector<HotKeyChoice> buildKeyList() {
    std::vector<HotKeyChoice> keys;
    for (char c = '0'; c <= '9'; ++c)
        keys.push_back({std::string(1, c), c});
    for (char c = 'A'; c <= 'Z'; ++c)
        keys.push_back({std::string(1, c), c});
    // F5 gets 112 + 5 - 1 = 116 and F12 gets 123, clear of the codes of the digits and capital
    // letters above.
    for (int f = 1; f <= 12; ++f)
        keys.push_back({"F" + std::to_string(f), kFirstFunctionKey + f - 1});
    return keys;
}

} // namespace

const std::vector<HotKeyChoice>& HotKeyKeyList() {
    static const std::vector<HotKeyChoice> keys = buildKeyList();
    return keys;
}

std::optional<os::HotKey> HotKeyFromCode(int number, std::string_view code) {
    if (code.size() < 5 || code[4] != '1')
        return std::nullopt;
    // "A0111" gives key 65 with Ctrl and Shift but not Alt.
    return os::HotKey{.number = number,
                      .virtualKey = static_cast<unsigned char>(code[0]),
                      .alt = code[1] == '1',
                      .ctrl = code[2] == '1',
                      .shift = code[3] == '1'};
}

HotKeyRow HotKeyRowFromCode(std::string_view code) {
    HotKeyRow row;
    const auto flag = [&](std::size_t at) { return code.size() > at && code[at] == '1'; };
    // An unlisted key leaves virtualKey at 0, though the boxes are still read.
    if (!code.empty())
        for (const HotKeyChoice& key : HotKeyKeyList())
            if (key.virtualKey == static_cast<unsigned char>(code[0]))
                row.virtualKey = key.virtualKey;
    row.alt = flag(1);
    row.ctrl = flag(2);
    row.shift = flag(3);
    row.active = flag(4);
    return row;
}

std::string HotKeyCodeFromRow(const HotKeyRow& row) {
    if (row.virtualKey <= 0)
        return {};
    const auto flag = [](bool on) { return on ? '1' : '0'; };
    // F1 with Alt, active, becomes "p1001", as 112 is the character p.
    return {static_cast<char>(row.virtualKey), flag(row.alt), flag(row.ctrl), flag(row.shift), flag(row.active)};
}
