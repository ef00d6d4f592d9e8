/*
 * Flattens a document to text and tidies its runs; the flattened text ends each paragraph with one
 * "\n", so UTF-16 positions count the same in both.
 */
#include "platform/richtext/Document.h"

#include "platform/core/Utf8.h"

namespace richtext {

int utf16Length(const std::string& text) {
    int units = 0;
    // nextCharacter moves `at` on; a character above U+FFFF takes two units.
    for (std::size_t at = 0; at < text.size();)
        units += core::nextCharacter(text, at) > 0xFFFF ? 2 : 1;
    return units;
}

std::string plainText(const Document& document) {
    std::string text;
    for (const Paragraph& paragraph : document.paragraphs) {
        for (const Run& run : paragraph.runs)
            text += run.text;
        text += '\n';
    }
    return text;
}

void normalise(Document& document) {
    for (Paragraph& paragraph : document.paragraphs) {
        std::vector<Run> runs;
        for (Run& run : paragraph.runs) {
            // Skipped first, so an empty run cannot keep apart two neighbours of one format.
            if (run.text.empty())
                continue;
            if (!runs.empty() && runs.back().format == run.format)
                runs.back().text += run.text;
            else
                runs.push_back(std::move(run));
        }
        paragraph.runs = std::move(runs);
    }
}

} // namespace richtext
