// A page-loaded list over a log of a million entries, newest first, with the log list's nine columns:
// the time to the first page, and the time per page when paging down to the end.
#include "data/ZozodLog.h"
#include "platform/framework/BrowseList.h"
#include "platform/framework/PagedRows.h"
#include "tests/support/MillionEntryLog.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Both benchmarks read the log through a key-ordered source that turns each entry into nine text
// cells, and a PagedRows that holds one page of them. The order has to be set on the source before
// the first fill. One benchmark times reaching the first page from a closed log, the other walks
// page by page until the list stops moving.
constexpr int kPageRows = 20;

std::vector<rt::Cell> logCells(const ZozodLog& entry) {
    // Static, so the pictures are built on the first call and not again for each row.
    static const core::Picture date("@D17"), time("@t3"), desc("@s50"), number("@n14"), type("@s20"),
        note("@s200"), recurrence("@s20"), wide("@s100");
    return {{fw::cellText(date, std::int64_t{entry.LogDate})},
            {fw::cellText(time, std::int64_t{entry.LogTime})},
            {fw::cellText(desc, entry.LogDesc.str())},
            {fw::cellText(number, std::int64_t{entry.ZozodNo})},
            {fw::cellText(type, entry.ActionDesc.str())},
            {fw::cellText(note, entry.Note.str())},
            {fw::cellText(recurrence, entry.RecurrenceDesc.str())},
            {fw::cellText(wide, entry.Parameters.str())},
            {fw::cellText(wide, entry.WorkDirectory.str())}};
}

void OpenFirstPage(benchmark::State& state) {
    (void)testing_support::millionEntryLogFolder();
    for (auto _ : state) {
        // Without this, later iterations would find the log still open from the one before.
        Access<ZozodLog>().close();
        fw::KeyOrderSource<ZozodLog> source(Access<ZozodLog>(), logCells);
        source.setOrder(ZozodLog::KEYLogDateLogTime);
        fw::PagedRows page(kPageRows);
        page.fillFromStart(source);
        benchmark::DoNotOptimize(page.rows().data());
    }
}
BENCHMARK(OpenFirstPage)->Unit(benchmark::kMillisecond);

void PageDownToTheEnd(benchmark::State& state) {
    (void)testing_support::millionEntryLogFolder();
    std::int64_t pages = 0;
    for (auto _ : state) {
        fw::KeyOrderSource<ZozodLog> source(Access<ZozodLog>(), logCells);
        source.setOrder(ZozodLog::KEYLogDateLogTime);
        fw::PagedRows page(kPageRows);
        page.fillFromStart(source);
        // Ends when pageDown leaves the last row where it was. That final call is counted in
        // pages, while the page from fillFromStart is not. back() needs a page with at least one
        // row.
        for (std::int64_t position = 0; position != page.rows().back().position; ++pages) {
            position = page.rows().back().position;
            page.pageDown(source);
        }
    }
    state.counters["pages"] = benchmark::Counter(static_cast<double>(pages));
    // Rate and invert together give time divided by pages: 50,000 pages in 100 seconds show as
    // 0.002 seconds.
    state.counters["per_page"] = benchmark::Counter(
        static_cast<double>(pages), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PageDownToTheEnd)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
