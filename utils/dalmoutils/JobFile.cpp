/*
 * Turns a job file on disk into a JobFile that can be asked for its elements. takeJobFile reads
 * the file through checks on its kind, owner, rights and size, deletes it, and only then lets
 * JobFile::parse look at the text. parse builds an XML tree, copies what it needs into one map for
 * texts and one for lists, and drops the tree. Numbers stay text until number() or decimal() is
 * called, so a malformed one is reported only then.
 */
#include "utils/dalmoutils/JobFile.h"

#include "utils/dalmoutils/JobError.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <optional>

namespace dalmo {
namespace {

constexpr std::string_view kRoot = "Dalmo";
constexpr std::string_view kAction = "Action";
constexpr std::string_view kListItem = "item";
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct ContextFree {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

// The view points into the tree and is valid only while the document lives, so parse copies the
// name before keeping it.
std::string_view nameOf(const xmlNode* node) {
    return reinterpret_cast<const char*>(node->name);
}

// xmlNodeGetContent hands out a new string with the text of the node and everything below it,
// which has to be given back with xmlFree.
std::string contentOf(const xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content != nullptr ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

// The alarm program writes no document type declaration; one in a job could only declare entities, whose
// expansion can grow a small file into gigabytes. The parser stops where it begins, whatever the encoding.
void stopAtDocumentType(void* parser, const xmlChar*, const xmlChar*, const xmlChar*) {
    auto* context = static_cast<xmlParserCtxt*>(parser);
    *static_cast<bool*>(context->_private) = true;
    xmlStopParser(context);
}

// Without an encoding the parser goes by what the file declares; a given one overrides the
// declaration.
Doc parseDocument(std::string_view content, const char* encoding) {
    std::unique_ptr<xmlParserCtxt, ContextFree> context(xmlNewParserCtxt());
    if (!context)
        throw JobError("out of memory reading the job file");
    bool declaresType = false;
    context->_private = &declaresType;
    context->sax->internalSubset = stopAtDocumentType;
    Doc doc(xmlCtxtReadMemory(context.get(), content.data(), static_cast<int>(content.size()), nullptr, encoding,
                              kParseOptions));
    // Asked before well-formedness: stopping the parser also leaves the parse unfinished, and the
    // general message for that would hide this reason.
    if (declaresType)
        throw JobError("the job file has a document type declaration, which a job never has");
    if (!doc || !context->wellFormed) {
        const xmlError* error = xmlCtxtGetLastError(context.get());
        std::string reason = error != nullptr && error->message != nullptr ? error->message : "not XML";
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' '))
            reason.pop_back();
        const int line = error != nullptr ? error->line : 0;
        throw JobError("the job file is not well-formed XML (line " + std::to_string(line) + ": " + reason + ")");
    }
    return doc;
}

bool declaresLatin1(const xmlDoc* doc) {
    return doc->encoding != nullptr && strcasecmp(reinterpret_cast<const char*>(doc->encoding), "ISO-8859-1") == 0;
}

} // namespace

JobFile JobFile::parse(std::string_view content) {
    Doc doc = parseDocument(content, nullptr);
    // A file declared ISO-8859-1 was written in the Western code page, whose extra characters (the euro
    // sign, curly quotes) ISO-8859-1 would turn into control codes.
    if (declaresLatin1(doc.get()))
        doc = parseDocument(content, "WINDOWS-1252");

    const xmlNode* root = xmlDocGetRootElement(doc.get());
    if (root == nullptr || nameOf(root) != kRoot)
        throw JobError("the job file has no " + std::string(kRoot) + " element");

    JobFile job;
    for (const xmlNode* node = root->children; node != nullptr; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        const std::string name(nameOf(node));
        bool hasItems = false;
        std::vector<std::string> items;
        // One `item` child makes the element a list, and text beside the items is dropped. Without
        // any it is a text, so an empty `Include` lands in texts_, and items() still gives an
        // empty vector for it.
        for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
            if (child->type == XML_ELEMENT_NODE && nameOf(child) == kListItem) {
                hasItems = true;
                items.push_back(contentOf(child));
            }
        }
        // try_emplace keeps the first of two elements with the same name and ignores the later
        // one.
        if (hasItems)
            job.lists_.try_emplace(name, std::move(items));
        else
            job.texts_.try_emplace(name, contentOf(node));
    }
    job.action_ = job.text(kAction);
    return job;
}

