// A folder of an earlier version's data beside the test's own data folder, written under the earlier
// layouts as that version would have written it, and the current files the imports fill.
#pragma once

#include "data/Alarms.h"
#include "data/Dictionary.h"
#include "data/RecTypes.h"
#include "data/ThreadFileObjects.h"
#include "exchange/earlier/ImportSteps.h"
#include "exchange/earlier/OldVersionFiles.h"
#include "platform/store/KeyedFile.h"
#include "settings/Globals.h"
#include "tests/support/ProgramTest.h"

#include <fstream>
#include <iterator>
#include <vector>

class OldVersionTest : public testing_support::ProgramTest {
protected:
    OldVersionTest() : ProgramTest(kThreadFileObjects) {
        std::filesystem::create_directories(oldFolder());
        lockGlobals()->DataFolder = folder.path();
        // The alarms' value check looks their recurrence types up here, as the program writes them at start.
        auto& recTypes = Access<RecTypes>();
        for (std::uint16_t code = 0; code <= 15; ++code) {
            recTypes.record() = RecTypes{code, "type " + std::to_string(code)};
            EXPECT_EQ(recTypes.insert(), store::Status::Ok);
        }
    }

    std::filesystem::path oldFolder() const { return folder.path() / "old"; }
    OldVersionFiles oldFiles() const { return OldVersionFilesIn(oldFolder().string()); }

    template <class Rec> void writeOld(const std::filesystem::path& path, const std::vector<Rec>& records) {
        const auto& layout = Rec::layout();
        store::KeyedFile file(layout, layout.label());
        ASSERT_EQ(file.open(path, store::OpenMode::Shared), store::Status::Ok);
        for (const Rec& record : records) {
            store::Row row;
            layout.toValues(record, row.values);
            int clash = -1;
            ASSERT_EQ(file.table().insert(row, clash), store::Status::Ok);
        }
    }

    // Runs an opened import to its end, as its progress window would; the count it reports.
    static std::uint32_t runToEnd(ImportSteps& import) {
        while (import.step(7)) {
        }
        import.finish();
        return import.imported();
    }

    template <class Rec> std::vector<Rec> allOf(const char* key) {
        std::vector<Rec> records;
        auto& files = Access<Rec>();
        if (files.setOrder(key) != store::Status::Ok)
            return records;
        while (files.next() == store::Status::Ok)
            records.push_back(files.record());
        return records;
    }

    static std::string contentOf(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};
