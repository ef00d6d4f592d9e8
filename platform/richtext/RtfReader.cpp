/*
 * Turns RTF into a Document, and text without the RTF opening into plain paragraphs, one for each
 * line. A Reader walks the bytes once: braces push and pop a stack of formatting states, and
 * control words change the top state or name the destination of its group. That destination
 * decides whether characters become document text, part of a font name, a list marker or nothing.
 * Font and colour numbers are looked up when text is added, so the tables must come before the
 * text that uses them. Unmatched braces raise no error; reading goes on to the end of the input.
 */
#include "platform/richtext/RtfReader.h"

#include "platform/core/Cp1252.h"
#include "platform/core/Utf8.h"

#include <algorithm>
#include <array>
#include <map>

namespace richtext {
namespace {

// Where the characters of a group go. Nested groups inherit it, so a group inside a skipped one is
// skipped too.
enum class Destination { Text, FontTable, ColourTable, ListText, Bullet, Skip };

// Destinations that hold no text of the document, also when they come without "\*".
constexpr std::array<std::string_view, 36> kSkippedDestinations{"stylesheet",
                                                                "info",
                                                                "pict",
                                                                "header",
                                                                "headerl",
                                                                "headerr",
                                                                "headerf",
                                                                "footer",
                                                                "footerl",
                                                                "footerr",
                                                                "footerf",
                                                                "footnote",
                                                                "annotation",
                                                                "object",
                                                                "listtable",
                                                                "listoverridetable",
                                                                "rsidtbl",
                                                                "generator",
                                                                "xmlnstbl",
                                                                "themedata",
                                                                "colorschememapping",
                                                                "latentstyles",
                                                                "datastore",
                                                                "pgdsctbl",
                                                                "revtbl",
                                                                "filetbl",
                                                                "template",
                                                                "userprops",
                                                                "docvar",
                                                                "nonshppict",
                                                                "pntext",
                                                                "fldinst",
                                                                "bkmkstart",
                                                                "bkmkend",
                                                                "shpinst",
                                                                "atnauthor"};

// The line styles all end in the single underline flag of CharFormat; which style it was is lost.
constexpr std::array<std::string_view, 14> kUnderlines{
    "ul",      "uld",  "uldash", "uldashd",  "uldashdd", "uldb",   "ulhwave",
    "ulldash", "ulth", "ulthd",  "ulthdash", "ulw",      "ulwave", "ululdbwave"};

struct Font {
    std::string face;
    int charset = 0;
};

// Everything a group can change for itself. "{" copies the state and "}" drops the copy, so in
// "{\b x}y" the x is bold and the y is not.
struct GroupState {
    Destination destination = Destination::Text;
    int font = -1; // number in the font table; -1 = the default font
    int colour = 0;
    int background = 0;
    CharFormat format{}; // face, charset and colours are resolved when text is added
    ParagraphFormat paragraph{};
    int unicodeSkip = 1;
};

// The name is a view into the RTF being read. A word without digits has parameter 0, so
// hasParameter is what tells "\b" (on) from "\b0" (off).
struct ControlWord {
    std::string_view name;
    bool hasParameter = false;
    long parameter = 0;
};

// Good for one read: the position only moves forward and read() moves the document out. The text
// given must outlive the reader, which keeps only a view of it.
class Reader {
public:
    explicit Reader(std::string_view rtf) : rtf_(rtf) {}

    Document read() {
        // The bottom state belongs to no group and is never popped, so state() has something to
        // return even after surplus closing braces.
        stack_.push_back(GroupState{});
        while (at_ < rtf_.size()) {
            const char c = rtf_[at_];
            if (c == '{') {
                ++at_;
                openGroup();
            } else if (c == '}') {
                ++at_;
                closeGroup();
            } else if (c == '\\') {
                ++at_;
                controlSymbolOrWord();
            } else if (c == '\r' || c == '\n') {
                // Line breaks in the source are only layout of the RTF; paragraphs come from
                // "\par" and its like.
                ++at_;
            } else {
                text(c);
            }
        }
        // A last paragraph without "\par" still counts, while text that ends in "\par" gets no
        // extra empty paragraph: "a\par b" and "a\par b\par" both give two.
        if (!paragraph_.runs.empty())
            endParagraph();
        normalise(document_);
        return std::move(document_);
    }

private:
    GroupState& state() { return stack_.back(); }
    bool skipping() const { return overflow_ > 0 || stack_.back().destination == Destination::Skip; }

