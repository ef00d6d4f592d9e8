// Held rows stored compactly: the rows of a list, or of one part of it read on its own thread, in a few
// large buffers instead of a heap block per row or per text. Each row keeps its place in the file, its
// identity and one fixed cell per value (a number's bits, or where its text starts); the texts follow one
// another in one buffer, each after its length, and a text equal to the one the row before held in the same
// column is stored once. A HeldRow reads its values in place.
//
//   fw::HeldRowsBuilder part(3);
//   part.add(position, identity, values, taken); // `taken`: which of the values read, in the row's order
//   fw::HeldRowsPart rows = std::move(part).finish();
#pragma once

#include "platform/store/Row.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace fw {

// A held value, read in place; a text stays valid until the rows it belongs to are assigned again.
using HeldValue = std::variant<std::int64_t, double, std::string_view>;

store::Value storedValue(const HeldValue& value);

class HeldRowsPart;

// One held row, a view: valid while the rows it belongs to are.
class HeldRow {
public:
    HeldRow(const HeldRowsPart& part, std::size_t row) : part_(&part), row_(row) {}

    std::int64_t position() const; // the record's place in its file
    std::int64_t identity() const; // its number in the list's identity key, to read it again
    std::size_t size() const;
    HeldValue value(std::size_t index) const;

private:
    const HeldRowsPart* part_;
    std::size_t row_;
};

class HeldRowsPart {
public:
    std::size_t size() const { return positions_.size(); }
    HeldRow row(std::size_t index) const { return {*this, index}; }

private:
    friend class HeldRow;
    friend class HeldRowsBuilder;
    enum class Kind : std::uint8_t { Integer, Real, Text };

    std::string_view textAt(std::uint64_t offset) const {
        std::size_t at = static_cast<std::size_t>(offset);
        std::size_t length = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = static_cast<unsigned char>(texts_[at++]);
            length |= static_cast<std::size_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0)
                break;
        }
        return {texts_.data() + at, length};
    }

    std::size_t width_ = 0; // values a row
    std::vector<std::int64_t> positions_;
    std::vector<std::int64_t> identities_;
    std::vector<std::uint64_t> cells_; // width_ a row: an integer's or a real's bits, or a text's offset
    std::vector<Kind> kinds_;          // one a cell
    std::vector<char> texts_;          // each text after its length, seven bits a byte, low bits first
};

inline std::int64_t HeldRow::position() const {
    return part_->positions_[row_];
}

inline std::int64_t HeldRow::identity() const {
    return part_->identities_[row_];
}

inline std::size_t HeldRow::size() const {
    return part_->width_;
}

// Inline: a search or a sort reads every cell.
inline HeldValue HeldRow::value(std::size_t index) const {
    const std::size_t cell = row_ * part_->width_ + index;
    const std::uint64_t bits = part_->cells_[cell];
    switch (part_->kinds_[cell]) {
    case HeldRowsPart::Kind::Integer:
        return static_cast<std::int64_t>(bits);
    case HeldRowsPart::Kind::Real:
        return std::bit_cast<double>(bits);
    case HeldRowsPart::Kind::Text:
        break;
    }
    return part_->textAt(bits);
}

// Fills one part, row after row; one builder belongs to one thread.
class HeldRowsBuilder {
public:
    explicit HeldRowsBuilder(std::size_t width, std::size_t expectedRows = 0);

    void add(std::int64_t position, std::int64_t identity, const std::vector<store::Value>& values,
             std::span<const std::size_t> taken);
    HeldRowsPart finish() && { return std::move(part_); }

private:
    std::uint64_t storeText(std::size_t column, const std::string& text);

    HeldRowsPart part_;
    std::vector<std::uint64_t> lastText_; // per column, the offset of the last text stored, or kNoText
};

} // namespace fw
