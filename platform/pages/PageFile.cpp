/*
 * Turns a page into a run of bytes and back, and keeps the runs end to end in one temporary file.
 * The put functions and PageReader mirror each other field by field, so a member written on one
 * side must be read at the same spot on the other. add() writes a page's bytes after the last
 * page's and only then records where they end; page() finds its bytes between two neighbouring
 * ends and decodes them. Either may leave the first failure in error_, after which add() does
 * nothing.
 */
#include "platform/pages/PageFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace pages {

namespace {

// To be called straight after the call that failed, as another one in between may change errno.
std::error_code lastError() {
    return {errno, std::generic_category()};
}

// Seven bits go into each byte, lowest first, and the top bit is set on all but the last: 300
// becomes the bytes AC 02 (hex).
void putNumber(std::string& out, std::uint64_t number) {
    while (number >= 0x80) {
        out += static_cast<char>((number & 0x7F) | 0x80);
        number >>= 7;
    }
    out += static_cast<char>(number);
}

// Keeps numbers near zero short on either side of it: 0, -1, 1 and -3 become 0, 1, 2 and 5.
// Shifting by 63 gives all ones for a negative number, which flips the doubled bits.
void putSigned(std::string& out, std::int64_t number) {
    putNumber(out, (static_cast<std::uint64_t>(number) << 1) ^ static_cast<std::uint64_t>(number >> 63));
}

void putText(std::string& out, const std::string& text) {
    putNumber(out, text.size());
    out += text;
}

void putRect(std::string& out, const ReportRect& box) {
    putSigned(out, box.x);
    putSigned(out, box.y);
    putSigned(out, box.width);
    putSigned(out, box.height);
}

void putItem(std::string& out, const PageItem& item) {
    putNumber(out, static_cast<std::uint64_t>(item.kind));
    putRect(out, item.box);
    putText(out, item.text);
    putText(out, item.font.face);
    putSigned(out, item.font.size);
    // Three flags share one number: a bold item that is on gives 1 + 4 = 5. PageReader::item()
    // tests the same bits.
    putNumber(out, (item.font.bold ? 1u : 0u) | (item.font.italic ? 2u : 0u) | (item.on ? 4u : 0u));
    putNumber(out, static_cast<std::uint64_t>(item.align));
    putSigned(out, item.lineWidth);
    putSigned(out, item.shade);
}

void putPage(std::string& out, const Page& page) {
    putSigned(out, page.number);
    putSigned(out, page.size.width);
    putSigned(out, page.size.height);
    putNumber(out, page.bands.size());
    for (const PrintedBand& band : page.bands) {
        putNumber(out, static_cast<std::uint64_t>(band.kind));
        putText(out, band.name);
        putNumber(out, band.items.size());
        for (const PageItem& item : band.items)
            putItem(out, item);
        putNumber(out, band.tags.size());
        for (const TaggedValue& tag : band.tags) {
            putText(out, tag.tag);
            putText(out, tag.value);
        }
    }
}

// Reads what put* wrote; once the bytes run short or hold a value out of range, every read fails.
class PageReader {
public:
    explicit PageReader(std::string_view bytes) : bytes_(bytes) {}

    // Bytes left over after the last read count as damage just as a shortage does.
    bool whole() const { return ok_ && bytes_.empty(); }

    // Takes at most ten bytes, enough for 64 bits; a tenth that still announces another is a
    // failure. After a failure the loop is not entered, so later reads give 0.
    std::uint64_t number() {
        std::uint64_t number = 0;
        for (int shift = 0; ok_ && shift < 64; shift += 7) {
            if (bytes_.empty())
                break;
            const auto byte = static_cast<unsigned char>(bytes_.front());
            bytes_.remove_prefix(1);
            number |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0)
                return number;
        }
        ok_ = false;
        return 0;
    }

    // Undoes putSigned: 5 halves to 2, and its odd lowest bit flips all the bits, giving -3.
    int integer() {
        const std::uint64_t coded = number();
        const auto value = static_cast<std::int64_t>((coded >> 1) ^ (~(coded & 1) + 1));
        return static_cast<int>(value);
    }

    // A count of things each at least one byte long: never more than the bytes left.
    std::size_t count() {
        const std::uint64_t count = number();
        if (count > bytes_.size())
            ok_ = false;
        // Zero after a failure keeps the callers' loops from running and text() from cutting more
        // than is there.
        return ok_ ? static_cast<std::size_t>(count) : 0;
    }

