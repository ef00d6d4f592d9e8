/*
 * Translates a strftime pattern once into a list of elements, then uses that list to write dates
 * and times, to read them back and to tell how wide the output is. Writing follows the elements
 * strictly. Reading is looser: the text is cut into numbers and words, separators are ignored, and
 * the layout supplies the order of the date's numbers and the literal words that may appear.
 * Month, weekday and AM/PM texts come in with each call, so one layout serves different languages.
 * A text that cannot be read gives an empty result.
 */
#include "platform/core/DateTimeLayout.h"

#include "platform/core/CaseFolding.h"
#include "platform/core/FixedWidthText.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace core {

namespace {

using Field = DateTimeLayout::Field;
using Element = DateTimeLayout::Element;

// The default texts, so that English month and weekday names are understood whatever the desktop's
// language is.
const DateTimeFormats kEnglish{};

// Literal text arrives here one byte at a time from appendPattern. Joining neighbours into one
// element keeps a word such as "Uhr" whole for isInLiterals, and a letter of several bytes whole
// for upper-casing and counting.
void appendLiteral(std::vector<Element>& elements, std::string_view text) {
    if (elements.empty() || elements.back().field != Field::Literal)
        elements.push_back(Element{});
    elements.back().literal += text;
}

// A turn of the loop takes one literal byte or one whole conversion. Shorthands call this again
// with their long form, so flags written on a shorthand have no effect. An unknown conversion adds
// nothing, nor does one cut off by the end of the pattern.
void appendPattern(std::vector<Element>& elements, std::string_view pattern) {
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (pattern[at] != '%') {
            appendLiteral(elements, pattern.substr(at, 1));
            continue;
        }
        Element element;
        // Left empty when no flag is given, which differs from '\0', the flag "-" for no padding
        // at all. Of several padding flags the last one counts.
        std::optional<char> padding;
        for (++at;
             at < pattern.size() && std::string_view("-_0^#").find(pattern[at]) != std::string_view::npos;
             ++at) {
            switch (pattern[at]) {
            case '-':
                padding = '\0';
                break;
            case '_':
                padding = ' ';
                break;
            case '0':
                padding = '0';
                break;
            case '^':
                element.upper = true;
                break;
            default:
                break;
            }
        }
        while (at < pattern.size() &&
               ((pattern[at] >= '1' && pattern[at] <= '9') || pattern[at] == 'E' || pattern[at] == 'O'))
            ++at; // field widths and alternative numerals change nothing here
        if (at >= pattern.size())
            break;
        char defaultPadding = '0';
        switch (pattern[at]) {
        case 'd':
            element.field = Field::Day;
            break;
        case 'e':
            element.field = Field::Day;
            defaultPadding = ' ';
            break;
        case 'm':
            element.field = Field::Month;
            break;
        case 'y':
            element.field = Field::TwoDigitYear;
            break;
        case 'Y':
            element.field = Field::Year;
            break;
        case 'b':
        case 'h':
            element.field = Field::MonthAbbreviation;
            break;
        case 'B':
            element.field = Field::MonthName;
            break;
        case 'a':
            element.field = Field::WeekdayAbbreviation;
            break;
        case 'A':
            element.field = Field::WeekdayName;
            break;
        case 'H':
            element.field = Field::Hour24;
            break;
        case 'k':
            element.field = Field::Hour24;
            defaultPadding = ' ';
            break;
        case 'I':
            element.field = Field::Hour12;
            break;
        case 'l':
            element.field = Field::Hour12;
            defaultPadding = ' ';
            break;
        case 'M':
            element.field = Field::Minute;
            break;
        case 'S':
            element.field = Field::Second;
            break;
        case 'p':
            element.field = Field::Meridiem;
            break;
        case 'P':
            element.field = Field::Meridiem;
            element.lower = true;
            break;
        case '%':
            appendLiteral(elements, "%");
            continue;
        case 'n':
        case 't':
            appendLiteral(elements, " ");
            continue;
        case 'D':
            appendPattern(elements, "%m/%d/%y");
            continue;
        case 'F':
            appendPattern(elements, "%Y-%m-%d");
            continue;
        case 'T':
            appendPattern(elements, "%H:%M:%S");
            continue;
        case 'R':
            appendPattern(elements, "%H:%M");
            continue;
        case 'r':
            appendPattern(elements, "%I:%M:%S %p");
            continue;
        default:
            continue;
        }
        // A flag overrides the conversion's own padding: "%e" pads with a blank, "%0e" with a zero
        // and "%-e" not at all.
        element.padding = padding.value_or(defaultPadding);
        elements.push_back(std::move(element));
    }
}

