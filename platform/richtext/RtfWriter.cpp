/*
 * Turns a Document into one RTF string in two passes. The constructor visits the runs and collects
 * the distinct fonts and colours they use; write() then puts out the header, both tables and the
 * paragraphs, each run in a group of its own. The number lookups serve both passes: they add an
 * unknown entry and return the number of a known one. The first pass must therefore see every font
 * and colour the second asks for, since a table already written cannot grow.
 */
#include "platform/richtext/RtfWriter.h"

#include "platform/core/Cp1252.h"
#include "platform/core/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace richtext {
namespace {

class Writer {
public:
    explicit Writer(const Document& document) : document_(document) {
        for (const Paragraph& paragraph : document.paragraphs) {
            for (const Run& run : paragraph.runs) {
                if (hasFont(run.format))
                    fontNumber(run.format);
                colourNumber(run.format.colour);
                colourNumber(run.format.background);
            }
        }
    }

    std::string write() {
        out_ = "{\\rtf1\\ansi\\ansicpg1252\\uc1";
        if (!fonts_.empty()) {
            out_ += "{\\fonttbl";
            for (std::size_t i = 0; i < fonts_.size(); ++i) {
                out_ += "{\\f" + std::to_string(i) + "\\fcharset" + std::to_string(fonts_[i].second) + ' ';
                escapedFace(fonts_[i].first);
                out_ += ";}";
            }
            out_ += '}';
        }
        if (!colours_.empty()) {
            // The empty entry before this semicolon is number 0, the automatic colour, so
            // colours_[0] is referred to as 1.
            out_ += "{\\colortbl;";
            for (const Colour colour : colours_) {
                // Red is the low byte: 0x0080FF gives \red255\green128\blue0.
                out_ += "\\red" + std::to_string(colour & 0xFF) + "\\green" +
                        std::to_string((colour >> 8) & 0xFF) + "\\blue" +
                        std::to_string((colour >> 16) & 0xFF) + ';';
            }
            out_ += '}';
        }
        out_ += '\n';
        for (const Paragraph& paragraph : document_.paragraphs) {
            paragraphFormat(paragraph.format);
            for (const Run& run : paragraph.runs) {
                // The group keeps a run's formatting from reaching the next run, so
                // characterFormat need only write what is switched on.
                out_ += '{';
                characterFormat(run.format);
                escaped(run.text);
                out_ += '}';
            }
            out_ += "\\par\n";
        }
        out_ += '}';
        // out_ is a member, so a plain return would copy it.
        return std::move(out_);
    }

private:
    // A character set without a face still counts as a font; its table entry then has an empty
    // name.
    static bool hasFont(const CharFormat& format) { return !format.face.empty() || format.charset != 0; }

    int fontNumber(const CharFormat& format) {
        // Face and character set together make the key, so one face used with two character sets
        // gets two entries.
        const std::pair<std::string, int> font{format.face, format.charset};
        const auto found = std::find(fonts_.begin(), fonts_.end(), font);
        if (found != fonts_.end())
            return static_cast<int>(found - fonts_.begin());
        fonts_.push_back(font);
        return static_cast<int>(fonts_.size()) - 1;
    }

    // 0 is the automatic colour.
    int colourNumber(Colour colour) {
        if (colour == kAutoColour)
            return 0;
        const auto found = std::find(colours_.begin(), colours_.end(), colour);
        if (found != colours_.end())
            return static_cast<int>(found - colours_.begin()) + 1;
        colours_.push_back(colour);
        return static_cast<int>(colours_.size());
    }

    void paragraphFormat(const ParagraphFormat& format) {
        // These two words reset the paragraph and character settings left by the paragraph before,
        // which is why number() may leave out zeros.
        out_ += "\\pard\\plain";
        bullet(format.bullet);
        switch (format.align) {
        case Align::Left:
            break;
        case Align::Centre:
            out_ += "\\qc";
            break;
        case Align::Right:
            out_ += "\\qr";
            break;
        case Align::Justify:
            out_ += "\\qj";
            break;
        }
        number("\\li", format.leftIndent);
        number("\\ri", format.rightIndent);
        number("\\fi", format.firstIndent);
        for (const int stop : format.tabStops)
            out_ += "\\tx" + std::to_string(stop);
        // With a bullet and nothing after it the output ends in the bullet's group, where a space
        // would count as text; after "\li720" it is only a delimiter.
        if (out_.back() != '}')
            out_ += ' '; // ends the last control word
    }

