// Feeds arbitrary bytes to the RTF reader; whatever it reads must survive the writer and the reader again
// unchanged, and an edit over any range must leave a document the writer can write.
#include "platform/richtext/DocumentEdit.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    richtext::Document document = richtext::readRtf(input);
    const std::string written = richtext::writeRtf(document);
    if (richtext::readRtf(written) != document)
        std::abort();
    if (size >= 2) {
        const int length = richtext::documentLength(document);
        const int from = data[0] % (length + 1);
        const int to = data[1] % (length + 1);
        richtext::formatCharacters(document, from, to, [](richtext::CharFormat& f) { f.bold = !f.bold; });
        richtext::removeRange(document, from, to);
        richtext::insertText(document, from, "a\nb", {});
        if (richtext::readRtf(richtext::writeRtf(document)) != document)
            std::abort();
    }
    return 0;
}
