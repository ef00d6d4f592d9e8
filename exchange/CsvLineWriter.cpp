/*
 * Assembles one line in line_ and counts its characters separately, because the limit is in
 * characters while the strings hold bytes. After newLine, each append method asks startField for
 * the separator, then passes its text to putQuoted or putBare, which check that it fits. Once cut_
 * is set, startField refuses further fields until the next newLine. prepared_ is scratch space
 * shared by the append methods, so its content lasts only for one field.
 */
#include "exchange/CsvLineWriter.h"

#include "platform/core/FixedWidthText.h"

namespace {

constexpr char kQuote = '"';
constexpr char kSeparator = ',';

bool needsQuotes(std::string_view text) {
    return text.find_first_of(",\"\r\n") != std::string_view::npos;
}

std::string_view trimLeft(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

// The longest start of a prepared text that fits in `width` characters without splitting a character or a
// doubled quote.
std::string_view cutPrepared(std::string_view prepared, std::size_t width) {
    std::string_view cut = core::clipText(prepared, width);
    std::size_t quotes = 0;
    for (const char c : cut)
        quotes += c == kQuote;
    // prepareText doubles each quote, so an odd count means the cut fell inside a pair and its
    // first half is now the last character. Cutting a""b to 2 characters gives a" and then a.
    if (quotes % 2 != 0)
        cut.remove_suffix(1);
    return cut;
}

} // namespace

CsvLineWriter::CsvLineWriter() {
    // Room for the longest line in bytes, so that building a line never allocates.
    line_.reserve(kLineWidth * 4);
    prepared_.reserve(kFieldWidth * 4 * 2);
}

void CsvLineWriter::newLine() {
    line_.clear();
    lineCharacters_ = 0;
    firstField_ = true;
    cut_ = false;
}

void CsvLineWriter::appendText(std::string_view text) {
    if (!startField())
        return;
    prepareText(core::clipText(text, kFieldWidth));
    putQuoted(core::trimRight(prepared_));
}

void CsvLineWriter::appendHeader(std::string_view name) {
    if (!startField())
        return;
    prepared_.assign(core::clipText(name, kFieldWidth));
    if (prepared_.find('[') != std::string::npos) {
        for (char& c : prepared_) {
            if (c == ',' || c == '[')
                c = '_';
            else if (c == ']')
                c = ' ';
        }
    }
    putQuoted(core::trimRight(prepared_));
}

void CsvLineWriter::appendNumber(std::string_view text) {
    if (!startField())
        return;
    text = core::clipText(trimLeft(core::trimRight(text)), kNumberWidth);
    // A bare comma or line break would end the field or the record early when the file is read
    // back.
    if (!needsQuotes(text)) {
        putBare(text);
        return;
    }
    prepareText(text);
    putQuoted(core::trimRight(prepared_));
}

void CsvLineWriter::appendFormatted(std::string_view shown) {
    if (!startField())
        return;
    prepareText(shown);
    putQuoted(prepared_);
}

// Returns a view into line_, good only until the next field or newLine changes that buffer.
std::string_view CsvLineWriter::line() const {
    return core::trimRight(line_);
}

bool CsvLineWriter::startField() {
    if (cut_)
        return false;
    // An empty line_ cannot stand in for this flag: an empty number as the first field leaves the
    // line empty, yet the second field still needs its separator.
    if (firstField_) {
        firstField_ = false;
        return true;
    }
    if (lineCharacters_ == kLineWidth) {
        cut_ = true;
        return false;
    }
    line_ += kSeparator;
    ++lineCharacters_;
    return true;
}

void CsvLineWriter::prepareText(std::string_view text) {
    prepared_.clear();
    for (const char c : text) {
        if (c == kQuote)
            prepared_ += "\"\"";
        else if (c == '\n')
            prepared_ += '|';
        else if (c != '\r')
            prepared_ += c;
    }
}

void CsvLineWriter::putQuoted(std::string_view prepared) {
    const std::size_t room = kLineWidth - lineCharacters_;
    if (room < 2) {
        cut_ = true;
        return;
    }
    std::size_t characters = core::characterCount(prepared);
    // The quotes themselves take two characters. With 15990 used, room is 10 and at most 8
    // characters of text fit.
    if (characters > room - 2) {
        prepared = cutPrepared(prepared, room - 2);
        characters = core::characterCount(prepared);
        cut_ = true;
    }
    line_ += kQuote;
    line_ += prepared;
    line_ += kQuote;
    lineCharacters_ += characters + 2;
}

void CsvLineWriter::putBare(std::string_view text) {
    const std::size_t characters = core::characterCount(text);
    if (characters > kLineWidth - lineCharacters_) {
        cut_ = true;
        return;
    }
    line_ += text;
    lineCharacters_ += characters;
}
