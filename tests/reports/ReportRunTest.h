// What every report's tests share: the program's files and their recurrence types, day-first dates and
// 24-hour times, a fixed clock, the texts printed under one XML tag, and a run through the progress window
// to the preview and its outputs.
#pragma once

#include "data/Dictionary.h"
#include "data/RecTypes.h"
#include "data/ThreadFileObjects.h"
#include "platform/core/DateTimeFormats.h"
#include "platform/framework/Report.h"
#include "tests/platform/framework/ReportTools.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/ScopedClock.h"
#include "tests/support/ScopedDateTimeFormats.h"

#include <filesystem>
#include <string>

class ReportRunTest : public testing_support::ProgramTest {
protected:
    ReportRunTest() : ProgramTest(kThreadFileObjects) {}

    static std::vector<std::string> tagValues(const std::vector<fw::Page>& pages, const std::string& tag) {
        std::vector<std::string> values;
        for (const auto& page : pages)
            for (const auto& band : page.bands)
                for (const auto& tagged : band.tags)
                    if (tagged.tag == tag)
                        values.push_back(tagged.value);
        return values;
    }

    // The recurrence types 0 to 15: an alarm's recurrence must be one the RecTypes file knows.
    static void addRecordTypes() {
        for (std::uint16_t code = 0; code <= 15; ++code) {
            Access<RecTypes>().record() = RecTypes{code, "type"};
            ASSERT_EQ(Access<RecTypes>().insert(), store::Status::Ok);
        }
    }

    // Runs the report as its criteria window starts it, through its progress window to the preview.
    rt::DriverWindow runToPreview(const rt::Procedure& report, core::DayNumber from, core::DayNumber to) {
        reportThread = driver.start(report, std::to_string(from), std::to_string(to));
        return previewAfter("Progress...");
    }
    // Runs a report started on its own thread, through its progress window of that caption to the preview.
    rt::DriverWindow runToPreview(const rt::SimpleProcedure& report, const std::string& progressCaption) {
        reportThread = driver.start(report);
        return previewAfter(progressCaption);
    }

    // Output rows of the selector: 1 XML, 2 text, 3 PDF, 4 HTML.
    void saveAs(rt::DriverWindow& preview, int outputRow, const std::filesystem::path& file) {
        preview.press("?SAVEAS");
        auto selector = driver.window("Select an Output");
        selector.chooseRow("?OUTPUTS", outputRow);
        driver.answerNext(rt::FileAnswer{{file.string()}});
        selector.press("?OK");
    }

    rt::DriverWindow previewAfter(const std::string& progressCaption) {
        driver.window(progressCaption);
        for (int tick = 0; tick < 100 && !driver.isOpen("Report Preview"); ++tick)
            driver.advanceTime(10);
        return driver.window("Report Preview");
    }

    testing_support::TempDataFolder outputFolder;
    testing_support::ScopedClock clock{{core::makeDate(6, 14, 2023), core::makeTime(17, 5)}};
    const ScopedDateTimeFormats formats{dayMonthYearFormats()};
    rt::ThreadNumber reportThread = 0;
};
