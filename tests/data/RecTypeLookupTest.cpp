/*
 * Checks that looking up a recurrence code gives current answers although codes may be remembered
 * between calls. The cases are a code added after a failed look-up, a change of data folder, and a
 * record buffer that is in use during the look-up.
 */
#include "tests/data/DataFolderFixture.h"

#include "data/RecTypeLookup.h"
#include "data/RecTypes.h"

#include <thread>

namespace {

using RecTypeLookup = DataFolderTest;

TEST_F(RecTypeLookup, CodeAddedByAnotherThreadAfterAFailedLookUpIsFound) {
    ASSERT_FALSE(recTypeExists(16));
    // The new thread makes and drops file objects of its own.
    std::thread refill([] {
        DictionaryInit();
        Access<RecTypes>().record() = RecTypes{16, "type 16"};
        EXPECT_EQ(Access<RecTypes>().insert(), store::Status::Ok);
        DictionaryKill();
    });
    // The join guarantees that code 16 is saved before the second look-up.
    refill.join();
    EXPECT_TRUE(recTypeExists(16));
}

TEST_F(RecTypeLookup, CodesFoundInOneDataFolderAreNotTakenIntoAnother) {
    // Looks 15 up once so that it could be remembered; the second folder holds only code 0.
    ASSERT_TRUE(recTypeExists(15));
    DictionaryKill();
    testing_support::TempDataFolder other;
    ASSERT_TRUE(store::setDataFolder(other.path()));
    DictionaryInit();
    Access<RecTypes>().record() = RecTypes{0, "type 0"};
    ASSERT_EQ(Access<RecTypes>().insert(), store::Status::Ok);
    EXPECT_TRUE(recTypeExists(0));
    EXPECT_FALSE(recTypeExists(15));
    DictionaryKill(); // closes the other folder's files before it goes
    // TearDown kills the dictionary once more, so it is set up again here.
    DictionaryInit();
}

TEST_F(RecTypeLookup, RecordBufferIsLeftAsItWasWhetherTheCodeIsRememberedOrNot) {
    auto& recTypes = Access<RecTypes>();
    recTypes.record() = RecTypes{7, "being edited"};
    // The repeated 3 covers a first and a later look-up of the same code, and 99 covers a code
    // that does not exist.
    for (const long code : {3L, 3L, 99L}) {
        (void)recTypeExists(code);
        EXPECT_EQ(recTypes.record().RECTYPECODE, 7) << code;
        EXPECT_EQ(recTypes.record().RECDESC.str(), "being edited") << code;
    }
}

} // namespace
