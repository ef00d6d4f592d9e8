// The system's Hunspell dictionary (hunspell-en-us, installed with the program's packages) and what
// happens when the user's dictionary is not installed.
#include "platform/os/Spelling.h"

#include "tests/support/SavedVariables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(HunspellSpelling, KnowsWordsAndSuggestsForOthers) {
    const auto spelling = os::makeHunspellSpelling("en_US");
    // Stops the test here, because without a dictionary each word below would pass as known and
    // the later failures would mislead.
    ASSERT_TRUE(spelling->available()) << "hunspell-en-us is not installed";
    EXPECT_TRUE(spelling->knows("milk"));
    EXPECT_TRUE(spelling->knows("Alarm"));
    EXPECT_FALSE(spelling->knows("mlik"));
    const auto suggestions = spelling->suggestions("mlik");
    // The word may stand anywhere in the list; the order of the suggestions is not tested.
    EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), "milk"), suggestions.end());
}

TEST(HunspellSpelling, AMissingDictionaryIsNamedAndChecksNothing) {
    const auto folder = std::filesystem::path(::testing::TempDir()) / "no-dictionaries";
    std::filesystem::create_directories(folder);
    // Hunspell needs a .dic word list beside the .aff file, and only the latter is written.
    std::ofstream(folder / "xx_XX.aff") << "SET UTF-8\n"; // half a dictionary is no dictionary
    const auto spelling = os::makeHunspellSpelling("xx_XX", {folder});
    EXPECT_EQ(spelling->dictionary(), "xx_XX");
    EXPECT_FALSE(spelling->available());
    // The same misspelling that en_US rejects counts as known here, so a missing dictionary does
    // not mark a whole text as wrong.
    EXPECT_TRUE(spelling->knows("mlik"));
    EXPECT_TRUE(spelling->suggestions("mlik").empty());
}

// Sets the locale variables for one case and puts them back after it.
class LocaleVariables {
public:
    void set(const char* all, const char* messages, const char* lang) {
        testing_support::SavedVariables::set("LC_ALL", all);
        testing_support::SavedVariables::set("LC_MESSAGES", messages);
        testing_support::SavedVariables::set("LANG", lang);
    }

private:
    // Constructed with the object, before set() can be called, so the values it keeps are those of
    // the session.
    testing_support::SavedVariables saved_{"LC_ALL", "LC_MESSAGES", "LANG"};
};

// LC_ALL goes before LC_MESSAGES, and that before LANG; an empty LC_ALL is passed over. The name
// is cut at "." or "@", so "fr_FR@euro" gives "fr_FR". C, POSIX or no locale at all gives "en_US",
// and POSIX in LC_ALL does so even with LANG set to "de_DE".
TEST(UserDictionaryName, FollowsTheLocaleOfTheSession) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        std::string name;
    } const cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "de_DE"},
        {nullptr, "fr_FR@euro", "de_DE.UTF-8", "fr_FR"},
        {"en_GB.UTF-8", "fr_FR", "de_DE", "en_GB"},
        {"", nullptr, "pt_BR", "pt_BR"},
        {nullptr, nullptr, "C.UTF-8", "en_US"},
        {"POSIX", nullptr, "de_DE", "en_US"},
        {nullptr, nullptr, nullptr, "en_US"},
    };
    LocaleVariables variables;
    for (const auto& c : cases) {
        // Sets all three variables for each row, so none is left over from the row before.
        variables.set(c.all, c.messages, c.lang);
        EXPECT_EQ(os::userDictionaryName(), c.name) << (c.all ? c.all : "-") << " " << (c.lang ? c.lang : "-");
    }
}

} // namespace
