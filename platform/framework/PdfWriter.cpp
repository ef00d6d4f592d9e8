/*
 * Builds a whole PDF in one string. The page count comes first, because it fixes the object
 * numbers. Each page is then drawn as operators into one buffer, compressed and appended as a page
 * object and a content object, with the place of each object noted as it begins. Fonts are marked
 * while text is drawn, so the resources and font objects can be written only after the last page,
 * and the cross-reference table last of all. Positions come in thousandths from the top of the
 * page and are turned into points from the bottom.
 */
#include "platform/framework/PdfWriter.h"

#include "platform/core/Cp1252.h"
#include "platform/pages/FontMetrics.h"
#include "platform/pages/ItemGeometry.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <zlib.h>

namespace fw {

namespace {

// A point is 1/72 inch, so a thousandth of an inch is 0.072 points: a width of 8500 becomes 612.
constexpr double kPointsPerThousandth = 0.072;

// Numbers of the objects that do not depend on the pages; pages and their contents follow, then the fonts.
constexpr int kCatalog = 1;
// The references "1 0 R" to "4 0 R" in addPage and finish spell these numbers out, so a change
// here must be made there too.
constexpr int kPageTree = 2;
constexpr int kInfo = 3;
constexpr int kResources = 4;
// Page i takes object 5 + 2i and its content the next one; with three pages the fonts start at 11.
constexpr int kFirstPage = 5;

// Two decimals at most, trailing zeros dropped: written from the whole hundredths, as a page holds
// hundreds of thousands of such numbers.
void appendNumber(std::string& out, double value) {
    // Written as a negated comparison so that NaN throws too. The limit also keeps the hundredths
    // within a long long.
    if (!(std::abs(value) < 1e15))
        throw std::logic_error("number too long for a PDF");
    // The cast cuts towards zero, so adding half rounds away from it: 0.125 gives 13 and -0.125
    // gives -13. A tiny negative such as -0.001 becomes 0 and is written without a sign.
    const long long hundredths = static_cast<long long>(value * 100 + (value < 0 ? -0.5 : 0.5));
    const unsigned long long magnitude = hundredths < 0 ? 0ULL - static_cast<unsigned long long>(hundredths)
                                                        : static_cast<unsigned long long>(hundredths);
    if (hundredths < 0)
        out += '-';
    std::array<char, 24> whole{};
    out.append(whole.data(), std::to_chars(whole.data(), whole.data() + whole.size(), magnitude / 100).ptr);
    const auto fraction = static_cast<unsigned>(magnitude % 100);
    // 1250 hundredths become "12.5" and 1205 become "12.05": the tens digit is kept even when 0,
    // the last digit only when it is not.
    if (fraction != 0) {
        out += '.';
        out += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0)
            out += static_cast<char>('0' + fraction % 10);
    }
}

// The blank after each number also parts it from the operator that callers append next.
void appendNumbers(std::string& out, std::initializer_list<double> values) {
    for (const double value : values) {
        appendNumber(out, value);
        out += ' ';
    }
}

// A literal string of code-page bytes: parentheses and backslashes escaped, everything outside printable
// ASCII as an octal escape, so the file stays plain ASCII.
void appendLiteral(std::string& out, std::string_view bytes) {
    out += '(';
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 32 || byte >= 127) {
            out += '\\';
            // Three digits even for small values, so that a digit following in the text is not
            // read as part of the escape. Byte 233 gives 3, 5, 1, written \351.
            out += static_cast<char>('0' + (byte >> 6));
            out += static_cast<char>('0' + ((byte >> 3) & 7));
            out += static_cast<char>('0' + (byte & 7));
        } else {
            out += c;
        }
    }
    out += ')';
}

