/*
 * Writes a page and its zoom as lines of tab-parted fields and reads such text back. Escaping
 * keeps tabs and line breaks out of the texts, so the decoder can split on them first and undo the
 * escapes field by field afterwards. Order carries the structure: the page line comes before the
 * bands, and an item belongs to the last band above it. The bands' tagged values are not written,
 * so a decoded page has none. The decoder goes by field positions, so a field added to a line
 * changes both functions.
 */
#include "platform/pages/PagePreview.h"

#include <charconv>
#include <vector>

namespace pages {

namespace {

// The backslash is escaped as well, so that a text holding a real backslash followed by t does not
// come back as a tab.
void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
}

std::string unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the very end has nothing to escape and stands for itself.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        // Any other character after a backslash stands for itself, which also turns a doubled
        // backslash into one.
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    }
    return out;
}

// Puts a tab before each number, not after, so a line ends without a stray empty field.
template <class... Numbers> void appendFields(std::string& out, Numbers... numbers) {
    ((out += '\t', out += std::to_string(numbers)), ...);
}

// Gives one field more than there are tabs, so even an empty line has a first field to look at.
// The fields are views into the line and last only as long as its text.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return fields;
        line.remove_prefix(tab + 1);
    }
}

// The number must fill the whole field: an empty one, "12a" or a value too large for an int is
// refused.
bool readNumber(std::string_view field, int& number) {
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), number);
    return error == std::errc{} && end == field.data() + field.size();
}

} // namespace

std::string encodePreview(const Page& page, int zoom) {
    std::string out = "page";
    appendFields(out, page.number, page.size.width, page.size.height, zoom);
    out += '\n';
    for (const PrintedBand& band : page.bands) {
        out += "band";
        appendFields(out, static_cast<int>(band.kind));
        out += '\t';
        appendEscaped(out, band.name);
        out += '\n';
        for (const PageItem& item : band.items) {
            out += "item";
            appendFields(out, static_cast<int>(item.kind), item.box.x, item.box.y, item.box.width,
                         item.box.height);
            out += '\t';
            appendEscaped(out, item.font.face);
            appendFields(out, item.font.size, item.font.bold ? 1 : 0, item.font.italic ? 1 : 0,
                         static_cast<int>(item.align), item.on ? 1 : 0, item.lineWidth, item.shade);
            out += '\t';
            appendEscaped(out, item.text);
            out += '\n';
        }
    }
    return out;
}

std::optional<PreviewPicture> decodePreview(std::string_view text) {
    PreviewPicture picture;
    bool sawPage = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without a line break is still taken; the text is then used up and the loop
        // ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const auto fields = fieldsOf(line);
        if (fields[0] == "page" && fields.size() == 5) {
            if (!readNumber(fields[1], picture.page.number) ||
                !readNumber(fields[2], picture.page.size.width) ||
                !readNumber(fields[3], picture.page.size.height) || !readNumber(fields[4], picture.zoom))
                return std::nullopt;
            sawPage = true;
        } else if (fields[0] == "band" && fields.size() == 3 && sawPage) {
            int kind = 0;
            // Checked before the cast, so that no band gets a kind outside the enumeration.
            if (!readNumber(fields[1], kind) || kind < 0 || kind > static_cast<int>(BandKind::PageFooter))
                return std::nullopt;
            picture.page.bands.push_back({static_cast<BandKind>(kind), unescaped(fields[2]), {}, {}});
        } else if (fields[0] == "item" && fields.size() == 15 && !picture.page.bands.empty()) {
            PageItem item;
            int numbers[13] = {};
            // Field i goes to numbers[i - 1]. Fields 6 and 14 are the face and the text, so they
            // are left out here and numbers[5] stays unused.
            for (int i : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13})
                if (!readNumber(fields[static_cast<std::size_t>(i)], numbers[i - 1]))
                    return std::nullopt;
            if (numbers[0] < 0 || numbers[0] > static_cast<int>(PageItemKind::Radio) || numbers[9] < 0 ||
                numbers[9] > static_cast<int>(ReportAlign::Right))
                return std::nullopt;
            item.kind = static_cast<PageItemKind>(numbers[0]);
            item.box = {numbers[1], numbers[2], numbers[3], numbers[4]};
            item.font = {unescaped(fields[6]), numbers[6], numbers[7] != 0, numbers[8] != 0};
            item.align = static_cast<ReportAlign>(numbers[9]);
            item.on = numbers[10] != 0;
            item.lineWidth = numbers[11];
            item.shade = numbers[12];
            item.text = unescaped(fields[14]);
            picture.page.bands.back().items.push_back(std::move(item));
        } else {
            // Refuses the whole text for one bad line: an unknown word, a wrong count of fields, a
            // blank line, or an item before any band.
            return std::nullopt;
        }
    }
    if (!sawPage)
        return std::nullopt;
    return picture;
}

} // namespace pages
