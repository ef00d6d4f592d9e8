/*
 * Prints one sample report and checks the PDF, XML, HTML and text outputs made from its pages.
 * Most tests take their pages from samplePages, write them into a temporary folder through a
 * ReportOutput, and then read the result back, either directly or with external programs. The
 * qpdf, pdftotext, pdfinfo and xmllint commands must therefore be available. The last tests check
 * what a failed write leaves behind and how write-protected files are treated. A write returns an
 * error code, so a false result means success.
 */
#include "platform/core/FixedWidthText.h"
#include "platform/core/ReplacingFile.h"
#include "platform/framework/HtmlReportWriter.h"
#include "platform/framework/PdfWriter.h"
#include "platform/framework/Report.h"
#include "platform/framework/ReportOutput.h"
#include "platform/framework/TextReportWriter.h"
#include "platform/framework/XmlReportWriter.h"
#include "tests/platform/framework/ReportTools.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <zlib.h>

namespace {

using namespace fw;

// Holds characters that the formats must escape: markup signs, parentheses and a backslash, then
// two umlaut-range letters and the euro sign in UTF-8. The literal is split before the "e" because
// a hex escape takes in every hex digit that follows it, and "\x9Fe" would be read as one escape.
const std::string kAwkwardNote = "a < b & (c) \\ d Gr\xC3\xBC\xC3\x9F"
                                 "e \xE2\x82\xAC";

// The tags decide the element names in the XML. "ALOG:Note" has a prefix that needs a namespace,
// "String20:2" cannot be a name as it stands, and the line and the radio button have no tag.
ReportDefinition sampleReport() {
    ReportDefinition definition;
    definition.header.area = {200, 200, 7500, 0};
    definition.header.controls = {
        reportText("?TITLE", "Sample Report").at(0, 0).font({"Arial", 12, true}).tag("Title"),
        reportPageNumber("?PAGE", "@N3").at(7000, 0).tag("Page"), reportLine("?LINE").at(0, 300, 7400, 0)};
    definition.detailArea = {200, 1000, 7500, 3000};
    definition.details = {{.name = "Entry",
                           .controls = {reportField("?NUMBER", "@n4").at(0, 0).tag("ALOG:ZozodNo"),
                                        reportField("?NOTE", "@s60").at(800, 0, 4000, 0).tag("ALOG:Note"),
                                        reportCheck("?DONE", "Done").at(5000, 0).tag("String20:2"),
                                        reportRadio("?HIGH", "High").at(6000, 0)}}};
    return definition;
}

std::vector<Page> samplePages(int entries) {
    // Static, so the definition is built once and outlives each Report made from it here.
    static const ReportDefinition definition = sampleReport();
    Report report(definition, {});
    // The entries differ on purpose: the first carries the awkward note, odd ones are checked, and
    // only the second has its radio button set.
    for (int i = 1; i <= entries; ++i)
        report.print(0, BandValues()
                            .set("?NUMBER", i)
                            .set("?NOTE", i == 1 ? kAwkwardNote : "Entry " + std::to_string(i))
                            .set("?DONE", i % 2)
                            .set("?HIGH", i == 2 ? 1 : 0));
    return report.finish();
}

class ReportOutputs : public testing::Test {
protected:
    std::string path(const std::string& name) const { return folder.file(name).string(); }
    testing_support::TempDataFolder folder;
};

TEST_F(ReportOutputs, PdfPassesTheCheckerAndGivesItsTextsInOrder) {
    // Forty entries are enough to fill more than two pages, so the header is printed again and the
    // order of texts across a page break can be checked.
    const auto pages = samplePages(40);
    ASSERT_GT(pages.size(), 2u);
    ASSERT_FALSE(pdfOutput({.title = "Dalmo Zozod Report",
                            .subject = "Sample",
                            .creator = "dalmoalarm",
                            .producer = "Sample"})
                     ->write(PageList(pages), path("report.pdf")));

    const auto check = runTool("qpdf --check " + quoted(path("report.pdf")));
    EXPECT_EQ(check.exitCode, 0) << check.output;
    EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos) << check.output;

