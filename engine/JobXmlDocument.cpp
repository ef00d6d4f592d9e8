/*
 * Builds the document in a memory buffer through libxml2's text writer, which the nested Writer
 * owns. Text content goes through xmlText before it reaches the library, and a failed library call
 * becomes an exception in check. The constructor leaves the root element open, the adding methods
 * write inside it, and finish closes it and copies the buffer out.
 */
#include "engine/JobXmlDocument.h"

#include "platform/core/Utf8.h"

#include <libxml/xmlwriter.h>

#include <stdexcept>

namespace {

constexpr std::string_view kItem = "item";

// The character ranges of XML 1.0; surrogates, U+FFFE and U+FFFF fall outside them.
bool allowedInXml(char32_t c) {
    return c == U'\t' || c == U'\n' || c == U'\r' || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

std::string xmlText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = core::nextCharacter(text, at);
        // A NUL is replaced too; passed on, it would cut the text short, as xml() hands over a C
        // string.
        core::appendUtf8(out, allowedInXml(c) ? c : core::kReplacementCharacter);
    }
    return out;
}

// The pointer is good only while the string lives; the temporaries passed in below last until the
// library call returns.
const xmlChar* xml(const std::string& text) {
    return reinterpret_cast<const xmlChar*>(text.c_str());
}

void check(int result) {
    if (result < 0)
        throw std::runtime_error("the XML writer failed");
}

} // namespace

struct JobXmlDocument::Writer {
    // Declared before the writer, whose initializer uses it.
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlTextWriterPtr writer = buffer != nullptr ? xmlNewTextWriterMemory(buffer, 0) : nullptr;

    Writer() {
        if (writer == nullptr)
            throw std::bad_alloc();
    }
    ~Writer() {
        // The writer goes first, because freeing it still flushes pending output into the buffer.
        xmlFreeTextWriter(writer);
        xmlBufferFree(buffer);
    }

    void text(std::string_view content) { check(xmlTextWriterWriteString(writer, xml(xmlText(content)))); }
    void open(std::string_view name) { check(xmlTextWriterStartElement(writer, xml(std::string(name)))); }
    void close() { check(xmlTextWriterEndElement(writer)); }
    void element(std::string_view name, std::string_view content) {
        open(name);
        text(content);
        close();
        text("\n");
    }
};

JobXmlDocument::JobXmlDocument(std::string_view root, Declaration declaration)
    : writer_(std::make_unique<Writer>()), declared_(declaration == Declaration::Written) {
    if (declared_)
        check(xmlTextWriterStartDocument(writer_->writer, "1.0", "UTF-8", nullptr));
    writer_->open(root);
    writer_->text("\n");
}

// Defined here, where Writer is a complete type, as unique_ptr needs to delete it.
JobXmlDocument::~JobXmlDocument() = default;

void JobXmlDocument::element(std::string_view name, std::string_view text) {
    writer_->element(name, text);
}

void JobXmlDocument::lines(std::string_view name, const std::vector<std::string>& texts) {
    writer_->open(name);
    writer_->text("\n");
    for (const std::string& line : texts)
        writer_->text(line + "\n");
    writer_->close();
    writer_->text("\n");
}

void JobXmlDocument::items(std::string_view name, const std::vector<std::string>& texts) {
    writer_->open(name);
    writer_->text("\n");
    for (const std::string& item : texts)
        writer_->element(kItem, item);
    writer_->close();
    writer_->text("\n");
}

void JobXmlDocument::emptyLine() {
    writer_->text("\n");
}

std::string JobXmlDocument::finish() {
    writer_->close();
    if (declared_)
        check(xmlTextWriterEndDocument(writer_->writer));
    // Output may still wait inside the writer; without the flush the buffer could lack the end of
    // the document.
    check(xmlTextWriterFlush(writer_->writer));
    return {reinterpret_cast<const char*>(xmlBufferContent(writer_->buffer)),
            static_cast<std::size_t>(xmlBufferLength(writer_->buffer))};
}