    // Relies on the enumeration counting up from 0 without gaps. The callers name its last value,
    // so one added at the end must be named there too.
    template <class Enum> Enum kind(Enum last) {
        const std::uint64_t value = number();
        if (value > static_cast<std::uint64_t>(last))
            ok_ = false;
        return ok_ ? static_cast<Enum>(value) : Enum{};
    }

    std::string text() {
        const std::size_t size = count();
        std::string text(bytes_.substr(0, size));
        bytes_.remove_prefix(size);
        return text;
    }

    ReportRect rect() {
        ReportRect box;
        box.x = integer();
        box.y = integer();
        box.width = integer();
        box.height = integer();
        return box;
    }

    PageItem item() {
        PageItem item;
        item.kind = kind(PageItemKind::Radio);
        item.box = rect();
        item.text = text();
        item.font.face = text();
        item.font.size = integer();
        const std::uint64_t flags = number();
        item.font.bold = (flags & 1) != 0;
        item.font.italic = (flags & 2) != 0;
        item.on = (flags & 4) != 0;
        item.align = kind(ReportAlign::Right);
        item.lineWidth = integer();
        item.shade = integer();
        return item;
    }

    Page page() {
        Page page;
        page.number = integer();
        page.size.width = integer();
        page.size.height = integer();
        page.bands.resize(count());
        for (PrintedBand& band : page.bands) {
            band.kind = kind(BandKind::PageFooter);
            band.name = text();
            band.items.resize(count());
            for (PageItem& item : band.items)
                item = this->item();
            band.tags.resize(count());
            for (TaggedValue& tag : band.tags) {
                tag.tag = text();
                tag.value = text();
            }
        }
        return page;
    }

private:
    std::string_view bytes_;
    bool ok_ = true;
};

} // namespace

PageFile::PageFile(const std::filesystem::path& folder) : folder_(folder) {
    std::string name = (folder / "belltide-pages-XXXXXX").string();
    // The call writes the chosen name over the X's, so it needs a string it may change. O_CLOEXEC
    // keeps a program started by exec from inheriting the file.
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
        error_ = lastError();
        return;
    }
    ::unlink(name.c_str());
}

PageFile::~PageFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

void PageFile::add(const Page& page) {
    // error() takes the mutex itself, so it must not be called with the mutex held.
    if (error())
        return;
    written_.clear();
    putPage(written_, page);
    const std::uint64_t start = ends_.empty() ? 0 : ends_.back();
    std::size_t done = 0;
    while (done < written_.size()) {
        const ssize_t wrote =
            ::pwrite(fd_, written_.data() + done, written_.size() - done, static_cast<off_t>(start + done));
        if (wrote < 0 && errno == EINTR)
            continue;
        // Zero bytes written sets no errno, so it is reported as a full disk instead of looping
        // for ever.
        if (wrote <= 0) {
            const std::error_code failure =
                wrote < 0 ? lastError() : std::make_error_code(std::errc::no_space_on_device);
            std::lock_guard lock(mutex_);
            error_ = failure;
            return;
        }
        done += static_cast<std::size_t>(wrote);
    }
    // Recorded only once all the bytes are written, so a page cut short by a failure is not
    // counted.
    ends_.push_back(start + written_.size());
}

std::error_code PageFile::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

std::optional<Page> PageFile::page(int number) const {
    // Also covers a file that could not be made: it has no pages, so the bad descriptor is not
    // read.
    if (number < 1 || number > pageCount())
        return std::nullopt;
    std::lock_guard lock(mutex_);
    const auto index = static_cast<std::size_t>(number - 1);
    // With ends 120 and 300, page 2 starts at byte 120 and is 180 bytes long.
    const std::uint64_t start = index == 0 ? 0 : ends_[index - 1];
    std::string bytes(ends_[index] - start, '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got =
            ::pread(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(start + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // Read directly, since error() would lock the mutex already held here. An earlier
            // failure is kept over this one.
            if (!error_)
                error_ = got < 0 ? lastError() : std::make_error_code(std::errc::io_error);
            return std::nullopt;
        }
        done += static_cast<std::size_t>(got);
    }
    PageReader reader(bytes);
    Page page = reader.page();
    // One check at the end is enough, because a failed read yields zeros and empty texts and the
    // failure sticks.
    if (!reader.whole()) {
        if (!error_)
            error_ = std::make_error_code(std::errc::io_error);
        return std::nullopt;
    }
    return page;
}

} // namespace pages
