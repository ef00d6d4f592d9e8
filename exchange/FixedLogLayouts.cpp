/*
 * Turns one alarm log entry into a line of text, either comma separated or in fixed columns. For
 * the CSV line each field is made on its own, quoted where needed, and then appended while the
 * line has room, so that a cut knows which field it falls in. For the report each column is
 * clipped or padded to its width, with the free texts brought to one line first. Widths are
 * counted in characters, not bytes.
 */
#include "exchange/FixedLogLayouts.h"

#include "engine/DescriptionTexts.h"
#include "platform/core/FixedWidthText.h"
#include "platform/core/LineFile.h"
#include "platform/core/OneLineText.h"
#include "platform/core/Picture.h"

namespace {

const core::Picture& shortDate() {
    static const core::Picture picture("@D17");
    return picture;
}

const core::Picture& shortTime() {
    static const core::Picture picture("@T7");
    return picture;
}

// The text is clipped before the padding is worked out; a longer text would make the unsigned
// subtraction wrap round to a huge count.
std::string rightAligned(std::string_view text, std::size_t width) {
    text = core::clipText(text, width);
    return std::string(width - core::characterCount(text), ' ') + std::string(text);
}

std::string leftAligned(std::string_view text, std::size_t width) {
    return core::fitToWidth(text, width);
}

// Appends a field to a line that may hold `room` more characters; false once the line is full.
bool appendCut(std::string& line, std::size_t& room, std::string_view field) {
    const std::size_t length = core::characterCount(field);
    if (length <= room) {
        line += field;
        room -= length;
        return true;
    }
    if (field.size() >= 2 && field.front() == '"' && room >= 2) {
        // Cut inside the quotes, never between the two quotes that stand for one, and close them again.
        std::string_view inside = core::clipText(field.substr(1), room - 2);
        // An odd run of quotes at the end means a doubled pair was split. With room 5, "ab""cd" is
        // first clipped to ab" inside the quotes; the single quote is dropped and "ab" is written.
        std::size_t quotes = 0;
        for (auto at = inside.size(); at > 0 && inside[at - 1] == '"'; --at)
            ++quotes;
        if (quotes % 2 == 1)
            inside.remove_suffix(1);
        line += '"';
        line += inside;
        line += '"';
    } else if (field.front() != '"') {
        // Only an unquoted field is cut plainly. A quoted one with less than two characters of
        // room is left out, since its quotes would not fit.
        line += core::clipText(field, room);
    }
    room = 0;
    return false;
}

} // namespace

std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        // A quote inside the text is written twice: 5" disk becomes "5"" disk".
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted += '"';
}

std::string fixedCsvLine(const ZozodLog& entry) {
    const std::string fields[] = {
        csvField(shortDate().format(entry.LogDate)),
        csvField(shortTime().format(entry.LogTime)),
        csvField(core::trimRight(entry.LogDesc)),
        std::to_string(entry.ZozodNo),
        std::to_string(entry.Action),
        csvField(core::trimRight(entry.ActionDesc)),
        csvField(core::trimRight(entry.Note)),
        csvField(core::trimRight(entry.RecurrenceDesc)),
    };
    std::string line;
    std::size_t room = core::LineFile::kLineWidth;
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        // The comma counts against the room like a field, and the first piece that does not fit
        // whole ends the line.
        if ((i > 0 && !appendCut(line, room, ",")) || !appendCut(line, room, fields[i]))
            break;
    }
    return line;
}

std::vector<std::string> fixedTextHead(std::int32_t today, std::int32_t now) {
    // These widths must stay the same as those in fixedTextLine, or the headings no longer stand
    // over their columns.
    const std::string headings = rightAligned("LogDate", 10) + " " + leftAligned("LogTime", 10) + " " +
                                 leftAligned("LogDesc", 30) + " " + rightAligned("ZozodNo", 8) + " " +
                                 rightAligned("ActionCode", 12) + " " + leftAligned("ActionDescription", 20) + " " +
                                 leftAligned("ZozodNote", 50);
    return {"Zozod Log Report As At " + shortDate().format(today) + " " + shortTime().format(now), "", headings,
            std::string(105, '-')};
}

// One line per entry, as the text report writes it: a line break or tab of a text would break the row.
std::string fixedTextLine(const ZozodLog& entry) {
    // The action's description is worked out here from the action code and the upload flag, while
    // the CSV line takes the one stored in the entry.
    return rightAligned(shortDate().format(entry.LogDate), 10) + " " +
           rightAligned(shortTime().format(entry.LogTime), 10) + " " +
           leftAligned(core::oneLine(core::trimRight(entry.LogDesc)), 30) + " " +
           rightAligned(std::to_string(entry.ZozodNo), 8) + " " +
           rightAligned(std::to_string(entry.Action), 12) + " " +
           leftAligned(ActionDescription(entry.Action, entry.FTPFgUpload), 20) + " " +
           leftAligned(core::oneLine(core::trimRight(entry.Note)), 50);
}
