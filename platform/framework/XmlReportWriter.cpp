/*
 * Builds the XML as one string in two passes over the pages: the first collects the prefixes that
 * tags keep, the second writes pages, bands and values. Both passes rely on keptPrefix, the second
 * through xmlElementName, so an element carries a prefix only when the root has declared it. Other
 * names are reduced to colon-free ones, while values and band names are escaped.
 */
#include "platform/framework/XmlReportWriter.h"

#include "platform/framework/ReportTextEscape.h"

#include <set>

namespace fw {

namespace {

// Bytes from 0x80 up are accepted, so letters encoded as several UTF-8 bytes pass through whole. A
// colon is not, which lets plainName replace it.
bool isNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool isNameCharacter(char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// A name without colons: characters a name cannot hold become "_", and so does a first character that cannot
// start one (a "_" is put before it instead, so "2" stays readable as "_2").
std::string plainName(std::string_view text) {
    std::string name;
    for (const char c : text)
        name += isNameCharacter(c) ? c : '_';
    // Empty text becomes "_", and "2:a" turns first into "2_a" and then into "_2_a".
    if (name.empty() || !isNameStart(name.front()))
        name.insert(name.begin(), '_');
    return name;
}

bool isPlainName(std::string_view text) {
    if (text.empty() || !isNameStart(text.front()))
        return false;
    for (const char c : text)
        if (!isNameCharacter(c))
            return false;
    return true;
}

// XML reserves names that begin with "xml" in any case, so "xml:a" is not kept as a prefixed tag
// but written as "xml_a".
bool reservedPrefix(std::string_view prefix) {
    return prefix.size() >= 3 && (prefix[0] == 'x' || prefix[0] == 'X') &&
           (prefix[1] == 'm' || prefix[1] == 'M') && (prefix[2] == 'l' || prefix[2] == 'L');
}

// The prefix of a tag kept as "prefix:name", or empty.
std::string_view keptPrefix(std::string_view tag) {
    // The split is at the first colon; a second one makes the local half invalid, so "a:b:c" ends
    // up as "a_b_c". The returned view points into the tag and lives no longer than it.
    const std::size_t colon = tag.find(':');
    if (colon == std::string_view::npos)
        return {};
    const std::string_view prefix = tag.substr(0, colon);
    const std::string_view local = tag.substr(colon + 1);
    if (isPlainName(prefix) && isPlainName(local) && !reservedPrefix(prefix))
        return prefix;
    return {};
}

const char* bandElement(BandKind kind) {
    switch (kind) {
    case BandKind::PageHeader:
        return "PageHeader";
    case BandKind::BreakHeader:
        return "BreakHeader";
    case BandKind::BreakFooter:
        return "BreakFooter";
    case BandKind::PageFooter:
        return "PageFooter";
    default:
        return "Detail";
    }
}

} // namespace

std::string xmlElementName(std::string_view tag) {
    const std::string_view prefix = keptPrefix(tag);
    if (!prefix.empty())
        return std::string(tag);
    return plainName(tag);
}

std::string xmlDocument(const PageSource& pages, std::string_view rootElement) {
    // A set declares each prefix once, since a repeated attribute would make the root malformed.
    // It owns its strings because keptPrefix returns views into the pages' tags.
    std::set<std::string, std::less<>> prefixes;
    forEachPage(pages, [&](const Page& page) {
        for (const PrintedBand& band : page.bands)
            for (const TaggedValue& tagged : band.tags)
                if (const auto prefix = keptPrefix(tagged.tag); !prefix.empty())
                    prefixes.emplace(prefix);
    });

    // The root never keeps a prefix, as only the prefixes of tags are declared: "a:b" becomes
    // "a_b".
    const std::string root = plainName(rootElement);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root;
    for (const std::string& prefix : prefixes)
        out += " xmlns:" + prefix + "=\"urn:belltide:report:" + prefix + "\"";
    out += ">\n";
    forEachPage(pages, [&](const Page& page) {
        out += "  <Page Number=\"" + std::to_string(page.number) + "\">\n";
        for (const PrintedBand& band : page.bands) {
            // A band without tags leaves no element, but its page still gets one, even when empty.
            if (band.tags.empty())
                continue;
            out += "    <";
            out += bandElement(band.kind);
            if (!band.name.empty())
                out += " Name=\"" + escapeXml(band.name) + "\"";
            out += ">\n";
            for (const TaggedValue& tagged : band.tags) {
                const std::string name = xmlElementName(tagged.tag);
                out += "      <" + name + ">" + escapeXml(tagged.value) + "</" + name + ">\n";
            }
            out += "    </";
            out += bandElement(band.kind);
            out += ">\n";
        }
        out += "  </Page>\n";
    });
    out += "</" + root + ">\n";
    return out;
}

} // namespace fw