// The width is a minimum: with width 2 and padding '0', 7 gives "07" and 123 stays "123". Padding
// 0 (the null character, not the digit) writes the bare number.
void appendNumber(std::string& out, int value, int width, char padding) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const int length = static_cast<int>(end - digits);
    if (padding != 0 && length < width)
        out.append(static_cast<std::size_t>(width - length), padding);
    out.append(digits, end);
}

void appendName(std::string& out, const std::string& name, const Element& element) {
    out += element.upper ? upperCase(name) : name;
}

// A text read as numbers and words; every other character separates them.
struct Tokens {
    std::vector<std::string_view> numbers;
    std::vector<std::string_view> words;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    // Bytes from 0x80 up belong to characters of several bytes in UTF-8; counting them as letters
    // keeps "März" one word.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
}

// "12-Mar-2024" gives the numbers "12" and "2024" and the word "Mar"; how numbers and words were
// interleaved is lost, and so is a minus sign. The tokens are views, so the text must stay
// unchanged while they are used.
Tokens tokenize(std::string_view text) {
    Tokens tokens;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = at;
        if (isDigit(text[at])) {
            while (at < text.size() && isDigit(text[at]))
                ++at;
            tokens.numbers.push_back(text.substr(start, at - start));
        } else if (isLetter(text[at])) {
            while (at < text.size() && isLetter(text[at]))
                ++at;
            tokens.words.push_back(text.substr(start, at - start));
        } else {
            ++at;
        }
    }
    return tokens;
}