// A text string of the document information: ASCII as a literal, anything else as UTF-16 with its mark.
void appendTextString(std::string& out, std::string_view utf8) {
    // An empty string stays ASCII and is written as "()".
    bool ascii = true;
    for (const char c : utf8)
        ascii = ascii && static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) < 127;
    if (ascii) {
        appendLiteral(out, utf8);
        return;
    }
    // Via the code page the text is drawn in; what it cannot hold is what the pages show as "?" too.
    const std::string utf16 = [&] {
        std::string hex = "FEFF";
        std::array<char, 5> unit{};
        // Every character of the code page lies below 0x10000: one UTF-16 unit each.
        const std::string text = core::utf8FromCp1252(core::cp1252FromUtf8(utf8));
        for (std::size_t i = 0; i < text.size();) {
            const auto lead = static_cast<unsigned char>(text[i]);
            unsigned code = lead;
            std::size_t length = 1;
            if (lead >= 0xE0)
                code = lead & 0x0F, length = 3;
            else if (lead >= 0xC0)
                code = lead & 0x1F, length = 2;
            // Each following byte adds six bits: E2 82 AC starts as 2, becomes 82 and ends as 20AC
            // (all hexadecimal). The test against the text's size stops a sequence cut short from
            // reading past the end.
            for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
                code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            // Padded to four digits, as each unit must fill two bytes: E9 is written 00E9.
            std::snprintf(unit.data(), unit.size(), "%04X", code);
            hex += unit.data();
            i += length;
        }
        return hex;
    }();
    out += '<';
    out += utf16;
    out += '>';
}

// One deflate stream for every page of a document, reset between pages rather than set up anew. The fastest
// level: the pages of a long report repeat the same few operators, which it shrinks nearly as well as the
// default level does, in half the time.
class PageCompressor {
public:
    PageCompressor() {
        if (deflateInit(&stream_, Z_BEST_SPEED) != Z_OK)
            throw std::runtime_error("compressing a page failed");
    }
    ~PageCompressor() { deflateEnd(&stream_); }
    // A copied z_stream would share zlib's inner state with the first, and both destructors would
    // end it.
    PageCompressor(const PageCompressor&) = delete;
    PageCompressor& operator=(const PageCompressor&) = delete;

    // The result points into out_ and holds only until the next call, so the caller must copy it
    // before compressing another page.
    std::string_view compress(std::string_view content) {
        if (deflateReset(&stream_) != Z_OK)
            throw std::runtime_error("compressing a page failed");
        // deflateBound gives the largest size the output can take, so the single deflate call
        // below can finish the stream without a loop for more room.
        out_.resize(deflateBound(&stream_, static_cast<uLong>(content.size())));
        // zlib's interface asks for a non-const pointer, though it only reads the input.
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
        stream_.avail_in = static_cast<uInt>(content.size());
        stream_.next_out = reinterpret_cast<Bytef*>(out_.data());
        stream_.avail_out = static_cast<uInt>(out_.size());
        if (deflate(&stream_, Z_FINISH) != Z_STREAM_END)
            throw std::runtime_error("compressing a page failed");
        // out_ is usually longer than the result; total_out, counted from the reset, is the length
        // of this page alone.
        return {out_.data(), static_cast<std::size_t>(stream_.total_out)};
    }

private:
    z_stream stream_{};
    std::string out_;
};

// Collects the file in out_. Give addPage each index from 0 to the page count less one, then call
// finish once; it moves the text out. Objects may lie in the file in an order other than their
// numbers, since readers find them through offsets_.
class PdfBuilder {
public:
    // No pages are counted as one, matching the empty page the caller then adds. The bytes above
    // 127 in the header's second line mark the file as binary for programs that move it.
    explicit PdfBuilder(std::size_t pages) : pageCount_(pages == 0 ? 1 : pages) {
        offsets_.resize(static_cast<std::size_t>(kFirstPage) + 2 * pageCount_, 0);
        out_ += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    }

    void addPage(const Page& page, std::size_t index);
    void addEmptyPage() { addPage(Page{}, 0); }
    std::string finish(const DocumentInfo& info);

private:
    int pageObject(std::size_t index) const { return kFirstPage + 2 * static_cast<int>(index); }
    // The place is noted before the object's number is written, because the cross-reference table
    // must point at that number. The list grows here for fonts, whose count is unknown at the
    // start.
    void beginObject(int number) {
        if (offsets_.size() <= static_cast<std::size_t>(number))
            offsets_.resize(static_cast<std::size_t>(number) + 1, 0);
        offsets_[static_cast<std::size_t>(number)] = out_.size();
        out_ += std::to_string(number);
        out_ += " 0 obj\n";
    }
    void endObject() { out_ += "endobj\n"; }

