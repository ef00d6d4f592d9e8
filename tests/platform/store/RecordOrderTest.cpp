// A read in the file's own record order gives the records in the order they were added, whatever their
// keys, in either direction, and goes on correctly across the read-ahead batches and after a change.
#include "platform/store/DataFolder.h"
#include "platform/store/FileManager.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

using store::Status;

namespace {

struct Card {
    std::int32_t Number = 0;
    store::String<10> Name;
};

const store::RecordLayout<Card>& cardLayout() {
    static const auto layout = [] {
        store::RecordLayout<Card> l("Cards", "CRD", "CARDS", 1);
        l.field("CRD:Number", &Card::Number).field("CRD:Name", &Card::Name);
        l.addKey("CRD:KeyName", {"CRD:Name"}, false, true);
        return l;
    }();
    return layout;
}

class RecordOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store::setDataFolder(folder.path()));
        // Names run against the order of adding, so a key-order read would give them backwards.
        for (int i = 1; i <= kCards; ++i) {
            cards.record() = Card{i, std::string(1, static_cast<char>('z' - i % 26)) + std::to_string(1000 - i)};
            ASSERT_EQ(cards.insert(), Status::Ok);
        }
    }

    std::vector<int> read(Status (store::FileManagerBase::*step)()) {
        std::vector<int> numbers;
        while ((cards.*step)() == Status::Ok)
            numbers.push_back(cards.record().Number);
        return numbers;
    }

    static constexpr int kCards = 40; // more than one read-ahead batch
    testing_support::TempDataFolder folder;
    store::ScopedRecordingErrorSink errors;
    store::FileManager<Card> cards{cardLayout()};
};

TEST_F(RecordOrderTest, ReadsInTheOrderAddedFromEitherEnd) {
    std::vector<int> added(kCards);
    for (int i = 0; i < kCards; ++i)
        added[i] = i + 1;

    ASSERT_EQ(cards.setRecordOrder(), Status::Ok);
    EXPECT_EQ(read(&store::FileManagerBase::next), added);

    ASSERT_EQ(cards.setRecordOrder(), Status::Ok);
    std::reverse(added.begin(), added.end());
    EXPECT_EQ(read(&store::FileManagerBase::previous), added);
}

TEST_F(RecordOrderTest, TurnsBackFromTheRecordInHandAndSeesAChangeInPlace) {
    ASSERT_EQ(cards.setRecordOrder(), Status::Ok);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(cards.next(), Status::Ok);
    cards.record().Name = "aaa";
    ASSERT_EQ(cards.change(), Status::Ok); // a changed record keeps its place
    ASSERT_EQ(cards.previous(), Status::Ok);
    EXPECT_EQ(cards.record().Number, 2);
    ASSERT_EQ(cards.next(), Status::Ok);
    EXPECT_EQ(cards.record().Number, 3);
    EXPECT_EQ(std::string_view(cards.record().Name), "aaa");
    ASSERT_EQ(cards.next(), Status::Ok);
    EXPECT_EQ(cards.record().Number, 4);
}

} // namespace
