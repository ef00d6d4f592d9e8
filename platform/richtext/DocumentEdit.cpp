/*
 * Reads and edits a document through flat UTF-16 positions. Most functions turn a position into a
 * paragraph and an offset with placeOf, which clamps it; textOf and findText walk the flattened
 * text instead. Edits of characters first split runs at the borders, so that whole runs can be
 * changed, moved or erased, and end with normalise, which joins what the splits left apart. Run
 * indexes and references hold only until the next split or insertion, so the order of steps inside
 * an edit matters.
 */
#include "platform/richtext/DocumentEdit.h"

#include "platform/core/CaseFolding.h"
#include "platform/core/Utf8.h"

#include <algorithm>

namespace richtext {
namespace {

struct Place {
    std::size_t paragraph = 0;
    int offset = 0; // in the paragraph
};

// Leaves out the one unit for the paragraph's end; callers add it where they cross into the next
// paragraph.
int paragraphLength(const Paragraph& paragraph) {
    int length = 0;
    for (const Run& run : paragraph.runs)
        length += utf16Length(run.text);
    return length;
}

// Clamped to the document; a document without paragraphs has no place.
std::optional<Place> placeOf(const Document& document, int position) {
    if (document.paragraphs.empty())
        return std::nullopt;
    position = std::max(position, 0);
    for (std::size_t i = 0; i < document.paragraphs.size(); ++i) {
        const int length = paragraphLength(document.paragraphs[i]);
        // An offset equal to the length is the paragraph's end, before its line end. In "ab\ncd"
        // position 2 gives paragraph 0, offset 2; position 3 leaves 3 - (2 + 1) = 0, the start of
        // paragraph 1.
        if (position <= length)
            return Place{i, position};
        position -= length + 1;
    }
    const std::size_t last = document.paragraphs.size() - 1;
    return Place{last, paragraphLength(document.paragraphs[last])};
}

// A count that ends inside a surrogate pair takes the whole character, so the cut never falls
// within a UTF-8 sequence: 1 unit into a four-byte character gives 4.
std::size_t byteOffset(const std::string& text, int units) {
    std::size_t at = 0;
    while (units > 0 && at < text.size())
        units -= core::nextCharacter(text, at) > 0xFFFF ? 2 : 1;
    return at;
}

// Makes a run start at the place; the index of that run (the run count at the paragraph's end).
std::size_t splitAt(Paragraph& paragraph, int offset) {
    int start = 0;
    for (std::size_t i = 0; i < paragraph.runs.size(); ++i) {
        // At a border between runs nothing is split, so splitting twice at one place gives the
        // same index.
        if (offset <= start)
            return i;
        const int length = utf16Length(paragraph.runs[i].text);
        if (offset < start + length) {
            Run& run = paragraph.runs[i];
            // Offset 3 in runs "ab", "cdef" cuts the second into "c" and "def" and gives index 2.
            // The tail is copied before the erase, and `run` is not used after the insertion,
            // which may move the runs.
            const std::size_t cut = byteOffset(run.text, offset - start);
            Run tail{run.text.substr(cut), run.format};
            run.text.erase(cut);
            paragraph.runs.insert(paragraph.runs.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                  std::move(tail));
            return i + 1;
        }
        start += length;
    }
    return paragraph.runs.size();
}

// Gives an empty document one paragraph, so that placeOf then has a place for any position.
Document& withParagraph(Document& document) {
    if (document.paragraphs.empty())
        document.paragraphs.emplace_back();
    return document;
}

} // namespace

// Counts the last paragraph's end too: "ab\ncd" is 6 long, though the last place in it is 5.
int documentLength(const Document& document) {
    int length = 0;
    for (const Paragraph& paragraph : document.paragraphs)
        length += paragraphLength(paragraph) + 1;
    return length;
}

// The ends may come in either order. `change` is called once for each run in the range, after the
// splits; an empty range or an empty paragraph calls it for none.
void formatCharacters(Document& document, int from, int to, const std::function<void(CharFormat&)>& change) {
    const auto start = placeOf(document, std::min(from, to));
    const auto end = placeOf(document, std::max(from, to));
    if (!start || !end)
        return;
    for (std::size_t p = start->paragraph; p <= end->paragraph; ++p) {
        Paragraph& paragraph = document.paragraphs[p];
        const int length = paragraphLength(paragraph);
        const int first = p == start->paragraph ? start->offset : 0;
        const int last = p == end->paragraph ? end->offset : length;
        const std::size_t beginRun = splitAt(paragraph, first);
        const std::size_t endRun = splitAt(paragraph, last); // a split after beginRun leaves it in place
        for (std::size_t r = beginRun; r < endRun; ++r)
            change(paragraph.runs[r].format);
    }
    normalise(document);
}

// A paragraph counts as soon as the range touches it, even at its very start: 0 to 3 in "ab\ncd"
// changes both, and an empty range changes the one it stands in.
void formatParagraphs(Document& document, int from, int to,
                      const std::function<void(ParagraphFormat&)>& change) {
    withParagraph(document);
    const auto start = placeOf(document, std::min(from, to));
    const auto end = placeOf(document, std::max(from, to));
    for (std::size_t p = start->paragraph; p <= end->paragraph; ++p)
        change(document.paragraphs[p].format);
}

CharFormat characterFormatAt(const Document& document, int position) {
    const auto place = placeOf(document, position);
    if (!place)
        return {};
    const Paragraph& paragraph = document.paragraphs[place->paragraph];
    int start = 0;
    for (const Run& run : paragraph.runs) {
        start += utf16Length(run.text);
        // At a border the run before the position wins: with "ab" bold and "cd" plain, offset 2 is
        // bold and 3 is plain. Offset 0 takes the first run.
        if (place->offset <= start)
            return run.format;
    }
    return paragraph.runs.empty() ? CharFormat{} : paragraph.runs.back().format;
}

ParagraphFormat paragraphFormatAt(const Document& document, int position) {
    const auto place = placeOf(document, position);
    return place ? document.paragraphs[place->paragraph].format : ParagraphFormat{};
}

std::string textOf(const Document& document, int from, int to) {
    const std::string all = plainText(document);
    const int first = std::max(0, std::min(from, to));
    const int last = std::max(from, to);
    std::size_t at = 0;
    int unit = 0;
    std::string text;
    while (at < all.size() && unit < last) {
        const std::size_t begin = at;
        const char32_t c = core::nextCharacter(all, at);
        // A character belongs to the range when its first unit does, so a surrogate pair is taken
        // whole or not at all.
        if (unit >= first)
            text.append(all, begin, at - begin);
        unit += c > 0xFFFF ? 2 : 1;
    }
    return text;
}

// What is left of the first and last paragraphs becomes one paragraph in the first one's format.
// Removing 2 to 3 in "ab\ncd" takes only the line end and gives "abcd".
void removeRange(Document& document, int from, int to) {
    const auto start = placeOf(document, std::min(from, to));
    const auto end = placeOf(document, std::max(from, to));
    if (!start || !end)
        return;
    Paragraph& last = document.paragraphs[end->paragraph];
    // The end is split and its tail copied before the start is touched: both may lie in one
    // paragraph, where splitting and erasing at the start would shift the tail's runs.
    const std::size_t tailRun = splitAt(last, end->offset);
    std::vector<Run> tail(last.runs.begin() + static_cast<std::ptrdiff_t>(tailRun), last.runs.end());
    Paragraph& first = document.paragraphs[start->paragraph];
    const std::size_t headEnd = splitAt(first, start->offset);
    first.runs.erase(first.runs.begin() + static_cast<std::ptrdiff_t>(headEnd), first.runs.end());
    first.runs.insert(first.runs.end(), tail.begin(), tail.end());
    // Erases the paragraphs after the first up to and including the last; none when both ends
    // share one.
    document.paragraphs.erase(document.paragraphs.begin() + static_cast<std::ptrdiff_t>(start->paragraph) + 1,
                              document.paragraphs.begin() + static_cast<std::ptrdiff_t>(end->paragraph) + 1);
    normalise(document);
}

// Each "\n" in the text starts a new paragraph with the format of the one it splits. Returns the
// position just after the inserted text: "x\ny" at 1 in "ab" gives "ax\nyb" and 4.
int insertText(Document& document, int at, std::string_view text, const CharFormat& format) {
    withParagraph(document);
    const Place place = *placeOf(document, at);
    // Counted anew from the clamped place, as `at` itself may lie outside the document.
    int position = 0;
    for (std::size_t p = 0; p < place.paragraph; ++p)
        position += paragraphLength(document.paragraphs[p]) + 1;
    position += place.offset;
    std::size_t paragraphIndex = place.paragraph;
    std::size_t runIndex = splitAt(document.paragraphs[paragraphIndex], place.offset);
    std::size_t lineStart = 0;
    while (true) {
        // Without a further "\n" find gives npos, which min turns into the text's end; a text
        // ending in "\n" so gets one last empty line.
        const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        const std::string line(text.substr(lineStart, lineEnd - lineStart));
        // Fetched anew for each line, because inserting a paragraph below may move them all.
        Paragraph& paragraph = document.paragraphs[paragraphIndex];
        paragraph.runs.insert(paragraph.runs.begin() + static_cast<std::ptrdiff_t>(runIndex),
                              Run{line, format});
        position += utf16Length(line);
        if (lineEnd == text.size())
            break;
        // The runs behind the inserted line move to the new paragraph, where the next line goes in
        // front of them at run 0.
        Paragraph next{
            paragraph.format,
            {paragraph.runs.begin() + static_cast<std::ptrdiff_t>(runIndex) + 1, paragraph.runs.end()}};
        paragraph.runs.erase(paragraph.runs.begin() + static_cast<std::ptrdiff_t>(runIndex) + 1,
                             paragraph.runs.end());
        document.paragraphs.insert(
            document.paragraphs.begin() + static_cast<std::ptrdiff_t>(paragraphIndex) + 1, std::move(next));
        ++paragraphIndex;
        runIndex = 0;
        position += 1;
        lineStart = lineEnd + 1;
    }
    normalise(document);
    return position;
}

namespace {

bool isWordCharacter(char32_t c) {
    if (c < 0x80)
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    // Multiplication and division signs and the two punctuation blocks part words; the first block
    // holds U+2028, so a line break inside a paragraph does too. Everything else from U+00C0 up
    // counts as part of a word.
    const bool punctuation =
        c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F);
    return c >= 0xC0 && !punctuation;
}

} // namespace