    void drawText(std::string& content, const PageItem& item, double pageHeight);
    void drawItem(std::string& content, const PageItem& item, double pageHeight);
    void drawCaption(std::string& content, const PageItem& item, int captionX, double pageHeight);

    std::size_t pageCount_;
    // Byte position of each object in out_, indexed by object number; entry 0 belongs to no
    // object.
    std::vector<std::size_t> offsets_;
    // Set by drawText and read by finish, which writes objects for these fonts only.
    std::array<bool, kStandardFontCount> fontsUsed_{};
    std::string out_;
    std::string content_;
    PageCompressor compressor_;
};

double pt(int thousandths) {
    return thousandths * kPointsPerThousandth;
}

// A rectangle of the page as PDF's "re" takes it: left, bottom, width, height.
void appendRect(std::string& content, const ReportRect& rect, double pageHeight) {
    // PDF counts upwards from the bottom edge: on a page 11000 high, a rectangle at 1000 with
    // height 500 has its bottom at 792 - 108 = 684 points.
    appendNumbers(content,
                  {pt(rect.x), pageHeight - pt(rect.y + rect.height), pt(rect.width), pt(rect.height)});
}

// Empty text returns before its font is marked, so a font met only in empty items gets no object.
void PdfBuilder::drawText(std::string& content, const PageItem& item, double pageHeight) {
    if (item.text.empty())
        return;
    const StandardFont font = standardFont(item.font);
    fontsUsed_[static_cast<std::size_t>(font)] = true;
    int x = item.box.x;
    if (item.align != ReportAlign::Left && item.box.width > 0) {
        // In a box 1000 wide, text 400 wide moves right by 600, or by 300 when centred. Text wider
        // than the box makes the slack negative and so starts left of it.
        const int slack = item.box.width - textWidth(item.font, item.text);
        x += item.align == ReportAlign::Right ? slack : slack / 2;
    }
    content += "BT /F";
    content += std::to_string(static_cast<int>(font));
    content += ' ';
    content += std::to_string(item.font.size);
    content += " Tf 1 0 0 1 ";
    // PDF places text by its baseline, which lies one ascent below the top of the box.
    appendNumbers(content, {pt(x), pageHeight - pt(item.box.y + ascent(item.font))});
    content += "Tm ";
    appendLiteral(content, core::cp1252FromUtf8(item.text));
    content += " Tj ET\n";
}

