// A Qt view over a data folder holding to-do categories, for tests that open the categories list.
#pragma once

#include "data/Dictionary.h"
#include "data/ToDoCats.h"
#include "platform/framework/ErrorManager.h"
#include "platform/framework/ThreadFileObjects.h"
#include "platform/framework/WindowState.h"
#include "platform/store/DataFolder.h"

#include "tests/platform/qtview/QtViewFixture.h"
#include "tests/support/TempDataFolder.h"

#include <initializer_list>

namespace qtview_test {

class ToDoCategoriesFixture : public QtViewFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(store::setDataFolder(folder.path()));
        fw::setWindowStateFolder(folder.path());
        DictionaryInit();
    }
    void TearDown() override { DictionaryKill(); }

    void addCategories(std::initializer_list<const char*> descriptions) {
        auto& cats = Access<ToDoCats>();
        for (const char* description : descriptions) {
            ASSERT_EQ(cats.primeRecord(), store::Status::Ok);
            cats.record().DESCRIPTION = description;
            ASSERT_EQ(cats.insert(), store::Status::Ok);
        }
    }

    testing_support::TempDataFolder folder;
    fw::ScopedErrorManager errors;
    fw::ThreadFileObjects threadFiles;
};

} // namespace qtview_test
