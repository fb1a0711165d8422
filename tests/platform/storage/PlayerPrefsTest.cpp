/*
 * Exercises the PlayerPrefs key-value store through its static calls, against a SQLite file in a
 * temporary directory. The tests call Reset and then Open on the same path to stand for a restart,
 * so the values read afterwards must come from what was stored. Later tests first put something
 * awkward in the directory, such as a foreign database or the remains of an interrupted change,
 * and check what Open makes of it. The last test opens no store itself and relies on the
 * application's data path instead.
 */
#include "platform/storage/PlayerPrefs.h"

#include <fstream>
#include <functional>
#include <stdexcept>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/storage/DataFile.h"
#include "platform/storage/DurableWrites.h"
#include "support/EngineFixture.h"
#include "support/TempDirectory.h"

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is static state shared by the whole process, so whatever an earlier test left
        // open is dropped first.
        PlayerPrefs::Reset();
        PlayerPrefs::Open(Path());
    }
    // Runs before the fixture's members are destroyed, so the store is let go while its directory
    // is still there.
    void TearDown() override { PlayerPrefs::Reset(); }
    std::filesystem::path Path() const { return dir.path() / "prefs.sqlite3"; }

    TempDirectory dir;
};

TEST_F(PlayerPrefsTest, ValuesOfEachTypeSurviveReopening) {
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so a
    // plain negated literal would have a wider type.
    PlayerPrefs::SetInt("player_money", -2147483647 - 1);
    // 700.25 has an exact binary form, so the comparison after reopening can be exact, without a
    // tolerance.
    PlayerPrefs::SetFloat("player_exp", 700.25f);
    PlayerPrefs::SetString("tofu_completed_time", "1700000000");
    PlayerPrefs::SetString("empty", "");
    // Quotes, a semicolon and a comment mark would break a statement that had the value pasted
    // into it; the text must come back unchanged.
    PlayerPrefs::SetString("quote", "it's \"quoted\"; DROP TABLE prefs; --");

    PlayerPrefs::Reset();
    PlayerPrefs::Open(Path());
    EXPECT_EQ(PlayerPrefs::GetInt("player_money", 5), -2147483647 - 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("player_exp", 0), 700.25f);
    EXPECT_EQ(PlayerPrefs::GetString("tofu_completed_time", ""), "1700000000");
    // A stored empty string is a value, not a missing key: HasKey is true and the default is not
    // used.
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetString("quote"), "it's \"quoted\"; DROP TABLE prefs; --");
}

