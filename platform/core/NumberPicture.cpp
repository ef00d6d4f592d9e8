/*
 * Turns a number layout into settings, then uses them to show numbers and to read shown text back.
 * parse walks the layout once from left to right, each step consuming its characters at a shared
 * position, so the order of the steps is the grammar. format rounds to decimal digits first and
 * takes zero, sign and width from the result. read strips the decorations by the same settings and
 * rebuilds a plain decimal text for from_chars.
 */
#include "platform/core/NumberPicture.h"

#include "platform/core/FixedWidthText.h"
#include "platform/core/NumberText.h"

#include <charconv>
#include <cmath>

namespace core {

namespace {

constexpr int kMaxSize = 255;
constexpr int kMaxPlaces = 99;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads up to three digits at `at`; nothing when there is no digit or the number is above `limit`.
std::optional<int> readCount(std::string_view text, std::size_t& at, int limit) {
    const std::size_t start = at;
    int value = 0;
    while (at < text.size() && isDigit(text[at]) && at - start < 3)
        value = value * 10 + (text[at++] - '0');
    // A further digit makes the count invalid instead of starting the next part: "100" is read,
    // "1000" is refused. The position has moved by then, so a caller must give up on failure.
    if (at == start || value > limit || (at < text.size() && isDigit(text[at])))
        return std::nullopt;
    return value;
}

// "$" or a text between tildes; nothing when the text at `at` is neither, and false when a tilde is open.
bool readCurrency(std::string_view text, std::size_t& at, std::string& currency) {
    // A missing currency is not an error: the result is true, with the position and the currency
    // left as they were.
    if (at >= text.size())
        return true;
    if (text[at] == '$') {
        currency = "$";
        ++at;
    } else if (text[at] == '~') {
        const auto close = text.find('~', at + 1);
        if (close == std::string_view::npos)
            return false;
        currency = std::string(text.substr(at + 1, close - at - 1));
        at = close + 1;
    }
    return true;
}

// The digits of |value| rounded half away from zero at `places` decimals.
struct RoundedDigits {
    std::string whole;    // at least one digit, no leading zeros beyond a single 0
    std::string fraction; // exactly `places` digits
    bool isZero() const { return whole == "0" && fraction.find_first_not_of('0') == std::string::npos; }
};

RoundedDigits roundedDigits(double magnitude, int places) {
    // Rounding works on the decimal text, not on the binary value: 2.675 is stored slightly below
    // that number, yet gives 2.68 at two places.
    std::string text = numberToText(magnitude); // shortest decimal text of the double
    const auto point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string{} : text.substr(point + 1);
    bool roundUp = false;
    if (static_cast<int>(fraction.size()) > places) {
        roundUp = fraction[static_cast<std::size_t>(places)] >= '5';
        fraction.resize(static_cast<std::size_t>(places));
    }
    fraction.append(static_cast<std::size_t>(places) - fraction.size(), '0');
    if (roundUp) {
        // Whole part and fraction are joined so that a carry can cross the point: 9.99 at one
        // place becomes "99", then "100", and is split again into "10" and "0". The fraction keeps
        // its length, so an extra digit goes to the whole part.
        std::string digits = whole + fraction;
        std::size_t at = digits.size();
        while (at > 0 && digits[at - 1] == '9')
            digits[--at] = '0';
        if (at == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[at - 1];
        whole = digits.substr(0, digits.size() - fraction.size());
        fraction = digits.substr(whole.size());
    }
    return {whole, fraction};
}

std::string grouped(const std::string& digits, char separator) {
    if (separator == 0 || digits.size() <= 3)
        return digits;
    std::string result;
    // The first group takes what is left over by threes, and a full three when nothing is, so no
    // separator comes first: 1234567 starts with "1".
    const std::size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    result.append(digits, 0, lead);
    for (std::size_t at = lead; at < digits.size(); at += 3) {
        result += separator;
        result.append(digits, at, 3);
    }
    return result;
}

std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool removeOnce(std::string& text, const std::string& part) {
    if (part.empty())
        return false;
    const auto at = text.find(part);
    if (at == std::string::npos)
        return false;
    text.erase(at, part.size());
    return true;
}

} // namespace

std::optional<NumberPicture> NumberPicture::parse(std::string_view layout) {
    NumberPicture picture;
    std::size_t at = 0;
    const auto next = [&](char c) { return at < layout.size() && layout[at] == c; };
    if (!readCurrency(layout, at, picture.currencyBefore))
        return std::nullopt;
    if (next('-') || next('(')) {
        picture.sign = layout[at++] == '-' ? Sign::LeadingMinus : Sign::Parentheses;
        // the currency may also stand after the sign
        if (picture.currencyBefore.empty() && !readCurrency(layout, at, picture.currencyBefore))
            return std::nullopt;
    }
    // The fill is read before the size, so "010" means zero fill and size 10. A fill also turns
    // grouping off, unless a separator follows the size.
    if (next('0') || next('_') || next('*')) {
        const char c = layout[at++];
        picture.fill = c == '_' ? ' ' : c;
        picture.grouping = 0;
    }
    if (at < layout.size() && isDigit(layout[at])) {
        const auto size = readCount(layout, at, kMaxSize);
        if (!size)
            return std::nullopt;
        picture.size = *size;
    }
    // A "." before a digit is the decimal point, otherwise it is the grouping separator: "12.2"
    // has two places, while in "12." the dot groups.
    const bool digitFollows = at + 1 < layout.size() && isDigit(layout[at + 1]);
    if ((next('.') && !digitFollows) || next('_')) {
        picture.grouping = layout[at++] == '.' ? '.' : ' ';
    }
    if (next('.') || next('`') || next('v') || next('V')) {
        const char point = layout[at++];
        const auto places = readCount(layout, at, kMaxPlaces);
        if (!places)
            return std::nullopt;
        picture.places = *places;
        // With "v" the places are kept but no point is shown; format and read both take 0 to mean
        // that.
        picture.decimalPoint = point == '.' ? '.' : point == '`' ? ',' : 0;
        // A comma cannot serve as both the point and the separator.
        if (point == '`' && picture.grouping == ',')
            picture.grouping = '.';
    }
    // A layout has one kind of sign: a trailing minus is refused after a leading sign, and
    // parentheses must come as a pair.
    if (next('-')) {
        if (picture.sign != Sign::Hidden)
            return std::nullopt;
        picture.sign = Sign::TrailingMinus;
        ++at;
    } else if (next(')')) {
        if (picture.sign != Sign::Parentheses)
            return std::nullopt;
        ++at;
    } else if (picture.sign == Sign::Parentheses) {
        return std::nullopt;
    }
    if (!readCurrency(layout, at, picture.currencyAfter))
        return std::nullopt;
    if (next('B') || next('b')) {
        picture.blankWhenZero = true;
        ++at;
    }
    // Characters left over here mean the layout is not a number picture.
    if (at != layout.size())
        return std::nullopt;
    return picture;
}

std::string NumberPicture::format(double value) const {
    // Size 0 means no fixed width: the text is then as long as the number needs.
    const std::size_t width = static_cast<std::size_t>(size);
    if (!std::isfinite(value))
        return std::string(width == 0 ? 1 : width, '#');
    const RoundedDigits digits = roundedDigits(std::fabs(value), places);
    // Zero is judged after rounding: 0.004 at two places is blanked, and -0.004 shows no minus.
    if (blankWhenZero && digits.isZero())
        return std::string(width, ' ');
    const bool negative = value < 0 && !digits.isZero();

    std::string body;
    if (decimalPoint == 0) {
        // Without a point the digits run together and leading zeros go: at two places 12.34 shows
        // as "1234" and 0.05 as "5".
        std::string all = digits.whole + digits.fraction;
        const auto firstSignificant = all.find_first_not_of('0');
        body = grouped(firstSignificant == std::string::npos ? "0" : all.substr(firstSignificant), grouping);
    } else {
        body = grouped(digits.whole, grouping);
        if (places > 0)
            body += decimalPoint + digits.fraction;
    }

    std::string left = currencyBefore;
    std::string right;
    switch (sign) {
    case Sign::Hidden:
        right = currencyAfter;
        break;
    case Sign::LeadingMinus:
        left = (negative ? "-" : "") + left;
        right = currencyAfter;
        break;
    case Sign::TrailingMinus:
        // A value that is not negative gets a blank in place of the closing sign, so digits line
        // up in a column.
        right = (negative ? "-" : " ") + currencyAfter;
        break;
    case Sign::Parentheses:
        left = (negative ? "(" : "") + left;
        right = currencyAfter + (negative ? ")" : " ");
        break;
    }

    // The currency may hold characters of several bytes and is counted by characters.
    const std::size_t length = characterCount(left) + body.size() + characterCount(right);
    if (width == 0)
        return left + body + right;
    // A number that does not fit is replaced as a whole, since a cut one would read as another
    // number.
    if (length > width)
        return std::string(width, '#');
    // Zeros and stars go between the sign or currency and the digits, blanks before everything: -5
    // in width 5 with a leading minus is "-0005" or "   -5".
    if (fill == '0' || fill == '*')
        return left + std::string(width - length, fill) + body + right;
    return std::string(width - length, ' ') + left + body + right;
}

std::optional<double> NumberPicture::read(std::string_view shown) const {
    std::string text(trimBlanks(shown));
    if (text.empty())
        return 0.0;
    // The currency goes first because it may stand on either side of the sign: with "$" both "-$5"
    // and "$-5" read as -5.
    removeOnce(text, currencyBefore);
    removeOnce(text, currencyAfter);
    text = std::string(trimBlanks(text));

    bool negative = false;
    // Each sign style is accepted whatever the layout uses, and a mark at one end is enough: "5-"
    // and "(5)" both give -5.
    if (!text.empty() && (text.front() == '-' || text.front() == '(')) {
        negative = true;
        text.erase(0, 1);
    }
    if (!text.empty() && (text.back() == '-' || text.back() == ')')) {
        negative = true;
        text.pop_back();
    }
    text = std::string(trimBlanks(text));

    const char point = decimalPoint == ',' ? ',' : '.';
    // A layout without grouping still accepts a separator, the one of comma and dot that is not
    // the point.
    const char separator = grouping != 0 ? grouping : point == ',' ? '.' : ',';
    std::string plain = negative ? "-" : "";
    std::size_t digitCount = 0;
    bool seenPoint = false;
    bool leading = true;
    for (const char c : text) {
        if (isDigit(c)) {
            plain += c;
            ++digitCount;
            leading = false;
        } else if (c == point && !seenPoint && decimalPoint != 0) {
            plain += '.';
            seenPoint = true;
            leading = false;
        } else if (leading && (c == '*' || c == ' ')) {
            continue; // fill
        } else if (c != separator || leading) {
            return std::nullopt;
        }
    }
    if (digitCount == 0)
        return std::nullopt;
    // Puts back the point that format left out. Zeros are added first so that a digit stands
    // before it: at two places "5" becomes "005" and then "0.05". The insertion starts behind a
    // minus.
    if (decimalPoint == 0 && places > 0) {
        const std::size_t sign = negative ? 1 : 0;
        if (digitCount <= static_cast<std::size_t>(places))
            plain.insert(sign, static_cast<std::size_t>(places) - digitCount + 1, '0');
        plain.insert(plain.size() - static_cast<std::size_t>(places), ".");
    }
    double value = 0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (result.ec != std::errc{} || result.ptr != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

} // namespace core