    void openGroup() {
        pendingSkip_ = 0;
        // Groups too deep are counted instead of stacked, which bounds the memory. Their content
        // is dropped, and the count lets each closing brace find its partner so that the outer
        // groups still close correctly.
        if (overflow_ > 0 || static_cast<int>(stack_.size()) >= kMaxDepth) {
            ++overflow_;
            return;
        }
        stack_.push_back(stack_.back());
        starred_ = false;
        groupStart_ = true;
    }

    void closeGroup() {
        pendingSkip_ = 0;
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        if (stack_.size() <= 1)
            return;
        // Copied before the pop, because the destination is still needed once the state is gone.
        const GroupState closed = stack_.back();
        stack_.pop_back();
        // Only the end of the whole table matters here, not that of an entry's own group inside
        // it. It stores a last font whose ";" is absent; after a ";" the number is already -1 and
        // nothing is stored twice.
        if (closed.destination == Destination::FontTable &&
            stack_.back().destination != Destination::FontTable)
            endFontEntry();
        // The marker group stands inside the paragraph it belongs to, so the bullet goes to the
        // state that is on top after the pop.
        if (closed.destination == Destination::ListText && stack_.back().destination != Destination::ListText)
            state().paragraph.bullet = bulletOfListText(listText_);
    }

    void controlSymbolOrWord() {
        if (at_ >= rtf_.size())
            return;
        const char c = rtf_[at_];
        if (!isLetter(c)) {
            ++at_;
            controlSymbol(c);
            return;
        }
        // Reads letters, an optional minus sign, digits and one delimiter: "\li-720 x" gives name
        // "li", parameter -720 and leaves "x" to be read.
        ControlWord word;
        const std::size_t start = at_;
        while (at_ < rtf_.size() && isLetter(rtf_[at_]) && at_ - start < 32)
            ++at_;
        word.name = rtf_.substr(start, at_ - start);
        bool negative = false;
        if (at_ < rtf_.size() && rtf_[at_] == '-') {
            negative = true;
            ++at_;
        }
        const std::size_t digits = at_;
        while (at_ < rtf_.size() && rtf_[at_] >= '0' && rtf_[at_] <= '9') {
            // Digits after the tenth are passed over without counting, so they do not turn up as
            // text.
            if (at_ - digits < 10)
                word.parameter = word.parameter * 10 + (rtf_[at_] - '0');
            ++at_;
        }
        word.hasParameter = at_ > digits;
        if (negative)
            word.parameter = -word.parameter;
        // A single space belongs to the word. Any further space is text: "\b  x" yields one space
        // and the x.
        if (at_ < rtf_.size() && rtf_[at_] == ' ')
            ++at_;
        controlWord(word);
    }

    void controlSymbol(char c) {
        if (c == '\'') {
            hexByte();
            return;
        }
        if (c == '*') {
            starred_ = true;
            return;
        }
        if (consumeSkipped())
            return;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            addText(std::string(1, c));
            break;
        case '~':
            addCharacter(0xA0);
            break;
        case '_':
            addCharacter(0x2011);
            break;
        // A backslash before a line end means "\par". With "\r\n" the "\r" makes the break and
        // read() passes over the "\n", so there is one paragraph break, not two.
        case '\r':
        case '\n':
            addParagraphBreak();
            break;
        default: // "\-" (optional hyphen), "\:" and the rest show nothing
            break;
        }
    }

    // Reads up to two hex digits as one byte: "\'e9" gives 14 * 16 + 9 = 233, which Windows-1252
    // maps to é.
    void hexByte() {
        int value = 0;
        int digits = 0;
        while (digits < 2 && at_ < rtf_.size()) {
            const int digit = hexDigit(rtf_[at_]);
            if (digit < 0)
                break;
            value = value * 16 + digit;
            ++at_;
            ++digits;
        }
        if (consumeSkipped() || digits == 0)
            return;
        const char byte = static_cast<char>(value);
        addText(core::utf8FromCp1252(std::string_view(&byte, 1)));
    }

