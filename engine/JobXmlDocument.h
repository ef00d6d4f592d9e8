// The XML of a job file, one element per line, written by libxml2's writer so every text is escaped (&, <,
// >, double quotes, carriage returns) and the document is UTF-8 as it declares. Characters XML cannot hold
// (controls, broken UTF-8) become U+FFFD instead of making the file unreadable.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class JobXmlDocument {
public:
    enum class Declaration { Written, Left };

    // Starts the document with its declaration (unless left out) and the root element's opening line.
    explicit JobXmlDocument(std::string_view root, Declaration declaration = Declaration::Written);
    ~JobXmlDocument();
    JobXmlDocument(const JobXmlDocument&) = delete;
    JobXmlDocument& operator=(const JobXmlDocument&) = delete;

    // <name>text</name>
    void element(std::string_view name, std::string_view text);
    // <name>, then each text on a line of its own, then </name>.
    void lines(std::string_view name, const std::vector<std::string>& texts);
    // <name>, then <item>text</item> for each text, then </name>.
    void items(std::string_view name, const std::vector<std::string>& texts);
    void emptyLine();

    // Closes the root; the whole document. Nothing may be added afterwards.
    std::string finish();

private:
    struct Writer;
    std::unique_ptr<Writer> writer_;
    bool declared_;
};