TEST_F(PlayerPrefsTest, MissingKeysAndOtherTypesYieldTheDefault) {
    EXPECT_FALSE(PlayerPrefs::HasKey("player_lvl"));
    EXPECT_EQ(PlayerPrefs::GetInt("player_lvl", 1), 1);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetInt("i", 7);
    PlayerPrefs::SetString("s", "12");
    // Values are not converted between types: 2.5 is not cut to 2 and the text "12" is not parsed,
    // so both reads give -1.
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("i", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("i", "x"), "x");
    // A later write of another type replaces the value.
    PlayerPrefs::SetString("i", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("i", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("i"), "now text");
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    // Deleting a key that does not exist must pass quietly and leave the others alone.
    PlayerPrefs::DeleteKey("never-there");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, EveryWriteIsOnDiskBeforeTheCallReturns) {
    PlayerPrefs::SetInt("completed_races", 3);
    // A second connection sees the value without the first one being closed.
    PlayerPrefs::Open(dir.path() / "other.sqlite3");
    // The detour through another file makes this Open a real change of path, not a repeat of the
    // one in use.
    PlayerPrefs::Open(Path());
    EXPECT_EQ(PlayerPrefs::GetInt("completed_races"), 3);
}

TEST_F(PlayerPrefsTest, UnusableFileIsKeptAsideAndAFreshStoreBegins) {
    PlayerPrefs::Reset();
    {
        std::ofstream junk(Path(), std::ios::binary | std::ios::trunc);
        // These bytes lack the header every SQLite database begins with, so the file cannot be
        // read as one.
        junk << std::string(4096, 'x');
    }
    PlayerPrefs::Open(Path());
    EXPECT_FALSE(PlayerPrefs::HasKey("player_lvl"));
    PlayerPrefs::SetInt("player_lvl", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("player_lvl"), 2);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.sqlite3.bad"));
}

TEST_F(PlayerPrefsTest, AChangeIsStoredWholeOrNotAtAllAndNests) {
    const auto file = dir.path() / "missions.dat";
    PlayerPrefs::BeginChange();
    PlayerPrefs::SetInt("player_money", 100);
    PlayerPrefs::BeginChange();
    EXPECT_TRUE(PlayerPrefs::StageFile(file, {1, 2}));
    EXPECT_TRUE(PlayerPrefs::CommitChange()); // the inner one only joins
    // The staged file must not show up under its real name until the outermost change commits, or
    // it could appear without the values that belong to it.
    EXPECT_FALSE(DataFile::Exists(file));
    PlayerPrefs::SetInt("office_level", 2);
    EXPECT_TRUE(PlayerPrefs::CommitChange());
    EXPECT_EQ(DataFile::ReadAll(file, 10), (std::vector<std::uint8_t>{1, 2}));

    PlayerPrefs::BeginChange();
    PlayerPrefs::SetInt("player_money", 5);
    EXPECT_TRUE(PlayerPrefs::StageFile(file, {9}));
    // Abandoning drops the value and the staged file together: money stays 100, not 5, and the
    // file stays {1, 2}, not {9}.
    PlayerPrefs::AbandonChange();
    PlayerPrefs::Reset();
    PlayerPrefs::Open(Path());
    EXPECT_EQ(PlayerPrefs::GetInt("player_money"), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("office_level"), 2);
    EXPECT_EQ(DataFile::ReadAll(file, 10), (std::vector<std::uint8_t>{1, 2}));
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_FALSE(DataFile::IsTemporaryName(entry.path().filename().string())) << entry.path();
}

TEST_F(PlayerPrefsTest, OpeningFinishesACommittedFileAndDropsEverythingElse) {
    const auto file = dir.path() / "vehicles.dat";
    // Stopped right after the commit, before the rename: the store names the new generation.
    DurableWrites::Reset();
    // Throwing at the "commit" step cuts CommitChange short there, which stands for the process
    // dying at that point.
    DurableWrites::Watch([](int, const std::string& what) {
        if (what == "commit") throw std::runtime_error("stopped");
    });
    PlayerPrefs::BeginChange();
    PlayerPrefs::SetInt("player_money", 7);
    PlayerPrefs::StageFile(file, {4, 5, 6});
    EXPECT_THROW(PlayerPrefs::CommitChange(), std::runtime_error);
    DurableWrites::Reset();
    PlayerPrefs::Reset();
    std::filesystem::path committed;
    // The staged bytes are still under their temporary name. The path is remembered because the
    // end of the test writes other bytes there.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (DataFile::IsTemporaryName(entry.path().filename().string())) committed = entry.path();
    ASSERT_FALSE(committed.empty());
    // Beside it: a temporary file of a change that never committed, and a link planted at such a name.
    const auto victim = dir.path() / "victim";
    DataFile::WriteAtomically(victim, {42});
    DataFile::WriteAtomically(dir.path() / "missions.dat.tmp-00000000000000ab", {1});
    // If the cleanup followed the link instead of removing the link itself, the victim's single
    // byte 42 would be lost.
    std::filesystem::create_symlink(victim, dir.path() / "missions.dat.tmp-00000000000000cd");

    PlayerPrefs::Open(Path());
    EXPECT_EQ(PlayerPrefs::GetInt("player_money"), 7);
    EXPECT_EQ(DataFile::ReadAll(file, 10), (std::vector<std::uint8_t>{4, 5, 6}));
    EXPECT_EQ(DataFile::ReadAll(victim, 10), std::vector<std::uint8_t>{42});
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_FALSE(DataFile::IsTemporaryName(entry.path().filename().string())) << entry.path();

    // Under the committed name, bytes that are not the committed ones are never put in place.
    PlayerPrefs::Reset();
    // Same length as the committed bytes, with only the last one changed from 6 to 0, so comparing
    // sizes would not tell them apart.
    DataFile::WriteAtomically(committed, {4, 5, 0});
    PlayerPrefs::Open(Path());
    EXPECT_EQ(DataFile::ReadAll(file, 10), (std::vector<std::uint8_t>{4, 5, 6}));
}

TEST_F(PlayerPrefsTest, AStoreThatIsEmptyOrNotTheGamesIsSetAsideLikeTheOtherFiles) {
    // Writes a database with `sql` run in it at the store's place.
    auto database = [this](const char* sql) {
        sqlite3* db = nullptr;
        // A failed ASSERT inside a lambda returns from the lambda only; the test itself carries
        // on.
        ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    };
    struct Case {
        const char* what;
        std::function<void()> make;
        // Part of the message Open must log, so each case is known to be refused for its own
        // reason.
        const char* logged;
    } cases[] = {
        {"an empty file", [this] { std::ofstream(Path(), std::ios::binary | std::ios::trunc); }, "is empty"},
        {"a directory",
         [this] {
             std::filesystem::create_directory(Path());
             std::ofstream(Path() / "inside") << "kept";
         },
         "is not a file"},
        {"another program's database",
         [&] {
             database("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT); INSERT INTO notes VALUES (1, "
                      "'x');");
         },
         "is a database of something else"},
        {"a table of values of another layout",
         [&] { database("CREATE TABLE prefs (name TEXT, number REAL);"); },
         "is not the game's store (its table of values has other columns)"},
    };
    std::string aside = "prefs.sqlite3.bad";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::Reset();
        // Clears away the good store left by SetUp or the previous round, so that make starts with
        // the path free.
        std::filesystem::remove(Path());
        c.make();
        Debug::Reset();
        ASSERT_NO_THROW(PlayerPrefs::Open(Path()));
        EXPECT_TRUE(Debug::RecentlyLogged(c.logged));
        EXPECT_TRUE(Debug::RecentlyLogged("kept it as " + (dir.path() / aside).string()));
        EXPECT_TRUE(std::filesystem::exists(dir.path() / aside));
        // A fresh store, which the next start opens again as it is.
        EXPECT_FALSE(PlayerPrefs::HasKey("player_lvl"));
        PlayerPrefs::SetInt("player_lvl", 2);
        PlayerPrefs::Reset();
        // Forgets the first opening's message; otherwise the check below that nothing was set
        // aside again would find it.
        Debug::Reset();
        PlayerPrefs::Open(Path());
        EXPECT_EQ(PlayerPrefs::GetInt("player_lvl"), 2);
        EXPECT_FALSE(Debug::RecentlyLogged("kept it as"));
        // Earlier files set aside are not overwritten, so the names count up: case 0 gets ".bad",
        // case 1 ".bad.1", case 2 ".bad.2" and case 3 ".bad.3".
        aside = "prefs.sqlite3.bad." + std::to_string(&c - cases + 1);
    }
    // The directory was case 1, and it was moved with its contents.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.sqlite3.bad.1" / "inside"));
}