    void controlWord(const ControlWord& word) {
        // Both marks hold for one word only, so they are taken and cleared before any of the
        // returns below.
        const bool destinationStart = groupStart_;
        const bool starred = starred_;
        groupStart_ = false;
        starred_ = false;
        // Raw bytes may contain braces and backslashes, so they are jumped over even in skipped or
        // too deep groups; otherwise they would upset the group count. The length is held to what
        // is left of the input.
        if (word.name == "bin") {
            const long length = std::clamp<long>(word.parameter, 0, static_cast<long>(rtf_.size() - at_));
            at_ += static_cast<std::size_t>(length);
            return;
        }
        // Stopping before startsDestination() keeps a table or list nested in a skipped group from
        // switching reading on again.
        if (skipping() && overflow_ == 0 && word.name != "uc")
            return;
        if (overflow_ > 0)
            return;
        if (destinationStart && startsDestination(word, starred))
            return;
        if (pendingSkip_ > 0 && word.name != "u") {
            --pendingSkip_;
            return;
        }
        GroupState& s = state();
        const long p = word.parameter;
        // The rule for switches such as bold: no parameter or a nonzero one turns them on, 0 turns
        // them off.
        const bool on = !word.hasParameter || p != 0;
        const std::string_view n = word.name;
        // Other words of a font table may still give characters of a face's name.
        if (s.destination == Destination::FontTable && (n == "f" || n == "fcharset")) {
            fontTableWord(word);
            return;
        }
        if (s.destination == Destination::ColourTable) {
            colourTableWord(word);
            return;
        }
        if (s.destination == Destination::Bullet) {
            bulletWord(n);
            return;
        }
        if (n == "par" || n == "page" || n == "sect")
            addParagraphBreak();
        else if (n == "line")
            addCharacter(0x2028);
        else if (n == "tab")
            addText("\t");
        else if (n == "u")
            unicode(p);
        else if (n == "uc")
            s.unicodeSkip = static_cast<int>(std::clamp<long>(p, 0, 10));
        else if (n == "deff")
            defaultFont_ = static_cast<int>(p);
        else if (n == "plain")
            resetCharacters(s);
        else if (n == "pard")
            s.paragraph = ParagraphFormat{};
        else if (n == "b")
            s.format.bold = on;
        else if (n == "i")
            s.format.italic = on;
        else if (n == "ulnone")
            s.format.underline = false;
        else if (std::find(kUnderlines.begin(), kUnderlines.end(), n) != kUnderlines.end())
            s.format.underline = on;
        else if (n == "super")
            s.format.script = Script::Super;
        else if (n == "sub")
            s.format.script = Script::Sub;
        else if (n == "nosupersub")
            s.format.script = Script::Normal;
        else if (n == "f")
            s.font = static_cast<int>(p);
        else if (n == "fs" && p > 0)
            s.format.halfPoints = static_cast<int>(std::min<long>(p, 3276));
        else if (n == "cf")
            s.colour = static_cast<int>(p);
        else if (n == "cb" || n == "chcbpat" || n == "highlight")
            s.background = static_cast<int>(p);
        else if (n == "ql")
            s.paragraph.align = Align::Left;
        else if (n == "qc")
            s.paragraph.align = Align::Centre;
        else if (n == "qr")
            s.paragraph.align = Align::Right;
        else if (n == "qj")
            s.paragraph.align = Align::Justify;
        else if (n == "li")
            s.paragraph.leftIndent = twips(p);
        else if (n == "ri")
            s.paragraph.rightIndent = twips(p);
        else if (n == "fi")
            s.paragraph.firstIndent = twips(p);
        else if ((n == "tx" || n == "tb") && s.paragraph.tabStops.size() < 64)
            s.paragraph.tabStops.push_back(twips(p));
        else if (n == "ls" && p > 0 && s.paragraph.bullet == Bullet::None)
            s.paragraph.bullet = Bullet::Disc;
        else if (n == "emdash")
            addCharacter(0x2014);
        else if (n == "endash")
            addCharacter(0x2013);
        else if (n == "bullet")
            addCharacter(0x2022);
        else if (n == "lquote")
            addCharacter(0x2018);
        else if (n == "rquote")
            addCharacter(0x2019);
        else if (n == "ldblquote")
            addCharacter(0x201C);
        else if (n == "rdblquote")
            addCharacter(0x201D);
        else if (n == "enspace")
            addCharacter(0x2002);
        else if (n == "emspace")
            addCharacter(0x2003);
    }