    // The final "-" sends the text to standard output, where runTool picks it up.
    const auto text = runTool("pdftotext -layout " + quoted(path("report.pdf")) + " -");
    ASSERT_EQ(text.exitCode, 0) << text.output;
    // The awkward note comes out as written, in the code page the fonts use.
    EXPECT_NE(text.output.find(kAwkwardNote), std::string::npos) << text.output;
    // Each search starts where the last text was found, so the texts must come in this order. The
    // second "Sample Report" lies after Entry 3 and is therefore the header of the next page.
    std::size_t at = 0;
    for (const std::string expected : {"Sample Report", "1", "Entry 2", "Entry 3", "Sample Report", "2"}) {
        at = text.output.find(expected, at);
        ASSERT_NE(at, std::string::npos) << expected;
    }
    // pdftotext ends every page with a form feed, so their number is the number of pages.
    EXPECT_EQ(std::count(text.output.begin(), text.output.end(), '\f'), static_cast<long>(pages.size()));

    // pdfinfo pads its labels to a fixed column, and the expected texts include that padding.
    const auto info = runTool("pdfinfo " + quoted(path("report.pdf")));
    EXPECT_NE(info.output.find("Creator:         dalmoalarm"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("Producer:        Sample"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("Title:           Dalmo Zozod Report"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("Pages:           " + std::to_string(pages.size())), std::string::npos);
}

TEST_F(ReportOutputs, PdfPageContentIsCompressedAndTextIsEscaped) {
    // A single entry gives one page that holds the awkward note, so the first stream found below
    // is the one to inflate.
    const std::string pdf = pdfDocument(PageList(samplePages(1)), {});
    EXPECT_NE(pdf.find("/Filter /FlateDecode"), std::string::npos);
    EXPECT_EQ(pdf.find(" Tj"), std::string::npos); // nothing of a page is in the clear
    EXPECT_NE(pdf.find("/Encoding /WinAnsiEncoding"), std::string::npos);
    // The first page's content, inflated: parentheses and backslash escaped, the rest in octal.
    const std::size_t lengthAt = pdf.find("/Length ") + 8;
    // stoul stops at the first character that is no digit, so the rest of the file after the
    // number does no harm. The 8 above is the length of "/Length ", and the 7 below that of
    // "stream" with its line break.
    const std::size_t length = std::stoul(pdf.substr(lengthAt));
    const std::size_t streamAt = pdf.find("stream\n", lengthAt) + 7;
    std::string content(64 * 1024, '\0');
    // Goes in as the room in the buffer and comes back as the inflated size, which the resize
    // below needs. Content larger than 64 KB would make uncompress fail, and the buffer would have
    // to grow.
    uLongf contentLength = content.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(content.data()), &contentLength,
                         reinterpret_cast<const Bytef*>(pdf.data() + streamAt), length),
              Z_OK);
    content.resize(contentLength);
    // The octal codes are the characters' places in the Windows code page: 374 is 0xFC for the u
    // with umlaut, 337 is 0xDF for the sharp s, and 200 is 0x80 for the euro sign.
    EXPECT_NE(content.find("(a < b & \\(c\\) \\\\ d Gr\\374\\337e \\200) Tj"), std::string::npos) << content;
}

TEST_F(ReportOutputs, PdfOfNoPagesIsStillAValidDocument) {
    // An empty page list goes through the same document builder; only the saving is done here by
    // hand.
    ASSERT_FALSE(core::replaceFile(folder.file("empty.pdf"), pdfDocument(PageList({}), {})));
    EXPECT_EQ(runTool("qpdf --check " + quoted(path("empty.pdf"))).exitCode, 0);
}

TEST_F(ReportOutputs, XmlIsWellFormedWithOneElementPerTaggedControl) {
    ASSERT_FALSE(xmlOutput("DalmoZozodReport")->write(PageList(samplePages(2)), path("report.xml")));
    const auto lint = runTool("xmllint --noout " + quoted(path("report.xml")));
    EXPECT_EQ(lint.exitCode, 0) << lint.output;

    // The path compares name(), which is the prefixed name as written, because a plain ALOG:Note
    // step would need the prefix registered with xmllint. The parser undoes the escapes, so the
    // original note must come out, with a line break added by the tool.
    const auto note = runTool("xmllint --xpath \"string(//Page[1]/Detail[1]/*[name()='ALOG:Note'])\" " +
                              quoted(path("report.xml")));
    EXPECT_EQ(note.output, kAwkwardNote + "\n");
    const auto details = runTool("xmllint --xpath \"count(//Detail)\" " + quoted(path("report.xml")));
    EXPECT_EQ(details.output, "2\n");
    const std::string xml = folder.read("report.xml");
    // The prefix used by the tags must be declared, and the root element does it once for the
    // whole document.
    EXPECT_NE(xml.find("<DalmoZozodReport xmlns:ALOG=\"urn:belltide:report:ALOG\">"), std::string::npos);
    // The first entry has its check set, since 1 % 2 is 1, and the colon gives way to an
    // underscore because "2" cannot start a name.
    EXPECT_NE(xml.find("<String20_2>1</String20_2>"), std::string::npos);
    EXPECT_NE(xml.find("<Title>Sample Report</Title>"), std::string::npos);
}

TEST(XmlElementName, KeepsTagsAndMendsOnlyWhatANameCannotHold) {
    // A single colon stays when it parts a prefix from a name. It is replaced when there are two,
    // when either side is empty or starts with a digit, and when the prefix is the reserved "xml".
    // A name that starts with a digit gets an underscore in front, and an empty tag becomes a lone
    // underscore.
    const std::vector<std::pair<std::string, std::string>> cases{{"ALOG:LogDate", "ALOG:LogDate"},
                                                                 {"String7", "String7"},
                                                                 {"String20:2", "String20_2"},
                                                                 {"2nd", "_2nd"},
                                                                 {"Two words", "Two_words"},
                                                                 {"a:b:c", "a_b_c"},
                                                                 {"xml:x", "xml_x"},
                                                                 {":x", "_x"},
                                                                 {"", "_"}};
    for (const auto& [tag, name] : cases)
        EXPECT_EQ(xmlElementName(tag), name) << tag;
}

TEST_F(ReportOutputs, HtmlPagesLinkToOneAnotherAndEscapeTheirTexts) {
    const auto pages = samplePages(40);
    const int count = static_cast<int>(pages.size());
    ASSERT_GT(count, 2);
    ASSERT_FALSE(
        htmlOutput({.title = "Dalmo Zozod Report"})->write(PageList(pages), path("Log Report.html")));

    // The pages go into a folder named after the report file. The blank in "Log Report" stays in
    // the folder's name but has to be written as %20 in the link.
    const auto files = htmlFilesFolder(folder.file("Log Report.html"));
    EXPECT_EQ(files.filename(), "Log Report_Files");
    EXPECT_NE(folder.read("Log Report.html").find("Log%20Report_Files/Page_1.html"), std::string::npos);
    // The first group is the target and the second the word shown, so the map below is keyed by
    // the word. When a word is linked more than once on a page, the last target is the one kept.
    const std::regex link("href=\"([^\"]+)\">([A-Za-z]+)<");
    for (int n = 1; n <= count; ++n) {
        const auto file = files / ("Page_" + std::to_string(n) + ".html");
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        std::ifstream in(file);
        // The extra parentheses round the first argument are needed; without them the line would
        // declare a function instead of a string.
        const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::map<std::string, std::string> targets;
        for (auto it = std::sregex_iterator(html.begin(), html.end(), link); it != std::sregex_iterator();
             ++it)
            targets[(*it)[2]] = (*it)[1];
        // A word that should not be linked must be missing from the map altogether. For a word
        // that should be, the index operator gives an empty text if the link is absent, so the
        // comparison fails without stopping the loop.
        const auto expect = [&](const std::string& text, bool linked, int target) {
            if (linked) {
                EXPECT_EQ(targets[text], "Page_" + std::to_string(target) + ".html") << n << text;
            } else {
                EXPECT_FALSE(targets.contains(text)) << n << text;
            }
        };
        // The first page has nowhere to go back to and the last nowhere to go on to. On page 1
        // only Next and Last are links, on the last page only First and Prior.
        expect("First", n != 1, 1);
        expect("Prior", n > 1, n - 1);
        expect("Next", n < count, n + 1);
        expect("Last", n != count, count);
        EXPECT_NE(html.find("Select Page"), std::string::npos);
        EXPECT_NE(html.find("Load Page"), std::string::npos);
        for (int option = 1; option <= count; ++option)
            EXPECT_NE(html.find("<option value=\"Page_" + std::to_string(option) + ".html\""),
                      std::string::npos);
        // Ids are unique, and each bar's button reads a page list of its own.
        const std::regex id("id=\"([^\"]+)\""), reads("getElementById\\('([^']+)'\\)");
        // Counts how often each id occurs on the page, for the two checks that follow.
        std::map<std::string, int> ids;
        for (auto it = std::sregex_iterator(html.begin(), html.end(), id); it != std::sregex_iterator(); ++it)
            ++ids[(*it)[1]];
        std::set<std::string> lists;
        for (auto it = std::sregex_iterator(html.begin(), html.end(), reads); it != std::sregex_iterator();
             ++it) {
            // An id that the script reads but the page lacks counts as 0 and fails here, just as a
            // repeated one does.
            EXPECT_EQ(ids[(*it)[1]], 1) << n << (*it)[1];
            lists.insert((*it)[1]);
        }
        // Two different lists are read, one for each bar; a shared id would leave one button
        // reading the other bar's choice.
        EXPECT_EQ(lists.size(), 2u) << n;
        for (const auto& [name, uses] : ids)
            EXPECT_EQ(uses, 1) << n << name;
        // Only the first page holds the awkward note. Characters beyond ASCII appear as decimal
        // references, so the euro sign, U+20AC, is 8364.
        if (n == 1) {
            EXPECT_NE(html.find("a &lt; b &amp; (c) \\ d Gr&#252;&#223;e &#8364;"), std::string::npos);
        }
        EXPECT_EQ(runTool("xmllint --html --noout " + quoted(file.string())).exitCode, 0);
    }
}

TEST_F(ReportOutputs, TextDrawsChecksRadiosFramesAndShades) {
    ReportDefinition definition;
    definition.detailArea = {0, 0, 8000, 8000};
    definition.details = {
        {.controls = {reportCheck("?ON", "On"), reportCheck("?OFF", "Off").at(1000, 0),
                      reportRadio("?YES", "Yes").at(2000, 0), reportRadio("?NO", "No").at(3000, 0),
                      reportBox("?BOX").at(0, 500, 500, 500).shaded(4),
                      reportGroupBox("?GROUP", "Grp").at(1000, 500, 1000, 500)}}};
    Report report(definition, {});
    // The values are given as texts here, while samplePages sets numbers; a check or radio button
    // takes either.
    report.print(0, BandValues().set("?ON", "1").set("?OFF", "0").set("?YES", "1").set("?NO", "0"));
    const std::string text = textDocument(PageList(report.finish()));
    // 1000 units make 16 columns and 6 lines. The box, 500 units wide and starting at 500, thus
    // has its edges in columns 0 and 8 and on the fourth and seventh lines. The shade fills only
    // the inside, and the group's caption is set into its top edge.
    EXPECT_EQ(text, "[X] On          [_] Off         (*) Yes         (_) No\r\n"
                    "\r\n"
                    "\r\n"
                    "/-------\\       /-Grp-----------\\\r\n"
                    "|\u2588\u2588\u2588\u2588\u2588\u2588\u2588|       |               |\r\n"
                    "|\u2588\u2588\u2588\u2588\u2588\u2588\u2588|       |               |\r\n"
                    "\\-------/       \\---------------/\r\n");
}

TEST_F(ReportOutputs, TextKeepsEachRowOnOneLineAndNoFieldOverAnother) {
    // The note's column starts inside the description's box, as on the log report.
    ReportDefinition definition;
    definition.detailArea = {0, 0, 8000, 8000};
    // The description's box reaches to 3000 but the note starts at 2000, so a long description has
    // to be cut at the note's column.
    definition.details = {{.controls = {reportField("?DESC", "@s60").at(0, 0, 3000, 0),
                                        reportField("?NOTE", "@s80").at(2000, 0, 4000, 0)}}};
    struct Row {
        std::string description, note, noteShown;
    };
    const std::vector<Row> rows{
        {"A description long enough to run under the note", "first line\r\nsecond line",
         "first line second line"},
        {"Short", "one\ntwo\n\nthree", "one two three"},
        {"Tabbed", "a\tb\rc", "a b c"},
        {"No note at all", "", ""},
        {"A description that ends just bef", "touching", "touching"}, // 32 characters: kept whole
    };
    Report report(definition, {});
    for (const Row& row : rows)
        report.print(0, BandValues().set("?DESC", row.description).set("?NOTE", row.note));
    const std::string text = textDocument(PageList(report.finish()));

    std::vector<std::string> lines;
    // Splits only at a full CR LF pair and requires one at the end of each line. A stray CR or LF
    // from a note stays inside its line, where the check below finds it.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << text;
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    // As many lines as rows: line breaks inside a note must not start new ones.
    ASSERT_EQ(lines.size(), rows.size()) << text;
    const std::size_t noteColumn = 32; // 2 inches at 16 columns to the inch
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string& line = lines[i];
        EXPECT_EQ(line.find_first_of("\r\n\t"), std::string::npos) << line;
        // A line may be shorter than the note's column when there is no note, hence the min.
        const std::string left = line.substr(0, std::min(line.size(), noteColumn));
        const std::string shownDescription(core::trimRight(left));
        EXPECT_FALSE(shownDescription.empty()) << line;
        // A description that fits before the note's column must not lose anything, even when it
        // fills all 32 places.
        if (rows[i].description.size() <= noteColumn) {
            EXPECT_EQ(shownDescription, rows[i].description) << line;
        }
        // rfind with position 0 only tests the start, so what is shown must be a beginning of the
        // full description.
        EXPECT_EQ(rows[i].description.rfind(shownDescription, 0), 0u) << line;
        // For a description that was cut, the last column before the note has to be blank, or the
        // two texts would read as one word.
        if (shownDescription.size() < rows[i].description.size()) {
            EXPECT_EQ(left.back(), ' ') << "a cut field keeps a blank before the next: " << line;
        }
        if (rows[i].noteShown.empty()) {
            // Without a note, the line must not run on into the note's column.
            EXPECT_LE(line.size(), noteColumn) << line;
        } else {
            EXPECT_EQ(line.substr(noteColumn), rows[i].noteShown) << line;
        }
    }
}

