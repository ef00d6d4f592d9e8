/*
 * Reads and changes single keys of a settings file by working on its raw bytes. A call loads the
 * whole content, splitLines turns it into offsets, locate finds the key or the place for it, and
 * parseLine takes the line apart; write then has withKeySet build the new content and passes it to
 * replaceFile. Nothing but the path is kept between calls. Offsets and views refer to the loaded
 * content, which must not change while they are in use. A write holds the folder lock from before
 * the load until after the replacement; a read takes no lock.
 */
#include "platform/core/IniFile.h"

#include "platform/core/CaseFolding.h"
#include "platform/core/ProgramLog.h"
#include "platform/core/ReplacingFile.h"

#include <cassert>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace core {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::error_code lastError() {
    return {errno, std::generic_category()};
}

std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// One line of the file as offsets: [begin, textEnd) is its text, [textEnd, end) its line break (CR LF, LF or
// nothing on a last line without one).
struct Line {
    std::size_t begin = 0;
    std::size_t textEnd = 0;
    std::size_t end = 0;
};

std::vector<Line> splitLines(std::string_view content) {
    std::vector<Line> lines;
    // The byte order mark is stepped over so that a "[" right behind it is seen as the start of
    // the line. It stays in the content, and withKeySet copies it along.
    std::size_t begin = content.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    while (begin < content.size()) {
        const std::size_t newline = content.find('\n', begin);
        if (newline == std::string_view::npos) {
            lines.push_back({begin, content.size(), content.size()});
            break;
        }
        // The comparison with begin keeps an empty line from looking at the byte before it.
        const std::size_t textEnd = newline > begin && content[newline - 1] == '\r' ? newline - 1 : newline;
        lines.push_back({begin, textEnd, newline + 1});
        begin = newline + 1;
    }
    return lines;
}

// Lines are told apart by shape alone: a comment such as "; a=b" counts as an entry named "; a",
// and a line without "=" as Other.
enum class LineKind { Section, Entry, Other };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string_view name; // the section's or the key's name, without surrounding blanks
    std::string_view value;
};

ParsedLine parseLine(std::string_view text) {
    const std::string_view trimmed = trimBlanks(text);
    if (trimmed.starts_with('[')) {
        const std::string_view inside = trimmed.substr(1);
        // Text after the "]" is ignored; when the "]" is missing, the rest of the line is the
        // name.
        return {LineKind::Section, trimBlanks(inside.substr(0, inside.find(']'))), {}};
    }
    const auto equals = trimmed.find('=');
    if (equals == std::string_view::npos)
        return {};
    // Only the first "=" splits the line, so "a=b=c" has the value "b=c".
    return {LineKind::Entry, trimBlanks(trimmed.substr(0, equals)), trimBlanks(trimmed.substr(equals + 1))};
}

// Where a key stands in the file, or where it would go.
struct KeyLocation {
    std::optional<std::size_t> keyLine;     // the key's line in the first of the section's blocks holding it
    std::optional<std::size_t> sectionLast; // the last non-blank line of the section's first block
};

// A section may occur in several blocks. The key is looked for in all of them and its first
// occurrence wins, but a new key goes into the first block.
KeyLocation locate(std::string_view content, const std::vector<Line>& lines, std::string_view section,
                   std::string_view key) {
    KeyLocation found;
    bool inSection = false;
    bool inFirstBlock = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view text = content.substr(lines[i].begin, lines[i].textEnd - lines[i].begin);
        const ParsedLine parsed = parseLine(text);
        if (parsed.kind == LineKind::Section) {
            inSection = equalsIgnoringCase(parsed.name, section);
            // sectionLast is still empty only at the first matching header, so later blocks of the
            // same name cannot move the insertion point.
            inFirstBlock = inSection && !found.sectionLast;
            if (inFirstBlock)
                found.sectionLast = i;
            continue;
        }
        // Blank lines do not count, so a new key lands above the blank lines that separate the
        // section from the next one.
        if (inFirstBlock && !trimBlanks(text).empty())
            found.sectionLast = i;
        if (inSection && parsed.kind == LineKind::Entry && equalsIgnoringCase(parsed.name, key)) {
            found.keyLine = i;
            break;
        }
    }
    return found;
}

// The whole file; a missing file is empty.
std::error_code readContent(const std::filesystem::path& path, std::string& content) {
    content.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? std::error_code{} : lastError();
    std::error_code error;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read may return less than the buffer holds, so the loop runs until it returns 0. After
        // an error the content may be partial, and callers must check the error before using it.
        if (n > 0) {
            content.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            error = lastError();
            break;
        }
    }
    ::close(fd);
    return error;
}

// An exclusive lock on a folder for the life of the object. flock() locks conflict between separate opens
// even within one process, so this one lock serialises the threads of this program and other processes.
class FolderLock {
public:
    // A lock on the settings file itself would not do: the file may not exist yet, and a write
    // puts another in its place. The constructor reports failure only through error(), so the
    // caller must check that before going on.
    explicit FolderLock(const std::filesystem::path& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) {
            error_ = lastError();
            return;
        }
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                error_ = lastError();
                return;
            }
        }
    }
    ~FolderLock() {
        if (fd_ >= 0)
            ::close(fd_); // also releases the lock
    }
    // A copy would close the same descriptor a second time and release the lock early.
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    std::error_code error() const { return error_; }