    // A group's first word names its destination.
    bool startsDestination(const ControlWord& word, bool starred) {
        // Runs only for the first word of a group. False means an ordinary word, as in "{\b x}",
        // which controlWord() then applies to the state.
        GroupState& s = state();
        const std::string_view n = word.name;
        if (n == "fonttbl") {
            s.destination = Destination::FontTable;
        } else if (n == "colortbl") {
            s.destination = Destination::ColourTable;
            // Starts from an empty entry, so that components left from an earlier table cannot
            // leak into this one.
            colourEntry_ = {};
        } else if (n == "listtext") {
            s.destination = Destination::ListText;
            listText_.clear();
        } else if (n == "pn") {
            s.destination = Destination::Bullet;
            // The state of the enclosing group, whose paragraph the bullet describes. With the
            // bottom state, the document group and this one on the stack, the size is 3 and the
            // owner is index 1.
            bulletOwner_ = static_cast<int>(stack_.size()) - 2;
        } else if (starred || std::find(kSkippedDestinations.begin(), kSkippedDestinations.end(), n) !=
                                  kSkippedDestinations.end()) {
            // The named destinations above are tested first, so "{\*\pn" is still read as a bullet
            // although it is starred. A starred word that is not known hides its whole group.
            s.destination = Destination::Skip;
        } else {
            return false;
        }
        return true;
    }

    void fontTableWord(const ControlWord& word) {
        if (word.name == "f") {
            // A new number closes the entry before it, in case that one had no ";".
            endFontEntry();
            fontNumber_ = static_cast<int>(word.parameter);
        } else if (word.name == "fcharset") {
            fontCharset_ = static_cast<int>(word.parameter);
        }
    }

    // Stores the font being collected and clears the fields for the next. Without a number nothing
    // is stored, so a repeated call does no harm; a number given twice keeps the later font.
    void endFontEntry() {
        if (fontNumber_ >= 0 && fonts_.size() < 4096) {
            std::string face = fontName_;
            while (!face.empty() && face.back() == ' ')
                face.pop_back();
            fonts_[fontNumber_] = Font{face, fontCharset_};
        }
        fontNumber_ = -1;
        fontCharset_ = 0;
        fontName_.clear();
    }

    void colourTableWord(const ControlWord& word) {
        const int value = static_cast<int>(std::clamp<long>(word.parameter, 0, 255));
        if (word.name == "red")
            colourEntry_.red = value;
        else if (word.name == "green")
            colourEntry_.green = value;
        else if (word.name == "blue")
            colourEntry_.blue = value;
        else
            return;
        // Tells an entry that names black, with all components 0, from an empty one, which means
        // the automatic colour.
        colourEntry_.given = true;
    }

    void bulletWord(std::string_view n) {
        // Writes to the owner's state and not the top one, so the bullet outlives this group and
        // words in groups nested in it reach the same paragraph.
        if (bulletOwner_ < 0 || bulletOwner_ >= static_cast<int>(stack_.size()))
            return;
        ParagraphFormat& owner = stack_[static_cast<std::size_t>(bulletOwner_)].paragraph;
        if (n == "pnlvlblt")
            owner.bullet = Bullet::Disc;
        else if (n == "pndec" || n == "pnlvlbody")
            owner.bullet = Bullet::Decimal;
        else if (n == "pnlcltr")
            owner.bullet = Bullet::LowerAlpha;
        else if (n == "pnucltr")
            owner.bullet = Bullet::UpperAlpha;
        else if (n == "pnlcrm")
            owner.bullet = Bullet::LowerRoman;
        else if (n == "pnucrm")
            owner.bullet = Bullet::UpperRoman;
    }