TEST_F(ReportOutputs, FailedWriteLeavesNothingAndKeepsWhatWasThere) {
    const PageList pages(samplePages(3));
    // The folder "missing" does not exist, and the write has to report that instead of creating
    // it.
    EXPECT_TRUE(pdfOutput({})->write(pages, path("missing/report.pdf")));
    // A folder stands where the file should go: it cannot be replaced, and stays as it was.
    std::filesystem::create_directory(folder.file("taken.txt"));
    // With a file inside, the folder cannot simply be swapped for the report, and the file's
    // content shows afterwards that nothing was touched.
    folder.write("taken.txt/inside", "before");
    EXPECT_TRUE(textOutput()->write(pages, path("taken.txt")));
    EXPECT_EQ(folder.read("taken.txt/inside"), "before");
    // Only "taken.txt" is left in the folder, so neither failed write left a half-written or
    // temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);

    folder.write("kept.txt", "before");
    // The same output and pages succeed over an ordinary file, so the failures above come from the
    // targets and not from the report.
    ASSERT_FALSE(textOutput()->write(pages, path("kept.txt")));
    EXPECT_NE(folder.read("kept.txt"), "before");
}

TEST_F(ReportOutputs, EveryOutputRefusesAWriteProtectedFileAndKeepsItsMode) {
    const PageList pages(samplePages(2));
    const std::pair<std::unique_ptr<ReportOutput>, std::string> outputs[] = {
        {pdfOutput({}), "report.pdf"},
        {textOutput(), "report.txt"},
        {xmlOutput("DalmoZozodReport"), "report.xml"},
        {htmlOutput({.title = "Dalmo Zozod Report"}), "report.html"}};
    for (const auto& [output, name] : outputs) {
        folder.write(name, "before");
        // Leaves the owner the right to read but not to write. The folder itself stays writable,
        // so an output that replaced the file by renaming another over it would get past the
        // protection unless it looked at the mode first.
        std::filesystem::permissions(folder.file(name), std::filesystem::perms::owner_read);
        const std::error_code error = output->write(pages, path(name));
        // The comparison with errc goes by the general condition, which leaves the error free to
        // carry its own message, checked next.
        EXPECT_EQ(error, std::errc::permission_denied) << output->name();
        EXPECT_EQ(error.message(), "The file is write-protected") << output->name();
        EXPECT_EQ(folder.read(name), "before") << output->name();

        // Gives back the right to write, so the second write succeeds. The mode must then still be
        // read and write for the owner alone, not the default mode of a newly made file.
        std::filesystem::permissions(folder.file(name), std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::owner_write);
        ASSERT_FALSE(output->write(pages, path(name))) << output->name();
        EXPECT_EQ(std::filesystem::status(folder.file(name)).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << output->name();
    }
    // Besides the four reports, only the HTML pages' folder, made by the one write that was let through.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 5);
}

} // namespace