    // Writes the kind of numbering, not the number itself. The "\*" lets a reader that does not
    // know the group skip it.
    void bullet(Bullet bullet) {
        switch (bullet) {
        case Bullet::None:
            return;
        case Bullet::Disc:
            out_ += "{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}";
            return;
        case Bullet::Decimal:
            out_ += "{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}";
            return;
        case Bullet::LowerAlpha:
            out_ += "{\\*\\pn\\pnlvlbody\\pnlcltr{\\pntxta .}}";
            return;
        case Bullet::UpperAlpha:
            out_ += "{\\*\\pn\\pnlvlbody\\pnucltr{\\pntxta .}}";
            return;
        case Bullet::LowerRoman:
            out_ += "{\\*\\pn\\pnlvlbody\\pnlcrm{\\pntxta .}}";
            return;
        case Bullet::UpperRoman:
            out_ += "{\\*\\pn\\pnlvlbody\\pnucrm{\\pntxta .}}";
            return;
        }
    }

    void characterFormat(const CharFormat& format) {
        if (hasFont(format))
            out_ += "\\f" + std::to_string(fontNumber(format));
        out_ += "\\fs" + std::to_string(format.halfPoints);
        number("\\cf", colourNumber(format.colour));
        number("\\chcbpat", colourNumber(format.background));
        if (format.bold)
            out_ += "\\b";
        if (format.italic)
            out_ += "\\i";
        if (format.underline)
            out_ += "\\ul";
        if (format.script == Script::Super)
            out_ += "\\super";
        else if (format.script == Script::Sub)
            out_ += "\\sub";
        // Without this space, text that starts with digits would join the last word: "\fs24" and
        // "12" would read as \fs2412.
        out_ += ' ';
    }

    void number(const char* word, int value) {
        if (value != 0)
            out_ += word + std::to_string(value);
    }

    // A semicolon would end the font's entry.
    void escapedFace(const std::string& face) {
        // Each piece before a semicolon is escaped by itself and the rest follows after the loop,
        // so "A;B" becomes "A\'3bB".
        std::size_t start = 0;
        for (std::size_t semicolon; (semicolon = face.find(';', start)) != std::string::npos;
             start = semicolon + 1) {
            escaped(face.substr(start, semicolon - start));
            out_ += "\\'3b";
        }
        escaped(face.substr(start));
    }

    void escaped(const std::string& text) {
        for (std::size_t at = 0; at < text.size();) {
            // nextCharacter moves `at` forward, so the loop has no step of its own.
            const char32_t c = core::nextCharacter(text, at);
            if (c == '\\' || c == '{' || c == '}') {
                out_ += '\\';
                out_ += static_cast<char>(c);
            } else if (c == '\t') {
                out_ += "\\tab ";
            } else if (c == 0x2028) {
                out_ += "\\line ";
            } else if (c < 0x20) {
                // Other control characters, line feeds included, are dropped; the tab has to be
                // tested before this.
                continue;
            } else if (c < 0x80) {
                out_ += static_cast<char>(c);
            } else {
                nonAscii(c);
            }
        }
    }

    void nonAscii(char32_t c) {
        std::string utf8;
        core::appendUtf8(utf8, c);
        const std::string byte = core::cp1252FromUtf8(utf8);
        // A real question mark is ASCII and does not come here, so "?" can only mean that the code
        // page lacks the character.
        if (byte != "?") {
            char hex[8];
            // The cast stops a negative char from being widened to eight hex digits; U+00E9 gives
            // "\'e9".
            std::snprintf(hex, sizeof hex, "\\'%02x", static_cast<unsigned char>(byte[0]));
            out_ += hex;
            return;
        }
        if (c > 0xFFFF) {
            const char32_t v = c - 0x10000;
            unicode(0xD800 + (v >> 10));
            unicode(0xDC00 + (v & 0x3FF));
        } else {
            unicode(c);
        }
    }

    // Signed 16 bits, as the format has it.
    void unicode(char32_t unit) {
        const int value = unit > 0x7FFF ? static_cast<int>(unit) - 65536 : static_cast<int>(unit);
        out_ += "\\u" + std::to_string(value) + '?';
    }

    // Held by reference, so the document must outlive the Writer.
    const Document& document_;
    std::vector<std::pair<std::string, int>> fonts_;
    std::vector<Colour> colours_;
    std::string out_;
};

} // namespace

std::string writeRtf(const Document& document) {
    return Writer(document).write();
}

} // namespace richtext
