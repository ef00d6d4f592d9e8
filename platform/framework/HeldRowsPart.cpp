/*
 * Fills one part by appending to its buffers, and copies held values back into store values. Each
 * add appends one position, one identity and width_ cells with their kinds, which is why a row's
 * cells can be found by multiplying its index by width_. A text's cell is its offset in texts_,
 * where storeText puts the length and then the characters.
 */
#include "platform/framework/HeldRowsPart.h"

#include <bit>

namespace fw {
namespace {

constexpr std::uint64_t kNoText = ~std::uint64_t{0};

} // namespace

// A text is copied into a string of its own, so the result outlives the held rows.
store::Value storedValue(const HeldValue& value) {
    if (const auto* text = std::get_if<std::string_view>(&value))
        return std::string(*text);
    if (const auto* real = std::get_if<double>(&value))
        return *real;
    return std::get<std::int64_t>(value);
}

HeldRowsBuilder::HeldRowsBuilder(std::size_t width, std::size_t expectedRows) : lastText_(width, kNoText) {
    part_.width_ = width;
    part_.positions_.reserve(expectedRows);
    part_.identities_.reserve(expectedRows);
    part_.cells_.reserve(expectedRows * width);
    part_.kinds_.reserve(expectedRows * width);
}

void HeldRowsBuilder::add(std::int64_t position, std::int64_t identity,
                          const std::vector<store::Value>& values, std::span<const std::size_t> taken) {
    part_.positions_.push_back(position);
    part_.identities_.push_back(identity);
    for (std::size_t column = 0; column < part_.width_; ++column) {
        // taken needs at least width_ entries, each a valid index into values.
        const store::Value& value = values[taken[column]];
        if (const auto* text = std::get_if<std::string>(&value)) {
            part_.cells_.push_back(storeText(column, *text));
            part_.kinds_.push_back(HeldRowsPart::Kind::Text);
        } else if (const auto* real = std::get_if<double>(&value)) {
            part_.cells_.push_back(std::bit_cast<std::uint64_t>(*real));
            part_.kinds_.push_back(HeldRowsPart::Kind::Real);
        } else {
            part_.cells_.push_back(static_cast<std::uint64_t>(std::get<std::int64_t>(value)));
            part_.kinds_.push_back(HeldRowsPart::Kind::Integer);
        }
    }
}

// A column often holds the same text row after row (an action's or a recurrence's description).
std::uint64_t HeldRowsBuilder::storeText(std::size_t column, const std::string& text) {
    std::uint64_t& last = lastText_[column];
    // Only the column's latest text is compared: A, A, B, A stores A twice.
    if (last != kNoText && part_.textAt(last) == text)
        return last;
    last = part_.texts_.size();
    std::size_t length = text.size();
    // The high bit says that another byte follows: a length of 300 becomes 0xAC, 0x02, and an
    // empty text still gets its one byte, 0.
    do {
        const auto low = static_cast<char>(length & 0x7F);
        length >>= 7;
        part_.texts_.push_back(length != 0 ? static_cast<char>(low | 0x80) : low);
    } while (length != 0);
    part_.texts_.insert(part_.texts_.end(), text.begin(), text.end());
    return last;
}

} // namespace fw