    // Guesses the numbering from the first character that is no blank: "3." is decimal, "iv."
    // lower roman, "b)" lower alpha. The roman test comes first, so an "i" counts as roman even in
    // an alphabetical list. Empty text or a bullet sign gives a disc.
    static Bullet bulletOfListText(std::string_view text) {
        for (const char c : text) {
            if (c >= '0' && c <= '9')
                return Bullet::Decimal;
            if (c == 'i' || c == 'v' || c == 'x')
                return Bullet::LowerRoman;
            if (c == 'I' || c == 'V' || c == 'X')
                return Bullet::UpperRoman;
            if (c >= 'a' && c <= 'z')
                return Bullet::LowerAlpha;
            if (c >= 'A' && c <= 'Z')
                return Bullet::UpperAlpha;
            if (c != ' ' && c != '\t')
                break;
        }
        return Bullet::Disc;
    }

    void resetCharacters(GroupState& s) {
        s.format = CharFormat{};
        s.font = -1;
        s.colour = 0;
        s.background = 0;
    }

    void unicode(long value) {
        pendingSkip_ = state().unicodeSkip;
        // The parameter is a signed 16-bit number, so values from 0x8000 up are written negative:
        // -10179 + 65536 = 55357, which is 0xD83D.
        char32_t c = static_cast<char32_t>(value < 0 ? value + 65536 : value) & 0xFFFF;
        if (c >= 0xD800 && c <= 0xDBFF) {
            highSurrogate_ = c;
            return;
        }
        if (c >= 0xDC00 && c <= 0xDFFF) {
            if (highSurrogate_ == 0)
                return;
            // Joins the two halves: 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600. A low half with no high one before it has been dropped above.
            c = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (c - 0xDC00);
        }
        highSurrogate_ = 0;
        addCharacter(c);
    }

    // The characters that stand in for a "\uN" to readers that know no Unicode.
    bool consumeSkipped() {
        if (pendingSkip_ == 0)
            return false;
        --pendingSkip_;
        return true;
    }

    void text(char c) {
        ++at_;
        // Once text has come, a later word can no longer name the group's destination.
        groupStart_ = false;
        if (overflow_ > 0 || consumeSkipped())
            return;
        switch (state().destination) {
        case Destination::Skip:
        case Destination::Bullet:
            return;
        case Destination::FontTable:
            if (c == ';')
                endFontEntry();
            else
                addText(core::utf8FromCp1252(std::string_view(&c, 1)));
            return;
        case Destination::ColourTable:
            if (c == ';') {
                // Red is the lowest byte: 255, 128, 0 gives 255 + 128 * 256 = 33023. Entries are
                // numbered by position, so an empty one must be stored as well or the later
                // numbers would shift.
                if (colours_.size() < 4096)
                    colours_.push_back(colourEntry_.given ? colourEntry_.red + colourEntry_.green * 256 +
                                                                colourEntry_.blue * 65536
                                                          : kAutoColour);
                colourEntry_ = {};
            }
            return;
        case Destination::ListText:
        case Destination::Text:
            addText(core::utf8FromCp1252(std::string_view(&c, 1)));
            return;
        }
    }

    void addCharacter(char32_t c) {
        std::string utf8;
        core::appendUtf8(utf8, c);
        addText(utf8);
    }

    // Control characters other than the tab carry nothing the document can show.
    void addText(const std::string& utf8) {
        const GroupState& s = state();
        if (overflow_ > 0 ||
            (utf8.size() == 1 && static_cast<unsigned char>(utf8[0]) < 0x20 && utf8[0] != '\t'))
            return;
        if (s.destination == Destination::FontTable) {
            if (utf8 != "\t")
                fontName_ += utf8;
            return;
        }
        // The marker is kept apart from the document, since the bullet of the paragraph format
        // replaces it; closeGroup() works out which kind.
        if (s.destination == Destination::ListText) {
            listText_ += utf8;
            return;
        }
        if (s.destination != Destination::Text)
            return;
        // The format in force at the latest text wins, since the words for a paragraph may come
        // after its first characters.
        paragraph_.format = s.paragraph;
        const CharFormat format = resolved(s);
        // Compares resolved formats, so text continues a run even across groups or font numbers,
        // provided that face, colours and the rest come out equal.
        if (!paragraph_.runs.empty() && paragraph_.runs.back().format == format)
            paragraph_.runs.back().text += utf8;
        else
            paragraph_.runs.push_back(Run{utf8, format});
    }

