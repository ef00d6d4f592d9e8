/*
 * Both escapers walk the text one character at a time, replace markup characters by entities and
 * drop what XML does not allow. They differ in the apostrophe and in characters outside ASCII,
 * which the XML form keeps as UTF-8 and the HTML form writes as numbers.
 */
#include "platform/framework/ReportTextEscape.h"

#include "platform/core/Utf8.h"

namespace fw {

using core::appendUtf8;
using core::nextCharacter;

namespace {

// Besides most control characters this shuts out the surrogates D800 to DFFF and the code points
// FFFE and FFFF.
bool allowedInXml(char32_t c) {
    return c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c < 0xD800) || (c >= 0xE000 && c < 0xFFFE) ||
           c >= 0x10000;
}

// The entity of a markup character, or nothing.
const char* entityOf(char32_t c, bool apostrophe) {
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    case '\'':
        // HTML 4 does not define &apos;, so the HTML form leaves the apostrophe as it is.
        return apostrophe ? "&apos;" : nullptr;
    default:
        return nullptr;
    }
}

} // namespace

std::string escapeXml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = nextCharacter(text, at);
        if (const char* entity = entityOf(c, true))
            out += entity;
        else if (allowedInXml(c))
            appendUtf8(out, c);
    }
    return out;
}

std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        // Moves `at` past the character, so the loop has no step of its own. An e with an acute
        // accent, U+00E9, comes out as &#233;.
        const char32_t c = nextCharacter(text, at);
        if (const char* entity = entityOf(c, false))
            out += entity;
        else if (c >= 0x80 && allowedInXml(c))
            out += "&#" + std::to_string(static_cast<unsigned long>(c)) + ';';
        else if (allowedInXml(c))
            out += static_cast<char>(c);
    }
    return out;
}

} // namespace fw