std::optional<int> toNumber(std::string_view digits) {
    int value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Fails for an empty text, a value too large for int, or characters left over after the
    // digits.
    if (result.ec != std::errc{} || result.ptr != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// The word must be in upper case already; the names are folded here. Empty names are skipped, as a
// locale may lack some.
template <std::size_t N>
int indexOfName(const std::string& upperWord, const std::array<std::string, N>& names) {
    for (std::size_t i = 0; i < N; ++i)
        if (!names[i].empty() && upperCase(names[i]) == upperWord)
            return static_cast<int>(i);
    return -1;
}

// Month 1..12 named by the word (in full or abbreviated, in English or the desktop's language), or 0.
int monthOfWord(const std::string& upperWord, const DateTimeFormats& names) {
    // The desktop's language goes first, so where a word is a month in both languages but a
    // different one, the desktop's meaning wins.
    for (const DateTimeFormats* source : {&names, &kEnglish}) {
        for (const auto* list : {&source->monthNames, &source->monthAbbreviations}) {
            const int index = indexOfName(upperWord, *list);
            if (index >= 0)
                return index + 1;
        }
    }
    return 0;
}

bool isWeekdayWord(const std::string& upperWord, const DateTimeFormats& names) {
    for (const DateTimeFormats* source : {&names, &kEnglish})
        if (indexOfName(upperWord, source->dayNames) >= 0 ||
            indexOfName(upperWord, source->dayAbbreviations) >= 0)
            return true;
    return false;
}

// A part of a literal is enough: with the layout "%H Uhr" the word "UHR" is accepted, and so is
// "UH". The word must be in upper case.
bool isInLiterals(const std::string& upperWord, const std::vector<Element>& elements) {
    return std::any_of(elements.begin(), elements.end(), [&](const Element& element) {
        return element.field == Field::Literal &&
               upperCase(element.literal).find(upperWord) != std::string::npos;
    });
}

// Splits one run of digits into fields of two digits each, except the one marked wide, which takes the rest
// (a year of two or four digits, an hour of one or two).
std::optional<std::vector<std::string_view>> splitDigits(std::string_view digits, std::size_t fields,
                                                         std::size_t wideField, std::size_t wideMin,
                                                         std::size_t wideMax) {
    // Checked before the subtraction below, which is unsigned and would wrap round for too short a
    // run.
    if (digits.size() < 2 * (fields - 1) + wideMin)
        return std::nullopt;
    // Three fields with the year last split "311224" into 31, 12 and 24, and "31122024" into 31,
    // 12 and 2024. Seven digits would leave a year of three and are refused. For times, where the
    // wide field may have one digit, "930" gives 9 and 30.
    const std::size_t wide = digits.size() - 2 * (fields - 1);
    if (wide > wideMax || (wideMin == 2 && wide == 3))
        return std::nullopt;
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    for (std::size_t i = 0; i < fields; ++i) {
        const std::size_t length = i == wideField ? wide : 2;
        parts.push_back(digits.substr(at, length));
        at += length;
    }
    return parts;
}

// The century for a year given in two digits: the date falls within the 80 years before and the 20 years
// after today (the later edge belongs to the window, the earlier one does not).
int yearInWindow(int twoDigits, int month, int day, DayNumber today) {
    const CivilDate now = civilFromDay(today);
    // The first guess is today's century. If today is 15 June 2024, 15 June 44 stays in 2044, but
    // 16 June 44 lies past the window and becomes 1944. The other correction matters late in a
    // century: on 15 June 2090 the year 05 is first taken as 2005, too far back, and becomes 2105.
    int year = now.year - now.year % 100 + twoDigits;
    // Year, month and day as one number that sorts like the date: 15 June 2044 gives 20440615.
    const auto key = [](int y, int m, int d) { return (y * 100 + m) * 100 + d; };
    if (key(year, month, day) > key(now.year + 20, now.month, now.day))
        year -= 100;
    else if (key(year, month, day) <= key(now.year - 80, now.month, now.day))
        year += 100;
    return year;
}

// The width all the names share, or 0 when they differ.
template <std::size_t N> int sameWidth(const std::array<std::string, N>& names) {
    // Counted in characters, not bytes, so accented letters do not make a name wider. The English
    // month abbreviations give 3, the full names 0.
    const std::size_t width = characterCount(names[0]);
    for (const std::string& name : names)
        if (characterCount(name) != width)
            return 0;
    return static_cast<int>(width);
}

} // namespace

DateTimeLayout::DateTimeLayout(std::string_view pattern) {
    appendPattern(elements_, pattern);
}

std::string DateTimeLayout::formatDate(DayNumber day, const DateTimeFormats& names) const {
    const CivilDate date = civilFromDay(day);
    // Used as an index into the weekday names, which start with Sunday at 0.
    const int weekdayIndex = weekday(day);
    std::string out;
    for (const Element& element : elements_) {
        switch (element.field) {
        case Field::Literal:
            out += element.literal;
            break;
        case Field::Day:
            appendNumber(out, date.day, 2, element.padding);
            break;
        case Field::Month:
            appendNumber(out, date.month, 2, element.padding);
            break;
        case Field::MonthAbbreviation:
            appendName(out, names.monthAbbreviations[date.month - 1], element);
            break;
        case Field::MonthName:
            appendName(out, names.monthNames[date.month - 1], element);
            break;
        case Field::TwoDigitYear:
            // The remainder of a negative year is negative in C++; adding 100 brings it back to
            // 0..99 before it is written.
            appendNumber(out, (date.year % 100 + 100) % 100, 2, element.padding);
            break;
        case Field::Year:
            appendNumber(out, date.year, 4, element.padding);
            break;
        case Field::WeekdayAbbreviation:
            appendName(out, names.dayAbbreviations[weekdayIndex], element);
            break;
        case Field::WeekdayName:
            appendName(out, names.dayNames[weekdayIndex], element);
            break;
        default:
            break; // a time field in a date layout shows nothing
        }
    }
    return out;
}

std::string DateTimeLayout::formatTime(TimeValue time, const DateTimeFormats& names) const {
    ClockTime clock = clockTimeOf(time);
    // Midnight given as 24:00 is shown as hour 0.
    clock.hours %= 24;
    std::string out;
    for (const Element& element : elements_) {
        switch (element.field) {
        case Field::Literal:
            out += element.literal;
            break;
        case Field::Hour24:
            appendNumber(out, clock.hours, 2, element.padding);
            break;
        case Field::Hour12:
            // Maps 0 to 12, 12 to 12 and 13 to 1, since a 12-hour clock has no hour 0.
            appendNumber(out, (clock.hours + 11) % 12 + 1, 2, element.padding);
            break;
        case Field::Minute:
            appendNumber(out, clock.minutes, 2, element.padding);
            break;
        case Field::Second:
            appendNumber(out, clock.seconds, 2, element.padding);
            break;
        case Field::Meridiem: {
            std::string text = clock.hours < 12 ? names.am : names.pm;
            // Lower-casing comes before appendName, so "%^P" ends up in upper case. Letters
            // outside a-z and A-Z keep their case.
            if (element.lower)
                std::transform(text.begin(), text.end(), text.begin(), [](char c) {
                    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
                });
            appendName(out, text, element);
            break;
        }
        default:
            break; // a date field in a time layout shows nothing
        }
    }
    return out;
}

std::optional<DayNumber> DateTimeLayout::readDate(std::string_view text, const DateTimeFormats& names,
                                                  DayNumber today) const {
    // Words are settled first because they decide which numbers are still needed: a month given by
    // name takes the month out of the expected order. Weekday names are accepted but not checked
    // against the date.
    const Tokens tokens = tokenize(text);
    int month = 0;
    for (std::string_view word : tokens.words) {
        const std::string upperWord = upperCase(word);
        if (const int named = monthOfWord(upperWord, names); named != 0) {
            // Two month names contradict each other or repeat, so the text is refused.
            if (month != 0)
                return std::nullopt;
            month = named;
        } else if (!isWeekdayWord(upperWord, names) && !isInLiterals(upperWord, elements_)) {
            return std::nullopt;
        }
    }

    // The numbers the text must hold, in the layout's order.
    std::vector<Field> order;
    for (const Element& element : elements_) {
        switch (element.field) {
        case Field::Day:
            order.push_back(Field::Day);
            break;
        case Field::Month:
        case Field::MonthAbbreviation:
        case Field::MonthName:
            // With the layout "%m/%d/%Y", "March 5, 2024" needs just a day and a year, in that
            // order, while "3/5/2024" needs all three. A layout that shows the month by name also
            // accepts it as a number.
            if (month == 0)
                order.push_back(Field::Month);
            break;
        case Field::TwoDigitYear:
        case Field::Year:
            order.push_back(Field::Year);
            break;
        default:
            break;
        }
    }
    if (order.empty() || std::count(order.begin(), order.end(), Field::Year) > 1 ||
        std::count(order.begin(), order.end(), Field::Day) > 1 ||
        std::count(order.begin(), order.end(), Field::Month) > 1)
        return std::nullopt;

    std::vector<std::string_view> numbers = tokens.numbers;
    // Digits typed without separators are cut up by the layout's order. That needs a year, the one
    // field whose length may vary; the others must have two digits.
    if (numbers.size() == 1 && order.size() > 1) {
        const auto year = std::find(order.begin(), order.end(), Field::Year);
        if (year == order.end())
            return std::nullopt;
        auto parts =
            splitDigits(numbers.front(), order.size(), static_cast<std::size_t>(year - order.begin()), 2, 4);
        if (!parts)
            return std::nullopt;
        numbers = std::move(*parts);
    }
    // Nothing the layout asks for may be left out: "3/5" does not fit a layout with day, month and
    // year.
    if (numbers.size() != order.size())
        return std::nullopt;

    // These stand in for fields the layout itself lacks: with "%m/%Y", "03/2024" reads as 1 March
    // 2024, and a layout without a year takes the current one.
    int day = 1;
    int year = civilFromDay(today).year;
    bool twoDigitYear = false;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // With at most four digits toNumber cannot fail, so its result is used below without a
        // check.
        if (numbers[i].size() > 4)
            return std::nullopt;
        const int value = *toNumber(numbers[i]);
        switch (order[i]) {
        case Field::Day:
            day = value;
            break;
        case Field::Month:
            month = value;
            break;
        default:
            year = value;
            // The digits typed decide, not the value: "24" is placed in a century, "0024" means
            // the year 24.
            twoDigitYear = numbers[i].size() <= 2;
            break;
        }
    }
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    // The century must be known before the day is checked, as 29 February depends on the full
    // year.
    if (twoDigitYear)
        year = yearInWindow(year, month, day, today);
    if (year < 1 || day > daysInMonth(year, month))
        return std::nullopt;
    return makeDate(month, day, year);
}

