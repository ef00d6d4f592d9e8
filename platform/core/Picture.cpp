/*
 * Turns a picture's text once into a kind and its settings, then formats and reads values through
 * them. The constructor picks the kind by its letter and leaves a plain picture when the layout
 * does not parse. Number pictures hand over to NumberPicture; date and time pictures use a layout
 * that is either stored in the object or taken from the desktop's formats at each call. A number
 * shown by a text picture goes through the text overload of format(), while a text shown by a
 * number, date or time picture goes through the number overload.
 */
#include "platform/core/Picture.h"

#include "platform/core/CaseFolding.h"
#include "platform/core/Clock.h"
#include "platform/core/FixedWidthText.h"
#include "platform/core/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <memory>

namespace core {

namespace {

// Keeps a parsed width small enough for the cast to int in the constructor; a wider one leaves the
// picture plain.
constexpr std::size_t kMaxTextWidth = 1'000'000;

// The fixed layouts; the first "%_" or "%-" marks the leading number that the "0" option zero-fills.
constexpr std::array<std::string_view, 16> kDateLayouts{"%_m/%d/%y", "%_m/%d/%Y", "%^b %-d,%Y", "%B %-d, %Y",
                                                        "%_d/%m/%y", "%_d/%m/%Y", "%_d %^b %y", "%_d %^b %Y",
                                                        "%y/%m/%d",  "%Y/%m/%d",  "%y%m%d",     "%Y%m%d",
                                                        "%_m/%y",    "%_m/%Y",    "%y/%m",      "%Y/%m"};
constexpr std::array<std::string_view, 6> kTimeLayouts{"%_H:%M",    "%H%M",   "%_I:%M%p",
                                                       "%_H:%M:%S", "%H%M%S", "%_I:%M:%S%p"};

const DateTimeFormats kEnglish{};

// The desktop's layouts, parsed once for each set of formats installed.
struct LocaleLayouts {
    explicit LocaleLayouts(std::shared_ptr<const DateTimeFormats> installed)
        : formats(std::move(installed)), shortDate(formats->shortDate), longDate(formats->longDate),
          shortTime(formats->shortTime), longTime(formats->longTime) {}
    // Declared first because members are initialised in this order and the four layouts read their
    // text through it.
    std::shared_ptr<const DateTimeFormats> formats;
    DateTimeLayout shortDate;
    DateTimeLayout longDate;
    DateTimeLayout shortTime;
    DateTimeLayout longTime;
};

// The result is valid until a later call on the same thread finds other formats installed and
// rebuilds the cache. Each thread has its own cache, so the cache needs no lock. It holds on to
// the formats it was built from, so their address cannot be reused and comparing pointers is
// enough to notice a change.
const LocaleLayouts& localeLayouts() {
    thread_local std::unique_ptr<const LocaleLayouts> cached;
    std::shared_ptr<const DateTimeFormats> formats = dateTimeFormats();
    if (!cached || cached->formats != formats)
        cached = std::make_unique<const LocaleLayouts>(std::move(formats));
    return *cached;
}

bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

struct DateTimeOptions {
    int number = 0;
    bool zeroFill = false;
    char separator = 0;
    bool blankWhenZero = false;
};

// "[0]n[s][B]"; nothing when the layout has anything else.
std::optional<DateTimeOptions> parseDateTimeOptions(std::string_view layout) {
    // The leading 0 is an option, not part of the number: "06." gives zero fill, number 6 and
    // periods, while "0" alone has no number and is refused.
    DateTimeOptions options;
    std::size_t at = 0;
    if (at < layout.size() && layout[at] == '0') {
        options.zeroFill = true;
        ++at;
    }
    const std::size_t numberStart = at;
    // Stopping after two digits keeps the number from overflowing; a third digit is left over and
    // fails the check at the end.
    while (at < layout.size() && at - numberStart < 2 && layout[at] >= '0' && layout[at] <= '9')
        options.number = options.number * 10 + (layout[at++] - '0');
    if (at == numberStart)
        return std::nullopt;
    if (at < layout.size()) {
        switch (layout[at]) {
        case '.':
            options.separator = '.';
            break;
        case '`':
            options.separator = ',';
            break;
        case '-':
            options.separator = '-';
            break;
        case '_':
            options.separator = ' ';
            break;
        default:
            break;
        }
        if (options.separator != 0)
            ++at;
    }
    if (at < layout.size() && (layout[at] == 'B' || layout[at] == 'b')) {
        options.blankWhenZero = true;
        ++at;
    }
    if (at != layout.size())
        return std::nullopt;
    return options;
}

// A fixed layout with its options applied.
std::string fixedLayout(std::string_view pattern, const DateTimeOptions& options, char defaultSeparator) {
    std::string result(pattern);
    if (options.zeroFill) {
        // npos is the largest value, so the smaller result is the marker that exists. "%_m/%d/%y"
        // becomes "%m/%d/%y"; a layout with no marker, such as "%y%m%d", stays as it is.
        const auto marker = std::min(result.find("%_"), result.find("%-"));
        if (marker != std::string::npos)
            result.erase(marker + 1, 1);
    }
    // Only the default separator is exchanged, so the blanks and commas of month-name layouts
    // stay.
    if (options.separator != 0)
        for (char& c : result)
            if (c == defaultSeparator)
                c = options.separator;
    return result;
}

} // namespace

Picture::Picture(std::string_view picture) : text_(trimRight(picture)) {
    if (text_.size() < 2 || text_[0] != '@')
        return;
    const std::string_view layout = std::string_view(text_).substr(2);
    switch (text_[1]) {
    case 'S':
    case 's': {
        std::size_t width = 0;
        const auto result = std::from_chars(layout.data(), layout.data() + layout.size(), width);
        // An empty layout is "@S" and means width 0, which keeps a text as it is. Otherwise the
        // digits must reach the end of the layout, so "@S10x" is no text picture.
        const bool valid =
            layout.empty() || (result.ec == std::errc{} && result.ptr == layout.data() + layout.size() &&
                               width <= kMaxTextWidth);
        if (valid) {
            kind_ = PictureKind::Text;
            textWidth_ = static_cast<int>(width);
        }
        break;
    }
    case 'N':
    case 'n':
        if (auto parsed = NumberPicture::parse(layout)) {
            kind_ = PictureKind::Number;
            number_ = std::move(*parsed);
        }
        break;
    case 'D':
    case 'd': {
        const auto options = parseDateTimeOptions(layout);
        // The range is checked first because the number less one indexes the table below. 17 and
        // 18 have no entry there and take the desktop's layout, where zero fill and separator are
        // not applied.
        if (!options || options->number < 1 || options->number > 18)
            break;
        kind_ = PictureKind::Date;
        blankWhenZero_ = options->blankWhenZero;
        if (options->number == 17)
            localeLayout_ = LocaleLayout::ShortDate;
        else if (options->number == 18)
            localeLayout_ = LocaleLayout::LongDate;
        else
            layout_ = DateTimeLayout(fixedLayout(kDateLayouts[options->number - 1], *options, '/'));
        break;
    }
    case 'T':
    case 't': {
        const auto options = parseDateTimeOptions(layout);
        if (!options || options->number < 1 || options->number > 8)
            break;
        kind_ = PictureKind::Time;
        blankWhenZero_ = options->blankWhenZero;
        if (options->number == 7)
            localeLayout_ = LocaleLayout::ShortTime;
        else if (options->number == 8)
            localeLayout_ = LocaleLayout::LongTime;
        else
            layout_ = DateTimeLayout(fixedLayout(kTimeLayouts[options->number - 1], *options, ':'));
        break;
    }
    default:
        break;
    }
}

// The references point into this object or, for a desktop layout, into the calling thread's cache,
// so use them at once and do not keep them.
Picture::ResolvedLayout Picture::resolvedLayout() const {
    if (localeLayout_ == LocaleLayout::None)
        return {layout_, kEnglish};
    const LocaleLayouts& locale = localeLayouts();
    switch (localeLayout_) {
    case LocaleLayout::ShortDate:
        return {locale.shortDate, *locale.formats};
    case LocaleLayout::LongDate:
        return {locale.longDate, *locale.formats};
    case LocaleLayout::ShortTime:
        return {locale.shortTime, *locale.formats};
    default:
        return {locale.longTime, *locale.formats};
    }
}

int Picture::width() const {
    switch (kind_) {
    case PictureKind::Text:
        return textWidth_;
    case PictureKind::Number:
        return number_.size;
    case PictureKind::Date:
    case PictureKind::Time: {
        const ResolvedLayout resolved = resolvedLayout();
        return resolved.layout.fixedWidth(resolved.names);
    }
    case PictureKind::Plain:
        return 0;
    }
    return 0;
}

std::string Picture::formatDate(double value) const {
    if (blankWhenZero_ && value == 0)
        return std::string(static_cast<std::size_t>(width()), ' ');
    static const DayNumber firstDay = makeDate(1, 1, 1);
    static const DayNumber lastDay = makeDate(12, 31, 9999);
    // Turns away what has no date before the cast to a day number, which needs a finite value in
    // range. The row of "#" is one character long when the width depends on the value.
    if (!std::isfinite(value) || value < firstDay || value > lastDay)
        return std::string(static_cast<std::size_t>(std::max(width(), 1)), '#');
    const ResolvedLayout resolved = resolvedLayout();
    return resolved.layout.formatDate(static_cast<DayNumber>(std::floor(value)), resolved.names);
}

// Time values count from 1 at midnight, so the wrap is done on the value less one:
// kHundredthsPerDay stays the last hundredth of the day and kHundredthsPerDay + 1 becomes 1.
// Anything below 1 becomes 1.
std::string Picture::formatTime(double value) const {
    if (blankWhenZero_ && value == 0)
        return std::string(static_cast<std::size_t>(width()), ' ');
    if (!std::isfinite(value))
        return std::string(static_cast<std::size_t>(std::max(width(), 1)), '#');
    // A time past midnight shows as the time of day it reaches.
    const auto time =
        static_cast<TimeValue>(value < 1 ? 1 : std::fmod(std::floor(value) - 1, kHundredthsPerDay) + 1);
    const ResolvedLayout resolved = resolvedLayout();
    return resolved.layout.formatTime(time, resolved.names);
}

std::string Picture::format(double value) const {
    switch (kind_) {
    case PictureKind::Text:
        return format(std::string_view(numberToText(value)));
    case PictureKind::Number:
        return number_.format(value);
    case PictureKind::Date:
        return formatDate(value);
    case PictureKind::Time:
        return formatTime(value);
    case PictureKind::Plain:
        return numberToText(value);
    }
    return numberToText(value);
}

std::string Picture::format(std::string_view value) const {
    switch (kind_) {
    case PictureKind::Text:
        return textWidth_ == 0 ? std::string(value) : fitToWidth(value, static_cast<std::size_t>(textWidth_));
    case PictureKind::Plain:
        return std::string(value);
    default:
        // The text is taken as a stored number, not as a shown date: "31/10/1959" under a date
        // picture loses its slashes, becomes 31101959 and shows as "#". Reading a shown date is
        // the work of deformat().
        return format(readPlainNumber(value).value_or(0));
    }
}

std::optional<double> Picture::deformat(std::string_view shown) const {
    switch (kind_) {
    case PictureKind::Number:
        return number_.read(shown);
    case PictureKind::Date:
    case PictureKind::Time: {
        if (isBlank(shown))
            return 0.0;
        const ResolvedLayout resolved = resolvedLayout();
        const auto value = kind_ == PictureKind::Date
                               ? resolved.layout.readDate(shown, resolved.names, today())
                               : resolved.layout.readTime(shown, resolved.names);
        return value ? std::optional<double>(*value) : std::nullopt;
    }
    default:
        return readPlainNumber(shown);
    }
}

} // namespace core
