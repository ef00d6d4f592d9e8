// Where a page stands in the whole list and the jumps a scroll bar asks for: to the top, the middle, past
// the end, in a list shorter than a page, after the list changed under the page, and a page made taller or
// shorter.
#include "platform/framework/PagedRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Rows numbered by their place in the file, in that order; a row that has gone is found again by the row
// after its place, as a file's key order finds it.
class NumberedRows final : public fw::RowSource {
public:
    explicit NumberedRows(int count) {
        for (int i = 1; i <= count; ++i)
            numbers.push_back(i);
    }

    void toStart() override { cursor_ = -1; }
    void toEnd() override { cursor_ = static_cast<long>(numbers.size()); }
    std::optional<fw::BrowseRow> seek(const fw::BrowseRow& anchor) override {
        const auto found = std::lower_bound(numbers.begin(), numbers.end(), anchor.position);
        if (found == numbers.end())
            return std::nullopt;
        cursor_ = found - numbers.begin();
        return row();
    }
    std::optional<fw::BrowseRow> next() override {
        if (cursor_ + 1 >= static_cast<long>(numbers.size()))
            return std::nullopt;
        ++cursor_;
        return row();
    }
    std::optional<fw::BrowseRow> previous() override {
        cursor_ = std::min(cursor_, static_cast<long>(numbers.size()));
        if (cursor_ <= 0)
            return std::nullopt;
        --cursor_;
        return row();
    }
    std::size_t count() override { return numbers.size() + overcounted; }
    std::size_t indexOf(const fw::BrowseRow& anchor) override {
        return static_cast<std::size_t>(std::lower_bound(numbers.begin(), numbers.end(), anchor.position) -
                                        numbers.begin());
    }
    void toIndex(std::size_t index) override { cursor_ = static_cast<long>(index) - 1; }

    std::vector<std::int64_t> numbers;
    std::size_t overcounted = 0; // a large file's count is an estimate

private:
    fw::BrowseRow row() const { return {numbers[static_cast<std::size_t>(cursor_)], {}, {}}; }
    long cursor_ = -1;
};

std::vector<std::int64_t> shown(const fw::PagedRows& page) {
    std::vector<std::int64_t> numbers;
    for (const fw::BrowseRow& row : page.rows())
        numbers.push_back(row.position);
    return numbers;
}

std::vector<std::int64_t> numbersFrom(std::int64_t first, int count) {
    std::vector<std::int64_t> numbers;
    for (int i = 0; i < count; ++i)
        numbers.push_back(first + i);
    return numbers;
}

TEST(PagedRows, AJumpShowsThePageFromThatRowAndTheLastPageWhole) {
    struct Case {
        int rows;
        int jumpTo;
        int first; // where the page stands after the jump
    };
    const Case cases[] = {
        {37, 0, 0},                            // the top
        {37, 15, 15},                          // the middle
        {37, 30, 30},                          // the last page, whole
        {37, 36, 30},                          // past it: the last page
        {37, 500, 30}, {37, -4, 0}, {5, 3, 0}, // shorter than a page: it all shows from the top
        {0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, jump to " << c.jumpTo);
        NumberedRows source(c.rows);
        fw::PagedRows page(7);
        page.fillFromStart(source);
        page.fillAt(source, c.jumpTo);
        EXPECT_EQ(page.first(), c.first);
        EXPECT_EQ(page.total(), c.rows);
        EXPECT_EQ(shown(page), numbersFrom(c.first + 1, std::min(c.rows, 7)));
    }
}

TEST(PagedRows, MovesByKeysFollowThePagesPlace) {
    NumberedRows source(37);
    fw::PagedRows page(7);
    page.fillFromStart(source);
    page.pageDown(source);
    EXPECT_EQ(page.first(), 7);
    page.select(7);
    page.lineDown(source);
    EXPECT_EQ(page.first(), 8);
    page.select(1);
    page.lineUp(source);
    page.pageUp(source);
    EXPECT_EQ(page.first(), 0);
    page.fillFromEnd(source);
    EXPECT_EQ(page.first(), 30);
    page.fillAround(source, {20, {}, {}}, 3);
    EXPECT_EQ(page.first(), 17);
    EXPECT_EQ(page.total(), 37);
}

TEST(PagedRows, TheHighlightStaysOnItsRowWhenTheJumpKeepsItOnThePageOtherwiseOnItsLine) {
    NumberedRows source(37);
    fw::PagedRows page(7);
    page.fillAt(source, 10);
    page.select(5); // row 15
    page.fillAt(source, 12);
    EXPECT_EQ(page.selected()->position, 15);
    page.fillAt(source, 20);
    EXPECT_EQ(page.selection(), 3);
    EXPECT_EQ(page.selected()->position, 23);
}

TEST(PagedRows, AListThatChangedUnderThePageIsCountedAgainAtTheNextJump) {
    NumberedRows source(37);
    fw::PagedRows page(7);
    page.fillAt(source, 20);
    // Ten rows before the page go and the rows after it double.
    source.numbers.erase(source.numbers.begin(), source.numbers.begin() + 10);
    for (int i = 38; i <= 64; ++i)
        source.numbers.push_back(i);
    page.pageDown(source);
    EXPECT_EQ(shown(page), numbersFrom(28, 7));
    page.fillAround(source, page.rows().front(), 1);
    EXPECT_EQ(page.first(), 17);
    EXPECT_EQ(page.total(), 54);

    // Every row after the page goes: the jump shows the last page there is.
    source.numbers.resize(20);
    page.fillAt(source, 30);
    EXPECT_EQ(page.first(), 13);
    EXPECT_EQ(page.total(), 20);
    EXPECT_EQ(shown(page), numbersFrom(24, 7));
}

TEST(PagedRows, AJumpPastTheEndOfAListCountedTooLongShowsTheLastPageAndTheTrueLength) {
    for (const int jumpTo : {30, 33, 35}) {
        SCOPED_TRACE(jumpTo);
        NumberedRows source(37);
        source.overcounted = 3;
        fw::PagedRows page(7);
        page.fillAt(source, jumpTo);
        EXPECT_EQ(shown(page), numbersFrom(31, 7));
        EXPECT_EQ(page.first(), 30);
        EXPECT_EQ(page.total(), 37);
    }
}

TEST(PagedRows, APageMadeTallerOrShorterKeepsItsTopRowAndItsHighlight) {
    NumberedRows source(37);
    fw::PagedRows page(7);
    page.fillAt(source, 10);
    page.select(4); // row 14
    page.setPageSize(source, 12);
    EXPECT_EQ(shown(page), numbersFrom(11, 12));
    EXPECT_EQ(page.selected()->position, 14);
    page.setPageSize(source, 3);
    EXPECT_EQ(shown(page), numbersFrom(11, 3));
    EXPECT_EQ(page.selection(), 3); // row 14 left the page: the line, within it

    // Near the end a taller page is topped up from before, so it stays full.
    page.fillFromEnd(source);
    page.setPageSize(source, 10);
    EXPECT_EQ(shown(page), numbersFrom(28, 10));
    EXPECT_EQ(page.first(), 27);
    EXPECT_EQ(page.selected()->position, 37);
}

} // namespace