void PdfBuilder::drawItem(std::string& content, const PageItem& item, double pageHeight) {
    const double x = pt(item.box.x);
    const double top = pageHeight - pt(item.box.y);
    const double width = pt(item.box.width);
    const double height = pt(item.box.height);
    if (item.kind != PageItemKind::Text) {
        // Width 0 would mean the thinnest line the device can draw, so at least one thousandth is
        // used, written as 0.07.
        appendNumber(content, pt(std::max(item.lineWidth, 1)));
        content += " w\n";
    }
    switch (item.kind) {
    case PageItemKind::Text:
        drawText(content, item, pageHeight);
        break;
    case PageItemKind::Line:
        // The line runs from the box's upper left to its lower right; height 0 makes it level,
        // width 0 upright.
        appendNumbers(content, {x, top});
        content += "m ";
        appendNumbers(content, {x + width, top - height});
        content += "l S\n";
        break;
    case PageItemKind::Box: {
        const bool shaded = item.shade > 0;
        if (shaded) {
            appendNumber(content, shadeGrey(item.shade));
            content += " g ";
        }
        appendNumbers(content, {x, top - height, width, height});
        // "B" fills and strokes at once. The fill is then put back to black, as text is painted in
        // the fill colour and would otherwise take on the shade.
        content += shaded ? "re B 0 g\n" : "re S\n";
        break;
    }
    case PageItemKind::GroupBox: {
        const ItemGeometry geometry = itemGeometry(item);
        appendRect(content, geometry.frame, pageHeight);
        content += "re S\n";
        if (!item.text.empty()) {
            // The white patch must come after the frame and before the caption: it blanks the
            // piece of frame line the caption stands on.
            content += "1 g ";
            appendRect(content, geometry.captionPatch, pageHeight);
            content += "re f 0 g\n";
            drawCaption(content, item, geometry.captionX, pageHeight);
        }
        break;
    }
    case PageItemKind::Check:
    case PageItemKind::Radio: {
        const ItemGeometry geometry = itemGeometry(item);
        // The mark is square, so the frame's width serves for both directions.
        const double side = pt(geometry.frame.width);
        const double left = pt(geometry.frame.x);
        const double bottom = pageHeight - pt(geometry.frame.y + geometry.frame.height);
        if (item.kind == PageItemKind::Check) {
            appendNumbers(content, {left, bottom, side, side});
            content += "re S\n";
            if (item.on) {
                // Both diagonals form one path, painted by the single "S" at the end.
                appendNumbers(content, {left, bottom});
                content += "m ";
                appendNumbers(content, {left + side, bottom + side});
                content += "l ";
                appendNumbers(content, {left, bottom + side});
                content += "m ";
                appendNumbers(content, {left + side, bottom});
                content += "l S\n";
            }
        } else {
            // A circle of four Bezier quarters; a smaller filled one marks the choice.
            const auto circle = [&](double cx, double cy, double r, const char* paint) {
                // Control points at this share of the radius make a Bezier quarter nearly a true
                // arc: radius 10 puts them 5.52 from the quarter's ends.
                const double k = r * 0.5523;
                appendNumbers(content, {cx + r, cy});
                content += "m ";
                // The quarters run anticlockwise from the rightmost point, each starting where the
                // last one ended.
                appendNumbers(content, {cx + r, cy + k, cx + k, cy + r, cx, cy + r});
                content += "c ";
                appendNumbers(content, {cx - k, cy + r, cx - r, cy + k, cx - r, cy});
                content += "c ";
                appendNumbers(content, {cx - r, cy - k, cx - k, cy - r, cx, cy - r});
                content += "c ";
                appendNumbers(content, {cx + k, cy - r, cx + r, cy - k, cx + r, cy});
                content += "c ";
                content += paint;
                content += '\n';
            };
            circle(left + side / 2, bottom + side / 2, side / 2, "S");
            if (item.on)
                circle(left + side / 2, bottom + side / 2, side / 4, "f");
        }
        drawCaption(content, item, geometry.captionX, pageHeight);
        break;
    }
    }
}

// Works on a copy whose width is 0 and alignment left, so drawText puts the text at captionX
// unshifted; the height on the page is still the item's own.
void PdfBuilder::drawCaption(std::string& content, const PageItem& item, int captionX, double pageHeight) {
    PageItem caption = item;
    caption.box.x = captionX;
    caption.box.width = 0;
    caption.align = ReportAlign::Left;
    drawText(content, caption, pageHeight);
}

void PdfBuilder::addPage(const Page& page, std::size_t index) {
    // One content buffer for the whole document: each page reuses what the pages before it grew.
    std::string& content = content_;
    content.clear();
    // Taken from each page, so pages of different sizes can share a document.
    const double pageHeight = pt(page.size.height);
    for (const PrintedBand& band : page.bands)
        for (const PageItem& item : band.items)
            drawItem(content, item, pageHeight);
    // Compressed before the objects are written, because the stream's length stands in front of
    // its data.
    const std::string_view compressed = compressor_.compress(content);

    const int object = pageObject(index);
    beginObject(object);
    out_ += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    appendNumbers(out_, {pt(page.size.width), pageHeight});
    out_ += "] /Resources 4 0 R /Contents ";
    out_ += std::to_string(object + 1);
    out_ += " 0 R >>\n";
    endObject();
    beginObject(object + 1);
    out_ += "<< /Length ";
    out_ += std::to_string(compressed.size());
    out_ += " /Filter /FlateDecode >>\nstream\n";
    out_ += compressed;
    // This first line break parts the data from the keyword and is not counted in the length.
    out_ += "\nendstream\n";
    endObject();
}

