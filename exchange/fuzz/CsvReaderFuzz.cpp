// Feeds arbitrary bytes to the CSV reader as a file, cuts every line into fields and reads each field as a
// number and by a picture; every field read is also written back as a text field and must read back the same.
#include "exchange/CsvExchange.h"

#include "platform/core/FixedWidthText.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

class SilentDialogs final : public CsvDialogs {
public:
    CsvAnswer message(std::string_view, std::string_view, CsvIcon, CsvButtons) override {
        return CsvAnswer::Abort;
    }
    std::string chooseFile(const CsvFileRequest&) override { return {}; }
};

constexpr std::array<std::string_view, 8> kPictures{"@s20", "@N9.2", "@D17", "@d6",
                                                    "@D4",  "@T3",   "@t7",  "@X5"};

// What a text field reads back as: its first 4000 characters, line feeds as bars, carriage returns and
// trailing blanks gone.
std::string expectedRoundTrip(std::string_view text) {
    std::string expected;
    for (const char c : core::clipText(text, CsvLineWriter::kFieldWidth)) {
        if (c == '\n')
            expected += '|';
        else if (c != '\r')
            expected += c;
    }
    return std::string(core::trimRight(expected));
}

void checkTextRoundTrip(std::string_view text) {
    CsvLineWriter writer;
    writer.newLine();
    writer.appendText(text);
    CsvLineReader reader;
    reader.load(writer.line());
    if (reader.nextField() != CsvFieldKind::Quoted || reader.field() != expectedRoundTrip(text) ||
        reader.nextField() != CsvFieldKind::None)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view picture = kPictures[data[0] % kPictures.size()];
    const int fd = ::memfd_create("csv-fuzz", MFD_CLOEXEC);
    if (fd < 0)
        return 0;
    if (::write(fd, data + 1, size - 1) == static_cast<ssize_t>(size - 1)) {
        SilentDialogs dialogs;
        CsvExchange csv(dialogs);
        if (csv.CsvChooseImportFile("/proc/self/fd/" + std::to_string(fd)) > 0) {
            csv.CsvRewind(data[0] & 0x80);
            std::int64_t total = 0;
            while (const std::int64_t taken = csv.CsvReadLine()) {
                total += taken;
                while (csv.CsvNextField() != CsvFieldKind::None) {
                    const std::string field(csv.CsvField());
                    checkTextRoundTrip(field);
                    csvNumberText(field);
                    csv.CsvDeformatNumber();
                    csv.CsvDeformatField(picture);
                }
            }
            if (total != static_cast<std::int64_t>(size - 1))
                std::abort();
            csv.CsvEndImport();
        }
    }
    ::close(fd);
    return 0;
}