// The word touching the position on either side, within its paragraph: in "one two" position 3
// gives 0 to 3, and 4 gives 4 to 7. With no word beside it the range is empty.
std::pair<int, int> wordAt(const Document& document, int position) {
    const auto place = placeOf(document, position);
    if (!place)
        return {position, position};
    std::string text;
    for (const Run& run : document.paragraphs[place->paragraph].runs)
        text += run.text;
    std::vector<std::pair<int, bool>> characters; // the start of each character, and whether it is of a word
    int unit = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = core::nextCharacter(text, at);
        characters.emplace_back(unit, isWordCharacter(c));
        unit += c > 0xFFFF ? 2 : 1;
    }
    const int paragraphStart = position - place->offset;
    std::size_t first = 0;
    // Finds the first character starting at or after the offset; the word then grows from there
    // both ways.
    while (first < characters.size() && characters[first].first < place->offset)
        ++first;
    std::size_t begin = first;
    while (begin > 0 && characters[begin - 1].second)
        --begin;
    std::size_t end = first;
    while (end < characters.size() && characters[end].second)
        ++end;
    // An index past the last character stands for the paragraph's end, where `unit` stopped.
    const auto offsetOf = [&](std::size_t index) {
        return index < characters.size() ? characters[index].first : unit;
    };
    return {paragraphStart + offsetOf(begin), paragraphStart + offsetOf(end)};
}

