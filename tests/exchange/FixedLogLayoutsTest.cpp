// The fixed CSV line stays as it always was where a field needs no quotes, quotes the fields a CSV reader
// would otherwise split, and never leaves a quote open when it cuts a long line; the text report keeps its
// columns whatever the texts' lengths.
#include "exchange/FixedLogLayouts.h"

#include "platform/core/DayNumber.h"
#include "platform/core/FixedWidthText.h"
#include "tests/support/ScopedDateTimeFormats.h"

#include <gtest/gtest.h>

namespace {

ZozodLog entry(std::string desc, std::string note) {
    ZozodLog log;
    log.LogDate = core::makeDate(3, 3, 2025);
    log.LogTime = core::makeTime(14, 5);
    log.ZozodNo = 42;
    log.Action = 7;
    log.FTPFgUpload = 1;
    log.LogDesc = desc;
    log.ActionDesc = "FTP";
    log.Note = note;
    log.RecurrenceDesc = "Daily";
    return log;
}

class FixedLogLayouts : public testing::Test {
protected:
    ScopedDateTimeFormats formats{{.shortDate = "%d/%m/%Y", .shortTime = "%H:%M"}};
};

TEST(CsvField, QuotesOnlyWhatAReaderWouldSplit) {
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"plain text", "plain text"},      {"a, b", "\"a, b\""},        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""}, {"cr\rhere", "\"cr\rhere\""}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(csvField(c.text), c.written) << c.text;
}

TEST_F(FixedLogLayouts, CsvLinesAreAsBeforeUnlessAFieldNeedsQuotes) {
    EXPECT_EQ(fixedCsvLine(entry("Backup done   ", "All well")),
              "03/03/2025,14:05,Backup done,42,7,FTP,All well,Daily");
    EXPECT_EQ(fixedCsvLine(entry("Sent, twice", "He said \"no\"")),
              "03/03/2025,14:05,\"Sent, twice\",42,7,FTP,\"He said \"\"no\"\"\",Daily");
}

TEST_F(FixedLogLayouts, ALongLineIsCutAt300CharactersWithItsQuoteClosed) {
    const std::string prefix = "03/03/2025,14:05,x,42,7,FTP,";
    for (const std::size_t quotesAt : {200, 269, 270, 271}) {
        std::string note(400, 'n');
        note[quotesAt] = '"'; // doubled when written: the cut may fall between the two
        note[0] = ',';
        const std::string line = fixedCsvLine(entry("x", note));
        EXPECT_EQ(core::characterCount(line), line.size());
        EXPECT_LE(line.size(), 300u) << quotesAt;
        EXPECT_GE(line.size(), 299u) << quotesAt;
        ASSERT_TRUE(line.starts_with(prefix + "\"")) << quotesAt;
        EXPECT_TRUE(line.ends_with("\"")) << quotesAt;
        // Inside the quotes every quote is one of a pair, so a reader finds one field that ends the line.
        const std::string inside = line.substr(prefix.size() + 1, line.size() - prefix.size() - 2);
        std::size_t run = 0;
        for (const char c : inside + "x") {
            if (c == '"') {
                ++run;
            } else {
                EXPECT_EQ(run % 2, 0u) << quotesAt;
                run = 0;
            }
        }
    }
    // An unquoted field is cut where the line ends, as it always was.
    const std::string line = fixedCsvLine(entry("x", std::string(400, 'n')));
    EXPECT_EQ(line, prefix + std::string(300 - prefix.size(), 'n'));
}

TEST_F(FixedLogLayouts, TextReportColumnsKeepTheirWidths) {
    const std::vector<std::string> head = fixedTextHead(core::makeDate(3, 3, 2025), core::makeTime(9, 0));
    ASSERT_EQ(head.size(), 4u);
    EXPECT_EQ(head[0], "Zozod Log Report As At 03/03/2025 09:00");
    EXPECT_EQ(head[1], "");
    EXPECT_TRUE(head[2].starts_with("   LogDate LogTime    LogDesc"));
    EXPECT_EQ(head[3], std::string(105, '-'));

    const std::string line = fixedTextLine(entry(std::string(40, 'd'), "Note \xE2\x82\xAC"));
    EXPECT_EQ(core::characterCount(line), 146u);
    EXPECT_EQ(line.substr(0, 22), "03/03/2025      14:05 ");
    EXPECT_EQ(line.substr(22, 31), std::string(30, 'd') + " "); // 40 characters cut to 30
    EXPECT_EQ(line.substr(53, 22), "      42            7 ");
    EXPECT_EQ(line.substr(75, 21), "FTP Download         ");
}

// One line per entry: a note's line breaks and tabs (and a description's) read as one blank each run, so no
// text starts a row of its own or jumps a column.
TEST_F(FixedLogLayouts, TextReportLineBreaksAndTabsBecomeBlanks) {
    const std::string line = fixedTextLine(entry("Fired\tlate", "Buy milk\r\nand bread\n\tand eggs"));
    EXPECT_EQ(line.find_first_of("\r\n\t"), std::string::npos) << line;
    EXPECT_EQ(core::characterCount(line), 146u);
    EXPECT_EQ(line.substr(22, 31), core::fitToWidth("Fired late", 30) + " ");
    EXPECT_EQ(line.substr(96), core::fitToWidth("Buy milk and bread and eggs", 50));
}

} // namespace