std::optional<TimeValue> DateTimeLayout::readTime(std::string_view text, const DateTimeFormats& names) const {
    // The AM or PM text first, since the desktop's may hold more than letters ("p.m.").
    std::string upperText = upperCase(text);
    enum class Meridiem { None, Am, Pm } meridiem = Meridiem::None;
    // The desktop's own texts are tried before the English ones, and the first one found is cut
    // out, so its letters and dots do not turn up as unknown words. An empty name is skipped,
    // because find would report it at position 0.
    for (const auto& [name, value] :
         {std::pair{names.pm, Meridiem::Pm}, std::pair{names.am, Meridiem::Am},
          std::pair{std::string("PM"), Meridiem::Pm}, std::pair{std::string("AM"), Meridiem::Am}}) {
        const std::string upperName = upperCase(name);
        const auto at = upperName.empty() ? std::string::npos : upperText.find(upperName);
        if (at != std::string::npos) {
            upperText.erase(at, upperName.size());
            meridiem = value;
            break;
        }
    }
    // The tokens point into upperText, which must not change from here on. Its words are in upper
    // case already, as isInLiterals expects.
    const Tokens tokens = tokenize(upperText);
    for (std::string_view word : tokens.words) {
        // A single letter will do as well: "2:30p" reads as 14:30.
        if (meridiem == Meridiem::None && (word == "A" || word == "P"))
            meridiem = word == "A" ? Meridiem::Am : Meridiem::Pm;
        else if (!isInLiterals(std::string(word), elements_))
            return std::nullopt;
    }

    std::vector<std::string_view> numbers = tokens.numbers;
    if (numbers.size() == 1 && numbers.front().size() > 2) {
        // Three or four digits are hours and minutes, five or six include seconds: "930" is 9:30,
        // "1430" is 14:30 and "93015" is 9:30:15. Longer runs are refused.
        const std::size_t fields = (numbers.front().size() + 1) / 2;
        auto parts = fields > 3 ? std::nullopt : splitDigits(numbers.front(), fields, 0, 1, 2);
        if (!parts)
            return std::nullopt;
        numbers = std::move(*parts);
    }
    if (numbers.empty() || numbers.size() > 3)
        return std::nullopt;
    // Numbers count as hours, minutes and seconds in that order, whatever the layout shows.
    // Missing ones stay zero, so "9" is 9:00:00.
    int parts[3] = {0, 0, 0};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // Two digits at most, so toNumber cannot fail in the next step.
        if (numbers[i].size() > 2)
            return std::nullopt;
        parts[i] = *toNumber(numbers[i]);
    }
    int hours = parts[0];
    if (meridiem != Meridiem::None) {
        if (hours < 1 || hours > 12)
            return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12 and 2 PM becomes 14. The check above has refused 0 and
        // 14 beside an AM or PM text.
        hours = hours % 12 + (meridiem == Meridiem::Pm ? 12 : 0);
    }
    if (hours > 23 || parts[1] > 59 || parts[2] > 59)
        return std::nullopt;
    return makeTime(hours, parts[1], parts[2]);
}

