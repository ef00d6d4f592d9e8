// Cuts the fields off one line of the CSV format, left to right, into a field buffer reused for every field.
//
// A field that begins with a double quote runs to the next single quote, and each pair of quotes inside it
// stands for one; the one character after the closing quote (the separator) is passed over. Any other field
// runs to the next ",". Nothing is trimmed, and a "|" stays a "|". Trailing blanks of the line carry no
// meaning, so a line that ends in "," has no empty last field. A field keeps at most 4000 characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum class CsvFieldKind : std::uint8_t {
    None = 0,   // the line has no more fields
    Quoted = 1, // the field was in quotes
    Bare = 2,   // the field was not
};

class CsvLineReader {
public:
    static constexpr std::size_t kLineWidth = 16000; // characters
    static constexpr std::size_t kFieldWidth = 4000; // characters

    CsvLineReader();

    // Takes a line (its first 16000 characters) and starts before its first field. False when the line was
    // longer and has been cut.
    bool load(std::string_view line);

    CsvFieldKind nextField();

    const std::string& field() const { return field_; }
    void setField(std::string_view text) { field_.assign(text); }

    std::string_view line() const { return line_; }

private:
    void takeQuoted();
    void takeBare();

    std::string line_;
    std::size_t pos_ = 0; // 0-based start of the next field
    bool usedUp_ = true;
    std::string field_;
};

// The number a field holds, read with a decimal comma or point, as plain text ("-1.5"); empty when the field
// is. The first comma is the decimal point: at the start it reads as "0." (",5" is 0.5), at the end it is
// dropped ("3," is 3). Other characters than the digits, the point and a sign are dropped.
std::string csvNumberText(std::string_view field);