// The first match starting at or after `from`, without wrapping round; an empty needle finds
// nothing. A "\n" in the needle matches a paragraph's end, so a match can span paragraphs.
std::optional<int> findText(const Document& document, std::string_view needle, int from, bool matchCase) {
    struct Character {
        std::string text;
        int units;
    };
    const auto characters = [matchCase](std::string_view text) {
        std::vector<Character> out;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t begin = at;
            const char32_t c = core::nextCharacter(text, at);
            const std::string_view one = text.substr(begin, at - begin);
            // Case is folded character by character while the units stay those of the original, so
            // the position found is right even where folding changes a text's length.
            out.push_back({matchCase ? std::string(one) : core::upperCase(one), c > 0xFFFF ? 2 : 1});
        }
        return out;
    };
    const std::vector<Character> haystack = characters(plainText(document));
    const std::vector<Character> wanted = characters(needle);
    if (wanted.empty())
        return std::nullopt;
    int position = 0;
    // Written as a sum because the sizes are unsigned: a needle longer than the text would make a
    // difference wrap round.
    for (std::size_t i = 0; i + wanted.size() <= haystack.size(); ++i) {
        if (position >= from &&
            std::equal(wanted.begin(), wanted.end(), haystack.begin() + static_cast<std::ptrdiff_t>(i),
                       [](const Character& a, const Character& b) { return a.text == b.text; }))
            return position;
        position += haystack[i].units;
    }
    return std::nullopt;
}

} // namespace richtext