// The number of characters the output takes, or 0 when it can vary. "%m/%d/%Y" gives 2+1+2+1+4 =
// 10; "%-d" varies between one and two digits, so a layout that contains it gives 0.
int DateTimeLayout::fixedWidth(const DateTimeFormats& names) const {
    int width = 0;
    for (const Element& element : elements_) {
        int elementWidth = 0;
        switch (element.field) {
        case Field::Literal:
            elementWidth = static_cast<int>(characterCount(element.literal));
            break;
        case Field::Year:
            elementWidth = element.padding == 0 ? 0 : 4;
            break;
        case Field::MonthAbbreviation:
            elementWidth = sameWidth(names.monthAbbreviations);
            break;
        case Field::MonthName:
            elementWidth = sameWidth(names.monthNames);
            break;
        case Field::WeekdayAbbreviation:
            elementWidth = sameWidth(names.dayAbbreviations);
            break;
        case Field::WeekdayName:
            elementWidth = sameWidth(names.dayNames);
            break;
        case Field::Meridiem:
            elementWidth = sameWidth(std::array<std::string, 2>{names.am, names.pm});
            break;
        default:
            elementWidth = element.padding == 0 ? 0 : 2;
            break;
        }
        // One varying field makes the whole width unknown; a literal is exempt, since its width is
        // known even when it is zero.
        if (elementWidth == 0 && element.field != Field::Literal)
            return 0;
        width += elementWidth;
    }
    return width;
}

} // namespace core
