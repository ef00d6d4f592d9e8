/*
 * Splits a loaded line into fields and turns a field's text into a plain number. load puts pos_ at
 * the start; nextField then looks at the character there and leaves the work to takeQuoted or
 * takeBare. These fill field_ and either move pos_ to the next field or set usedUp_ when the line
 * is spent.
 */
#include "exchange/CsvLineReader.h"

#include "platform/core/FixedWidthText.h"
#include "platform/core/NumberText.h"

namespace {

constexpr char kQuote = '"';
constexpr char kSeparator = ',';

} // namespace

CsvLineReader::CsvLineReader() {
    line_.reserve(kLineWidth * 4);
    field_.reserve(kFieldWidth * 4);
}

bool CsvLineReader::load(std::string_view line) {
    const std::string_view kept = core::clipText(line, kLineWidth);
    line_.assign(core::trimRight(kept));
    pos_ = 0;
    usedUp_ = false;
    field_.clear();
    // Only clipping counts as a cut; blanks lost by the trimming do not.
    return kept.size() == line.size();
}

CsvFieldKind CsvLineReader::nextField() {
    field_.clear();
    // A closing quote at the very end leaves pos_ one past the size, so the test has to be >=.
    if (usedUp_ || pos_ >= line_.size()) {
        usedUp_ = true;
        return CsvFieldKind::None;
    }
    if (line_[pos_] == kQuote) {
        takeQuoted();
        return CsvFieldKind::Quoted;
    }
    takeBare();
    return CsvFieldKind::Bare;
}

void CsvLineReader::takeQuoted() {
    const std::string_view line = line_;
    std::size_t at = pos_ + 1;
    for (;;) {
        const std::size_t quote = line.find(kQuote, at);
        if (quote == std::string_view::npos) {
            // No closing quote: the field is the rest of the line.
            field_.append(line.substr(at));
            usedUp_ = true;
            break;
        }
        field_.append(line.substr(at, quote - at));
        if (quote + 1 < line.size() && line[quote + 1] == kQuote) {
            field_ += kQuote;
            at = quote + 2;
            continue;
        }
        // In "a""b",c the pair at 2 gives one quote, and the closing quote at 5 sets pos_ to 7,
        // the c.
        pos_ = quote + 2;
        break;
    }
    // Cut after the pairs are undone, so a cut never takes half of one.
    field_.resize(core::clipText(field_, kFieldWidth).size());
}

void CsvLineReader::takeBare() {
    const std::string_view line = line_;
    const std::size_t separator = line.find(kSeparator, pos_);
    if (separator == std::string_view::npos) {
        field_.append(line.substr(pos_));
        usedUp_ = true;
    } else {
        field_.append(line.substr(pos_, separator - pos_));
        pos_ = separator + 1;
    }
    field_.resize(core::clipText(field_, kFieldWidth).size());
}

std::string csvNumberText(std::string_view field) {
    std::string number(core::trimRight(field));
    if (number.empty())
        return number;
    // A lone "," is both first and last; the first test wins and makes it "0.". "2,50" becomes
    // "2.50".
    const std::size_t comma = number.find(',');
    if (comma == 0)
        number.replace(0, 1, "0.");
    else if (comma == number.size() - 1)
        number.pop_back();
    else if (comma != std::string::npos)
        number[comma] = '.';
    return core::plainNumberText(number);
}
