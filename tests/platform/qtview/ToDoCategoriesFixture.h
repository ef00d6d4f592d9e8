// A Qt view over a data folder holding to-do categories, for tests that open the categories list.
#pragma once

#include "data/ThreadFileObjects.h"
#include "data/ToDoCats.h"
#include "platform/framework/ProgramEnvironment.h"

#include "tests/platform/qtview/QtViewFixture.h"
#include "tests/support/TempDataFolder.h"

#include <initializer_list>

namespace qtview_test {

class ToDoCategoriesFixture : public QtViewFixture {
protected:
    void addCategories(std::initializer_list<const char*> descriptions) {
        auto& cats = Access<ToDoCats>();
        for (const char* description : descriptions) {
            ASSERT_EQ(cats.primeRecord(), store::Status::Ok);
            cats.record().DESCRIPTION = description;
            ASSERT_EQ(cats.insert(), store::Status::Ok);
        }
    }

    testing_support::TempDataFolder folder;
    fw::ProgramEnvironment environment{{.data = folder.path(), .windowState = folder.path()}, kThreadFileObjects};
};

} // namespace qtview_test
