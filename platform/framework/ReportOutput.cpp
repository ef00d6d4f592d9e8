/*
 * Writes finished pages to a file as HTML, PDF, text or XML, behind one interface that callers get
 * from the factory functions at the end. PDF, text and XML build the whole document in memory and
 * hand it to replaceWhenRead(), which puts it in place unless the pages report a read error. HTML
 * makes a folder of page files first and then an entry page linking to the first of them. Errors
 * come back as codes, and the first one ends the write.
 */
#include "platform/framework/ReportOutput.h"

#include "platform/core/ReplacingFile.h"

#include "platform/framework/PdfWriter.h"
#include "platform/framework/ReportFiles.h"
#include "platform/framework/TextReportWriter.h"
#include "platform/framework/XmlReportWriter.h"

namespace fw {

namespace {

// A relative link to a file: characters with a meaning in a URL are percent-encoded.
std::string urlPath(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        // Unsigned, so that a byte of 0x80 or more gives table indexes from 0 to 15 rather than
        // negative ones. A blank, 0x20, becomes %20, so "My Log_Files/Page_1.html" turns into
        // "My%20Log_Files/Page_1.html", its slash kept as the separator.
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '/' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

// The document made of the pages replaces the file, unless a page could not be read for it.
std::error_code replaceWhenRead(const std::filesystem::path& file, const PageSource& pages,
                                const std::string& document) {
    // The document was built before this call, so a page that failed to read while it was made
    // shows up here, and the old file stays.
    if (const auto unread = pages.error())
        return unread;
    return core::replaceFile(file, document);
}

class HtmlOutput final : public ReportOutput {
public:
    explicit HtmlOutput(HtmlSettings settings) : settings_(std::move(settings)) {}
    std::string name() const override { return "HTML"; }
    rt::FileFilter filter() const override { return {"HTML Files", "*.html;*.htm"}; }
    std::error_code write(const PageSource& pages, const std::filesystem::path& file) const override {
        // The entry page is checked first, so a refused one never leaves a new folder of pages behind.
        if (const auto refused = core::checkReplaceable(file))
            return refused;
        const std::vector<std::string> documents = htmlPages(pages, settings_);
        // Checked after htmlPages() has gone through the pages and before the folder is touched.
        if (const auto unread = pages.error())
            return unread;
        std::vector<FolderFile> files;
        // Page names count from 1: documents[0] is stored as page 1, which the entry page links
        // to.
        for (std::size_t i = 0; i < documents.size(); ++i)
            files.push_back({htmlPageName(settings_, static_cast<int>(i) + 1), documents[i]});
        const std::filesystem::path folder = htmlFilesFolder(file);
        // If the folder cannot be replaced, the entry page is left as it was.
        if (const auto error = replaceFolder(folder, files))
            return error;
        // The link is relative, with just the folder's own name, so the file and its folder can be
        // moved together.
        const std::string first = folder.filename().string() + "/" + htmlPageName(settings_, 1);
        return core::replaceFile(file, htmlEntryPage(settings_, urlPath(first)));
    }

private:
    HtmlSettings settings_;
};

class PdfOutput final : public ReportOutput {
public:
    explicit PdfOutput(DocumentInfo info) : info_(std::move(info)) {}
    std::string name() const override { return "PDF"; }
    rt::FileFilter filter() const override { return {"PDF Files", "*.pdf"}; }
    std::error_code write(const PageSource& pages, const std::filesystem::path& file) const override {
        return replaceWhenRead(file, pages, pdfDocument(pages, info_));
    }

private:
    DocumentInfo info_;
};

class TextOutput final : public ReportOutput {
public:
    std::string name() const override { return "Text"; }
    rt::FileFilter filter() const override { return {"Text Files", "*.txt"}; }
    std::error_code write(const PageSource& pages, const std::filesystem::path& file) const override {
        return replaceWhenRead(file, pages, textDocument(pages));
    }
};

class XmlOutput final : public ReportOutput {
public:
    explicit XmlOutput(std::string root) : root_(std::move(root)) {}
    std::string name() const override { return "XML"; }
    rt::FileFilter filter() const override { return {"XML Files", "*.xml"}; }
    std::error_code write(const PageSource& pages, const std::filesystem::path& file) const override {
        return replaceWhenRead(file, pages, xmlDocument(pages, root_));
    }

private:
    std::string root_;
};

} // namespace

std::filesystem::path htmlFilesFolder(const std::filesystem::path& file) {
    std::filesystem::path folder = file;
    // stem() drops just the last extension: "Log.v2.html" gives "Log.v2_Files".
    folder.replace_filename(file.stem().string() + "_Files");
    return folder;
}

std::unique_ptr<ReportOutput> htmlOutput(HtmlSettings settings) {
    return std::make_unique<HtmlOutput>(std::move(settings));
}

std::unique_ptr<ReportOutput> pdfOutput(DocumentInfo info) {
    return std::make_unique<PdfOutput>(std::move(info));
}

std::unique_ptr<ReportOutput> textOutput() {
    return std::make_unique<TextOutput>();
}

std::unique_ptr<ReportOutput> xmlOutput(std::string rootElement) {
    return std::make_unique<XmlOutput>(std::move(rootElement));
}

} // namespace fw
