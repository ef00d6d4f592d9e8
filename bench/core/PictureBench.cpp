// How fast lists, reports and exports can show and read values through pictures.
#include "platform/core/Picture.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The machine's locale plays no part: the desktop formats are fixed here.
void installFormats() {
    core::DateTimeFormats formats;
    formats.takeLocaleFormats("%d/%m/%y", "%H:%M:%S", "%I:%M:%S %p");
    core::installDateTimeFormats(std::make_shared<const core::DateTimeFormats>(formats));
}

// The picture is parsed once outside the loop, so formatting alone is timed. The value moves on by
// step after each pass, so the same number is not formatted over and over: 70000 with step 1 gives
// 70000, 70001, 70002.
void formatBy(benchmark::State& state, const char* text, double first, double step) {
    installFormats();
    const core::Picture picture(text);
    double value = first;
    for (auto _ : state) {
        benchmark::DoNotOptimize(picture.format(value));
        value += step;
    }
}

void deformatBy(benchmark::State& state, const char* text, double value) {
    installFormats();
    const core::Picture picture(text);
    // The text to read comes from the same picture, so it has the form that picture itself writes,
    // and making it stays outside the timing.
    const std::string shown = picture.format(value);
    for (auto _ : state)
        benchmark::DoNotOptimize(picture.deformat(shown));
}

void parsePicture(benchmark::State& state) {
    // A new object is made on each pass, so the time covers building and destroying it; no desktop
    // formats are installed for this.
    for (auto _ : state)
        benchmark::DoNotOptimize(core::Picture("@N-$12`2B"));
}

BENCHMARK_CAPTURE(formatBy, whole_number_n14, "@n14", 1, 7919);
BENCHMARK_CAPTURE(formatBy, decimal_n10_1, "@n10.1", 0.05, 17.3);
BENCHMARK_CAPTURE(formatBy, percent_N4, "@N4~%~B", 0, 1);
BENCHMARK_CAPTURE(formatBy, text_s60, "@s60", 0, 1);
BENCHMARK_CAPTURE(formatBy, date_D6, "@D6", 70000, 1);
BENCHMARK_CAPTURE(formatBy, short_date_D17, "@D17", 70000, 1);
BENCHMARK_CAPTURE(formatBy, time_t3, "@t3", 1, 6000);
BENCHMARK_CAPTURE(formatBy, short_time_T7, "@T7", 1, 6000);
BENCHMARK_CAPTURE(deformatBy, number_n_7, "@n-7", -12345);
BENCHMARK_CAPTURE(deformatBy, short_date_D17, "@D17", 81512);
BENCHMARK_CAPTURE(deformatBy, time_t3, "@t3", 6300001);
BENCHMARK(parsePicture);

} // namespace