private:
    int fd_;
    std::error_code error_;
};

bool isNameOfLine(std::string_view name, std::string_view forbidden) {
    return !name.empty() && name.find_first_of(forbidden) == std::string_view::npos;
}

// The file's content with the key set, or nothing when the key already holds the value.
std::optional<std::string> withKeySet(std::string_view content, std::string_view section,
                                      std::string_view key, std::string_view value) {
    const std::vector<Line> lines = splitLines(content);
    const KeyLocation at = locate(content, lines, section, key);
    std::string result;
    if (at.keyLine) {
        const Line& line = lines[*at.keyLine];
        const ParsedLine parsed = parseLine(content.substr(line.begin, line.textEnd - line.begin));
        // Returning nothing here spares the file a replacement that would change no setting.
        if (parsed.value == value)
            return std::nullopt;
        result.append(content.substr(0, line.begin));
        // The key keeps the spelling it has in the file, not the caller's; indentation and blanks
        // around the "=" are dropped.
        result.append(parsed.name).append("=").append(value).append(kLineBreak);
        result.append(content.substr(line.end));
    } else if (at.sectionLast) {
        const Line& line = lines[*at.sectionLast];
        result.append(content.substr(0, line.end));
        // Only a last line without a line break has textEnd equal to end. Without the added break
        // the new key would run on in that line.
        if (line.textEnd == line.end)
            result.append(kLineBreak);
        result.append(key).append("=").append(value).append(kLineBreak);
        result.append(content.substr(line.end));
    } else {
        result.append(content);
        // Ends an unfinished last line, then leaves one blank line before the new section unless
        // the last line is already blank: "[A]", "x=1" without a break is followed by two CR LF
        // pairs and then "[B]".
        if (!lines.empty()) {
            const Line& last = lines.back();
            if (last.textEnd == last.end)
                result.append(kLineBreak);
            if (!trimBlanks(content.substr(last.begin, last.textEnd - last.begin)).empty())
                result.append(kLineBreak);
        }
        result.append("[").append(section).append("]").append(kLineBreak);
        result.append(key).append("=").append(value).append(kLineBreak);
    }
    return result;
}

} // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {
    assert(path_.is_absolute());
}

std::string IniFile::read(std::string_view section, std::string_view key) const {
    std::string content;
    // A file that cannot be read gives the same empty result as a missing key, but leaves a line
    // in the log.
    if (const std::error_code error = readContent(path_, content)) {
        writeLog("Cannot read " + path_.string() + ": " + error.message());
        return {};
    }
    const std::vector<Line> lines = splitLines(content);
    const KeyLocation at = locate(content, lines, trimBlanks(section), trimBlanks(key));
    if (!at.keyLine)
        return {};
    const Line& line = lines[*at.keyLine];
    return std::string(
        parseLine(std::string_view(content).substr(line.begin, line.textEnd - line.begin)).value);
}

std::int64_t IniFile::readNumber(std::string_view section, std::string_view key) const {
    const std::string text = read(section, key);
    const char* first = text.data();
    // from_chars accepts a minus but no plus, so the plus is stepped over. It stops at the first
    // character that is not a digit: "12 px" gives 12.
    if (text.starts_with('+'))
        ++first;
    std::int64_t number = 0;
    if (std::from_chars(first, text.data() + text.size(), number).ec != std::errc{})
        return 0;
    return number;
}

bool IniFile::write(std::string_view section, std::string_view key, std::string_view value) const {
    section = trimBlanks(section);
    key = trimBlanks(key);
    // The explicit length is needed because the set contains a NUL, where a plain literal would
    // end. An uncut value would carry its remainder into the file as lines of its own.
    value = value.substr(0, value.find_first_of(std::string_view("\r\n\0", 3)));
    // These characters would end the name early when it is read back, and a key starting with "["
    // would be read as a section.
    if (!isNameOfLine(section, std::string_view("]\r\n\0", 4)) ||
        !isNameOfLine(key, std::string_view("=\r\n\0", 4)) || key.starts_with('[')) {
        writeLog("Cannot write [" + std::string(section) + "] " + std::string(key) + " to " + path_.string() +
                 ": not a section and key of a settings file");
        return false;
    }

    // The lock must be taken before the content is read and held until the file is replaced.
    // Otherwise two writers could start from the same content and the later one would undo the
    // other's change. A missing folder fails here, so write does not create folders.
    const FolderLock lock(path_.parent_path());
    std::string content;
    std::error_code error = lock.error();
    if (!error)
        error = readContent(path_, content);
    if (!error) {
        if (const auto changed = withKeySet(content, section, key, value)) {
            error = replaceFile(path_, *changed);
        }
    }
    if (error) {
        writeLog("Cannot write " + path_.string() + ": " + error.message());
        return false;
    }
    return true;
}

} // namespace core
