// Builds one line of the CSV format, field by field, in a buffer that is reused for every line.
//
// Fields are separated by a single ",". Texts go in double quotes with every quote doubled, every line feed
// written as "|" and every carriage return left out, so one record always stays one line. A line holds at
// most 16000 characters: a field that does not fit is cut at a whole character (a quoted one keeps its
// closing quote, a number is left out rather than cut into another number) and the rest of the line's
// fields are left out, so no field ever lands in another field's column.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class CsvLineWriter {
public:
    static constexpr std::size_t kLineWidth = 16000; // characters
    static constexpr std::size_t kFieldWidth = 4000; // characters of a text, before its quotes are doubled
    static constexpr std::size_t kNumberWidth = 49;  // characters of a number's text

    CsvLineWriter();

    // Starts an empty line.
    void newLine();

    // A text field: cut to 4000 characters, then prepared as above; trailing blanks go, leading ones stay.
    void appendText(std::string_view text);

    // A field name for the header line. A name that holds "[" has every "," and "[" turned into "_" and
    // every "]" into a blank ("ALM:DaysOfWeek[7]" becomes ALM:DaysOfWeek_7); trailing blanks go.
    void appendHeader(std::string_view name);

    // The plain text of a number, without blanks around it and cut to 49 characters, written bare. A text
    // given a number picture that holds a ",", a quote or a line break is written as quoted text instead.
    void appendNumber(std::string_view text);

    // A value as its picture shows it, blanks included, in quotes.
    void appendFormatted(std::string_view shown);

    // The line without trailing blanks, ready to be written.
    std::string_view line() const;

    // True when a field of this line did not fit.
    bool wasCut() const { return cut_; }

private:
    bool startField();
    void putQuoted(std::string_view prepared);
    void putBare(std::string_view text);
    void prepareText(std::string_view text);

    std::string line_;
    std::size_t lineCharacters_ = 0;
    bool firstField_ = true;
    bool cut_ = false;
    std::string prepared_;
};