std::string JobFile::text(std::string_view element) const {
    const auto found = texts_.find(element);
    return found != texts_.end() ? found->second : std::string();
}

namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// from_chars does not skip blanks, so the text is trimmed first: " 25\n" gives 25, and blanks
// alone give 0. It stops at the first character that does not fit, so the end is compared as well:
// read as a long, "2.5" stops at the point and is refused. A number out of range is refused with
// the same message.
template <class Number> Number readNumber(std::string_view element, const std::string& text) {
    const std::string_view digits = trimmed(text);
    Number value{};
    if (digits.empty())
        return value;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        throw JobError("the job file's " + std::string(element) + " is \"" + text + "\", not a number");
    return value;
}

} // namespace

long JobFile::number(std::string_view element) const {
    return readNumber<long>(element, text(element));
}

double JobFile::decimal(std::string_view element) const {
    return readNumber<double>(element, text(element));
}

std::vector<std::string> JobFile::items(std::string_view listElement) const {
    const auto found = lists_.find(listElement);
    return found != lists_.end() ? found->second : std::vector<std::string>();
}

namespace {

// Far more than any alarm's job holds (a note is at most a few thousand characters).
constexpr off_t kMaxJobFileSize = 1 << 20;

// Closes the descriptor on each way out of readOwnJobFile, the throws included. A copy would close
// it twice, so copying is ruled out.
class OpenedFile {
public:
    explicit OpenedFile(int fd) : fd_(fd) {}
    ~OpenedFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::string errorText(int error) {
    return std::strerror(error);
}

// The alarm program's own job: a regular file of this user's that nobody else may write, of a job's size.
// A job says what to send where, with which password, so a file others could have written or swapped is
// never carried out. Opened without following a link and without waiting for a writer (a FIFO).
std::string readOwnJobFile(const std::filesystem::path& file) {
    const OpenedFile in(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (in.get() < 0)
        throw JobError(errno == ELOOP ? std::string("the job file is a link")
                                      : "cannot read the job file " + file.string() + ": " + errorText(errno));
    // Asked of the open descriptor, not of the path, so the checks hold for the very file that is
    // read, even if the name has meanwhile come to mean another.
    struct stat facts {};
    if (::fstat(in.get(), &facts) != 0)
        throw JobError("cannot read the job file " + file.string() + ": " + errorText(errno));
    if (!S_ISREG(facts.st_mode))
        throw JobError("the job file is not a regular file");
    if (facts.st_uid != ::geteuid())
        throw JobError("the job file belongs to another user");
    if ((facts.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        throw JobError("others may write the job file");
    if (facts.st_size > kMaxJobFileSize)
        throw JobError("the job file is larger than " + std::to_string(kMaxJobFileSize) + " bytes");

    std::string content(static_cast<std::size_t>(facts.st_size), '\0');
    std::size_t got = 0;
    // read may return less than asked for, so the next one goes on from got. If the file has
    // shrunk since fstat, a read of 0 ends the loop and the resize cuts off the unused zero bytes;
    // bytes added since then are not read.
    while (got < content.size()) {
        const ssize_t part = ::read(in.get(), content.data() + got, content.size() - got);
        if (part < 0 && errno == EINTR)
            continue;
        if (part < 0)
            throw JobError("cannot read the job file " + file.string() + ": " + errorText(errno));
        if (part == 0)
            break;
        got += static_cast<std::size_t>(part);
    }
    content.resize(got);
    return content;
}

} // namespace

// A refusal is held back until the file has been removed, and is then thrown ahead of a failed
// removal, since it came first.
JobFile takeJobFile(const std::filesystem::path& file) {
    std::string content;
    std::optional<JobError> refused;
    try {
        content = readOwnJobFile(file);
    } catch (const JobError& error) {
        refused = error;
    }

    std::error_code removeError;
    std::filesystem::remove(file, removeError);

    if (refused)
        throw *refused;
    // A job whose file cannot be deleted is not carried out, even though it was read. A file that
    // is already gone sets no error.
    if (removeError)
        throw JobError("cannot delete the job file " + file.string() + ": " + removeError.message());
    return JobFile::parse(content);
}

} // namespace dalmo
