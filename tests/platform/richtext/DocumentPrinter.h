// Documents as tests print them when a comparison fails: each paragraph's format and runs, readably.
#pragma once

#include "platform/richtext/Document.h"

#include <ostream>

namespace richtext {

// Prints documents for GoogleTest, which finds PrintTo by argument-dependent lookup in the
// namespace of the printed type. The document overload hands its paragraphs one by one to the
// paragraph overload, which writes the paragraph format in brackets and then the runs in braces.
// Enums come out as their integer values.
inline void PrintTo(const Paragraph& paragraph, std::ostream* out) {
    const ParagraphFormat& f = paragraph.format;
    *out << "\n  [align " << static_cast<int>(f.align) << " li " << f.leftIndent << " ri " << f.rightIndent
         << " fi " << f.firstIndent << " bullet " << static_cast<int>(f.bullet) << " tabs";
    for (const int stop : f.tabStops)
        *out << ' ' << stop;
    *out << ']';
    for (const Run& run : paragraph.runs) {
        const CharFormat& c = run.format;
        *out << " {'" << c.face << "' cs " << c.charset << " hp " << c.halfPoints << " fg " << c.colour
             << " bg " << c.background << (c.bold ? " b" : "") << (c.italic ? " i" : "")
             << (c.underline ? " u" : "") << " script " << static_cast<int>(c.script) << ": \"" << run.text
             << "\"}";
    }
}

// An empty document prints nothing; otherwise the output begins with a line break, which comes
// from the paragraph.
inline void PrintTo(const Document& document, std::ostream* out) {
    for (const Paragraph& paragraph : document.paragraphs)
        PrintTo(paragraph, out);
}

} // namespace richtext