    void addParagraphBreak() {
        if (state().destination == Destination::Text && overflow_ == 0) {
            // Set once more for an empty paragraph, which no addText() has given a format, and for
            // words that came after the last text.
            paragraph_.format = state().paragraph;
            endParagraph();
        }
    }

    void endParagraph() {
        document_.paragraphs.push_back(std::move(paragraph_));
        paragraph_ = Paragraph{};
    }

    CharFormat resolved(const GroupState& s) const {
        CharFormat format = s.format;
        // Only the number of the default font is stored, so "\deff" may come before the font
        // table. A number not in the table leaves the face and charset of CharFormat's defaults.
        const int fontNumber = s.font >= 0 ? s.font : defaultFont_;
        if (const auto font = fonts_.find(fontNumber); font != fonts_.end()) {
            format.face = font->second.face;
            format.charset = font->second.charset;
        }
        format.colour = colourAt(s.colour);
        format.background = colourAt(s.background);
        return format;
    }

    Colour colourAt(int index) const {
        // Index 0 is the automatic colour whatever the table's first entry says; a number outside
        // the table gives it too.
        return index > 0 && index < static_cast<int>(colours_.size())
                   ? colours_[static_cast<std::size_t>(index)]
                   : kAutoColour;
    }

    static int twips(long value) { return static_cast<int>(std::clamp<long>(value, -31680, 31680)); }
    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static int hexDigit(char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    struct ColourEntry {
        int red = 0;
        int green = 0;
        int blue = 0;
        bool given = false;
    };

    std::string_view rtf_;
    std::size_t at_ = 0;
    std::vector<GroupState> stack_;
    int overflow_ = 0; // groups opened beyond kMaxDepth and not yet closed
    bool starred_ = false;
    bool groupStart_ = false;
    int pendingSkip_ = 0;
    char32_t highSurrogate_ = 0;
    std::map<int, Font> fonts_;
    int defaultFont_ = -1;
    int fontNumber_ = -1;
    int fontCharset_ = 0;
    std::string fontName_;
    std::vector<Colour> colours_;
    ColourEntry colourEntry_;
    std::string listText_;
    int bulletOwner_ = -1;
    Paragraph paragraph_;
    Document document_;
};

// Lines as paragraphs; bytes that are no UTF-8 read as U+FFFD, control characters but the tab are dropped.
Document readPlainText(std::string_view text) {
    Document document;
    Paragraph paragraph;
    std::string line;
    const auto endLine = [&] {
        // An empty line becomes a paragraph without runs, so blank lines are kept.
        if (!line.empty())
            paragraph.runs.push_back(Run{std::move(line), CharFormat{}});
        document.paragraphs.push_back(std::move(paragraph));
        paragraph = Paragraph{};
        // A string that was moved from has no certain content, so it is cleared before the next
        // line.
        line.clear();
    };
    // The loop has no step of its own; nextCharacter() moves the position past what it read.
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = core::nextCharacter(text, at);
        if (c == '\n')
            endLine();
        else if (c >= 0x20 || c == '\t')
            core::appendUtf8(line, c);
    }
    // Only an unfinished last line is added here: "a\n" gives one paragraph, "a\nb" two, and empty
    // text none.
    if (!line.empty())
        endLine();
    return document;
}

} // namespace

// The opening must be the very first bytes; a blank or byte order mark before it makes the whole
// text plain.
bool looksLikeRtf(std::string_view text) {
    return text.starts_with("{\\rtf");
}

Document readRtf(std::string_view rtf) {
    if (!looksLikeRtf(rtf))
        return readPlainText(rtf);
    return Reader(rtf).read();
}

} // namespace richtext