std::string PdfBuilder::finish(const DocumentInfo& info) {
    beginObject(kCatalog);
    out_ += "<< /Type /Catalog /Pages 2 0 R >>\n";
    endObject();

    beginObject(kPageTree);
    out_ += "<< /Type /Pages /Count ";
    out_ += std::to_string(pageCount_);
    out_ += " /Kids [";
    // Readers show pages in the order of this list, not in the order they lie in the file.
    for (std::size_t i = 0; i < pageCount_; ++i) {
        out_ += std::to_string(pageObject(i));
        out_ += " 0 R ";
    }
    out_ += "] >>\n";
    endObject();

    beginObject(kInfo);
    out_ += "<<";
    // All six entries are written, an empty one as "()".
    const std::array<std::pair<const char*, const std::string*>, 6> entries{{{"Title", &info.title},
                                                                             {"Author", &info.author},
                                                                             {"Subject", &info.subject},
                                                                             {"Keywords", &info.keywords},
                                                                             {"Creator", &info.creator},
                                                                             {"Producer", &info.producer}}};
    for (const auto& [key, value] : entries) {
        out_ += " /";
        out_ += key;
        out_ += ' ';
        appendTextString(out_, *value);
    }
    out_ += " >>\n";
    endObject();

    // Only the fonts the pages use get an object, numbered after the pages.
    std::array<int, kStandardFontCount> fontObjects{};
    // With three pages, of which two fonts are used, the fonts get 11 and 12; 0 in fontObjects
    // marks an unused font.
    int nextObject = kFirstPage + 2 * static_cast<int>(pageCount_);
    for (int f = 0; f < kStandardFontCount; ++f)
        if (fontsUsed_[static_cast<std::size_t>(f)])
            fontObjects[static_cast<std::size_t>(f)] = nextObject++;

    beginObject(kResources);
    out_ += "<< /ProcSet [/PDF /Text] /Font <<";
    for (int f = 0; f < kStandardFontCount; ++f) {
        if (fontObjects[static_cast<std::size_t>(f)] != 0)
            out_ += " /F" + std::to_string(f) + ' ' +
                    std::to_string(fontObjects[static_cast<std::size_t>(f)]) + " 0 R";
    }
    out_ += " >> >>\n";
    endObject();

    for (int f = 0; f < kStandardFontCount; ++f) {
        if (fontObjects[static_cast<std::size_t>(f)] == 0)
            continue;
        const auto font = static_cast<StandardFont>(f);
        beginObject(fontObjects[static_cast<std::size_t>(f)]);
        out_ += "<< /Type /Font /Subtype /Type1 /BaseFont /";
        out_ += baseFontName(font);
        // drawText writes code-page 1252 bytes, and this encoding maps them to the right glyphs;
        // the font's built-in one differs above 127.
        out_ += " /Encoding /WinAnsiEncoding >>\n";
        endObject();
    }

    // Taken before the table is appended, as startxref must give the position of the word "xref".
    const std::size_t startXref = out_.size();
    out_ += "xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n";
    std::array<char, 24> entry{};
    for (std::size_t i = 1; i < offsets_.size(); ++i) {
        // Each entry must be exactly 20 bytes, the blank before the line break included, since
        // readers reach entry n by multiplying.
        std::snprintf(entry.data(), entry.size(), "%010zu 00000 n \n", offsets_[i]);
        out_ += entry.data();
    }
    out_ += "trailer\n<< /Size " + std::to_string(offsets_.size()) +
            " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" + std::to_string(startXref) + "\n%%EOF\n";
    // out_ is a member, so without the move the whole file would be copied.
    return std::move(out_);
}

} // namespace

std::string pdfDocument(const PageSource& pages, const DocumentInfo& info) {
    // This count must match the pages forEachPage hands over, as the page tree and the font
    // numbers rest on it.
    PdfBuilder builder(static_cast<std::size_t>(pages.pageCount()));
    if (pages.pageCount() == 0)
        builder.addEmptyPage();
    std::size_t index = 0;
    forEachPage(pages, [&](const Page& page) { builder.addPage(page, index++); });
    return builder.finish(info);
}

} // namespace fw
