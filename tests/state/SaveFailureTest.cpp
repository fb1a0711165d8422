// What a write that cannot be stored (a full disk, a damaged store) and a planted link do to the progress:
// nothing of a failed change is kept, the player is told once, and saving never writes through a link.

#include <functional>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/services/DirectoryCloudBackend.h"
#include "platform/storage/DataFile.h"
#include "platform/storage/PlayerPrefs.h"
#include "race/RaceTutorial.h"
#include "shell/ProgressReactions.h"
#include "state/StateFixture.h"
#include "state/TextKeeper.h"

namespace {

class SaveFailureTest : public StateTest {
protected:
    // Runs `sql` on the store through a connection of its own, as another program would.
    void OnTheStore(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dataDir() / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
    // From now on, a write of `key` (or, for "files", of any progress file) fails as on a full disk.
    void Unwritable(const std::string& key) {
        if (key == "files") {
            OnTheStore(
                "CREATE TRIGGER full BEFORE INSERT ON files BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
                "CREATE TRIGGER full2 BEFORE UPDATE ON files BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
            return;
        }
        for (const char* when : {"INSERT", "UPDATE"})
            OnTheStore(std::string("CREATE TRIGGER full_") + when + " BEFORE " + when +
                       " ON prefs WHEN NEW.key = '" + key + "' BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    }
    void Writable() {
        OnTheStore(
            "DROP TRIGGER IF EXISTS full; DROP TRIGGER IF EXISTS full2; DROP TRIGGER IF EXISTS full_INSERT;"
            "DROP TRIGGER IF EXISTS full_UPDATE;");
    }
    // The progress as memory holds it and as a start would read it back.
    std::string InMemory() {
        std::string ids;
        for (const std::string& id : VarKeeper::GetInVehicleIds())
            ids += id + ",";
        return "level " + std::to_string(VarKeeper::GetPlayerLvl()) + " exp " +
               std::to_string(VarKeeper::GetPlayerExp()) + " money " +
               std::to_string(VarKeeper::GetPlayerMoney()) + " races " +
               std::to_string(VarKeeper::GetCompletedRaces()) + " board " +
               std::to_string(VarKeeper::GetMissionsCount()) + " office " +
               std::to_string(VarKeeper::GetOfficeLevel()) + " car " + VarKeeper::GetActiveVehicle() +
               " cars " + ids;
    }
    std::string AfterRestart() {
        Restart();
        return InMemory();
    }
};

// Paying a run, buying a room level, buying a car, each with one of its writes failing.
struct FailingChange {
    const char* name;
    const char* unwritable;
    std::function<void()> change;
};

TEST_F(SaveFailureTest, AChangeThatCannotBeStoredLeavesTheStoredStateAndTellsThePlayerOnce) {
    const FailingChange cases[] = {
        {"paying a run", "completed_races",
         [] {
             VarKeeper::SetCurrentMission(0);
             VarKeeper::GainPlayerExp(600, false);
             VarKeeper::Change payment;
             VarKeeper::IncreaseCompletedRaces();
             VarKeeper::GainPlayerExp(0, true);
             VarKeeper::GainPlayerMoney(400);
             VarKeeper::DestroyCurrentMission();
         }},
        {"buying a room level", "office_level",
         [] {
             VarKeeper::Change purchase;
             VarKeeper::GainPlayerMoney(-1000);
             VarKeeper::SetOfficeLevel(2);
         }},
        {"buying a car", "files", [] { VarKeeper::BuyVehicle("hatch"); }},
        {"a board change", "files", [] { VarKeeper::GenerateMission(true); }},
    };
    for (const FailingChange& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dataDir());
        std::filesystem::create_directories(dataDir());
        Restart();
        VarKeeper::SetPlayerMoney(3000);
        const std::string before = InMemory();
        int told = 0;
        PlayerPrefs::OnWriteFailed.Subscribe(this, [&told](const std::string&) { ++told; });

        Unwritable(c.unwritable);
        c.change();
        EXPECT_EQ(InMemory(), before) << "the game goes on from what is stored";
        c.change();
        EXPECT_EQ(told, 1) << "a run of failures is told once";
        EXPECT_TRUE(Debug::RecentlyLogged(TextKeeper::GetLocalizationValue(ProgressReactions::kNotSavedKey)));
        PlayerPrefs::OnWriteFailed.Unsubscribe(this);
        EXPECT_EQ(AfterRestart(), before);
        for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
            EXPECT_FALSE(DataFile::IsTemporaryName(entry.path().filename().string())) << entry.path();

        // Once the disk has room again the same change is stored whole.
        Writable();
        c.change();
        const std::string after = InMemory();
        EXPECT_NE(after, before);
        EXPECT_EQ(AfterRestart(), after);
    }
}

TEST_F(SaveFailureTest, AnUnwritableTutorialKeyDoesNotHoldTheFirstRaceBack) {
    CreateStores();
    Unwritable(RaceTutorial::kDoneKey);
    auto& tutorial = GameObject::Create("RaceTutorial").AddComponent<RaceTutorial>();
    EXPECT_FALSE(RaceTutorial::IsDone());
    tutorial.CloseWindow2();
    EXPECT_FALSE(PlayerPrefs::HasKey(RaceTutorial::kDoneKey));
    EXPECT_TRUE(RaceTutorial::IsDone()) << "the countdown waits for this";
}

TEST_F(SaveFailureTest, SavingNeverWritesThroughAPlantedLink) {
    CreateStores();
    const std::filesystem::path victim = dataDir() / "victim.txt";
    DataFile::WriteAtomically(victim, {'k', 'e', 'e', 'p'});
    const std::filesystem::path cloud = dataDir() / "cloud";
    std::filesystem::create_directories(cloud);
    // Links at every name a temporary file had or could be guessed to have.
    for (const std::filesystem::path& planted :
         {dataDir() / "missions.dat.tmp", dataDir() / "vehicles.dat.tmp", cloud / "player.json.tmp",
          dataDir() / "missions.dat.tmp-0000000000000000"})
        std::filesystem::create_symlink(victim, planted);

    VarKeeper::BuyVehicle("hatch");
    VarKeeper::GenerateMission(true);
    DirectoryCloudBackend backend(cloud, "player");
    std::string error;
    ASSERT_TRUE(backend.Open(error)) << error;
    EXPECT_TRUE(backend.Write("totalMoney", CloudValue::Long(5)));

    EXPECT_EQ(DataFile::ReadAll(victim, 100), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'}));
    EXPECT_TRUE(DataFile::Exists(dataDir() / "vehicles.dat"));
    EXPECT_TRUE(DataFile::Exists(cloud / "player.json"));
    // A planted link counts for nothing at the next start either: it is removed, never followed.
    Restart();
    EXPECT_EQ(VarKeeper::GetActiveVehicle(), "hatch");
    EXPECT_EQ(DataFile::ReadAll(victim, 100), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'}));
}

} // namespace