TEST_F(PlayerPrefsTest, ANewStoreIsMadeWholeBeforeItTakesItsPlace) {
    // What a start killed while making its store leaves: a half-made store under a name of its own.
    PlayerPrefs::Reset();
    std::filesystem::remove(Path());
    std::ofstream(dir.path() / "prefs.sqlite3.new-AbC123") << "half";
    std::ofstream(dir.path() / "prefs.sqlite3.new-AbC123-wal") << "half";
    PlayerPrefs::Open(Path());
    // An empty file would itself be set aside at the next start, as the test above shows.
    EXPECT_GT(std::filesystem::file_size(Path()), 0u) << "never an empty file where the store belongs";
    PlayerPrefs::SetInt("player_lvl", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("player_lvl"), 2);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos) << entry.path();
}

class PlayerPrefsDataPathTest : public EngineTest {};

TEST_F(PlayerPrefsDataPathTest, FirstUseOpensTheStoreOfTheDataDirectoryAndFollowsItsChanges) {
    PlayerPrefs::Reset();
    // No Open comes before this write, so the write itself has to open the store.
    PlayerPrefs::SetInt("player_lvl", 3);
    EXPECT_EQ(PlayerPrefs::OpenPath(), dataDir() / "prefs.sqlite3");
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "prefs.sqlite3"));
    TempDirectory other;
    Application::SetDataPath(other.path());
    // The next access after a path change goes to the new directory's store, where the key was
    // never written; going back finds the 3 again.
    EXPECT_FALSE(PlayerPrefs::HasKey("player_lvl"));
    Application::SetDataPath(dataDir());
    EXPECT_EQ(PlayerPrefs::GetInt("player_lvl"), 3);
    PlayerPrefs::Reset();
}

} // namespace
