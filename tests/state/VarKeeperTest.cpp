/*
 * Checks the player's progress in VarKeeper: defaults, reading stored values, experience, money,
 * tofu stock, room levels, clocks and settings. Most tests follow one path: write preferences if
 * needed, build the stores, call the static methods, then compare both the getters and what
 * reached PlayerPrefs. Time is moved by overriding the UTC clock, which makes it visible whether
 * an action restarted a production or mission clock. Values that depend on a level come from the
 * fixture's upgrade table.
 */
#include "state/VarKeeper.h"

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/QualitySettings.h"
#include "platform/storage/PlayerPrefs.h"
#include "state/ProgressFile.h"
#include "state/StateFixture.h"

namespace {

using VarKeeperTest = StateTest;

TEST_F(VarKeeperTest, FirstStartHasTheDefaultsAndWritesBothClocks) {
    CreateStores();
    EXPECT_EQ(VarKeeper::GetPlayerLvl(), 1);
    EXPECT_EQ(VarKeeper::GetPlayerExp(), 0.0f);
    EXPECT_EQ(VarKeeper::GetPlayerMoney(), 1800);
    // Four tofu fill the level-1 storage of 4, so a new game starts with production stopped.
    EXPECT_EQ(VarKeeper::GetTotalTofu(), 4);
    EXPECT_EQ(VarKeeper::GetCompletedRaces(), 0);
    for (int level : {VarKeeper::GetOfficeLevel(), VarKeeper::GetTofuLevel(), VarKeeper::GetGarageLevel(),
                      VarKeeper::GetStorageLevel()}) {
        EXPECT_EQ(level, 1);
    }
    // The experience needed for the next level is 500 times the level squared: 500, 2000, 4500 and
    // 8000 for levels 1 to 4.
    EXPECT_EQ(VarKeeper::GetPlayerLvlUpFactor(), 500);
    EXPECT_EQ(VarKeeper::GetStorageCapacity(), 4);
    EXPECT_EQ(VarKeeper::GetTofuProdVolume(), 1);
    EXPECT_EQ(VarKeeper::GetTofuProdTime(), 60);
    EXPECT_EQ(VarKeeper::GetTofuCompletedTime(), kStartUtc);
    EXPECT_EQ(VarKeeper::GetMissionGenTime(), kStartUtc);
    // Clocks are stored as decimal text of the UTC seconds, not as preference integers.
    EXPECT_EQ(PlayerPrefs::GetString("tofu_completed_time"), "1700000000");
    EXPECT_EQ(PlayerPrefs::GetString("mission_gen_time"), "1700000000");
    EXPECT_TRUE(VarKeeper::GetSoundStatus());
    EXPECT_TRUE(VarKeeper::GetMusicStatus());
    EXPECT_TRUE(VarKeeper::GetBloomStatus());
    EXPECT_FALSE(VarKeeper::GetShadowsStatus());
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);
    // Sound, shadows and bloom are applied (and so written); the music flag is only read.
    EXPECT_EQ(PlayerPrefs::GetInt("SoundOn", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ShadowsOn", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("BloomOn", -1), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("MusicOn"));
    // The progress values themselves are written only when they change.
    EXPECT_FALSE(PlayerPrefs::HasKey("player_money"));
    EXPECT_EQ(PlayerPrefs::GetInt("1.3.2_update"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("current_app_version"), Application::version());
    EXPECT_EQ(Time::targetFrameRate(), 60);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.0f / 60.0f);
}

TEST_F(VarKeeperTest, StoredProgressIsReadBack) {
    PlayerPrefs::SetInt("player_lvl", 3);
    PlayerPrefs::SetFloat("player_exp", 1234.5f);
    PlayerPrefs::SetInt("player_money", 77);
    PlayerPrefs::SetInt("total_tofu", 9);
    PlayerPrefs::SetInt("completed_races", 12);
    PlayerPrefs::SetInt("tofu_level", 2);
    PlayerPrefs::SetInt("storage_level", 3);
    PlayerPrefs::SetInt("office_level", 2);
    PlayerPrefs::SetInt("garage_level", 4);
    PlayerPrefs::SetInt("SoundOn", 0);
    PlayerPrefs::SetInt("MusicOn", 0);
    // A stored 5 counts as on, just as 1 does.
    PlayerPrefs::SetInt("ShadowsOn", 5);
    // This is 1000 seconds before the start time. A clock in the past is kept as it is, while one
    // in the future would be replaced.
    PlayerPrefs::SetString("tofu_completed_time", "1699999000");
    CreateStores();
    EXPECT_EQ(VarKeeper::GetPlayerLvl(), 3);
    EXPECT_EQ(VarKeeper::GetPlayerLvlUpFactor(), 4500);
    EXPECT_EQ(VarKeeper::GetPlayerExp(), 1234.5f);
    EXPECT_EQ(VarKeeper::GetPlayerMoney(), 77);
    EXPECT_EQ(VarKeeper::GetTotalTofu(), 9);
    EXPECT_EQ(VarKeeper::GetCompletedRaces(), 12);
    // The tofu level-2 row gives 5 per 50 seconds, and the storage level-3 row gives a capacity of
    // 20.
    EXPECT_EQ(VarKeeper::GetTofuProdVolume(), 5);
    EXPECT_EQ(VarKeeper::GetTofuProdTime(), 50);
    EXPECT_EQ(VarKeeper::GetStorageCapacity(), 20);
    EXPECT_EQ(VarKeeper::GetGarageLevel(), 4);
    EXPECT_FALSE(VarKeeper::GetSoundStatus());
    EXPECT_FALSE(VarKeeper::GetMusicStatus());
    EXPECT_TRUE(VarKeeper::GetShadowsStatus());
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::HardOnly);
    EXPECT_EQ(VarKeeper::GetTofuCompletedTime(), 1699999000);
}

TEST_F(VarKeeperTest, ExperienceCompletesAtMostOneLevelPerCall) {
    // `lastResult` is what the final call in `gains` returns: whether that call completed a level.
    struct Case {
        std::vector<int> gains;
        int level;
        float exp;
        int factor;
        bool lastResult;
    };
    // A gain of 3000 at level 1 pays 500 and leaves 2500 at level 2, which is more than the 2000
    // needed, yet the call stops there. A following gain of 0 completes level 3 with 500 left, and
    // one more gives false because 500 is below 4500. A level needs its full amount, so 499 is not
    // enough and 500 is.
    const Case cases[] = {
        {{499}, 1, 499, 500, false},    {{500}, 2, 0, 2000, true},       {{1200}, 2, 700, 2000, true},
        {{3000}, 2, 2500, 2000, true},  {{3000, 0}, 3, 500, 4500, true}, {{3000, 0, 0}, 3, 500, 4500, false},
        {{250, 250}, 2, 0, 2000, true},
    };
    CreateStores();
    for (const Case& c : cases) {
        // The same stores serve all the cases, so each one starts again from level 1 without
        // experience.
        VarKeeper::SetPlayerLevel(1);
        VarKeeper::SetPlayerExp(0);
        bool result = false;
        for (int gain : c.gains) {
            result = VarKeeper::GainPlayerExp(gain, true);
        }
        EXPECT_EQ(VarKeeper::GetPlayerLvl(), c.level) << c.gains.front();
        EXPECT_EQ(VarKeeper::GetPlayerExp(), c.exp) << c.gains.front();
        EXPECT_EQ(VarKeeper::GetPlayerLvlUpFactor(), c.factor) << c.gains.front();
        EXPECT_EQ(result, c.lastResult) << c.gains.front();
        EXPECT_EQ(PlayerPrefs::GetInt("player_lvl"), c.level);
        EXPECT_EQ(PlayerPrefs::GetFloat("player_exp"), c.exp);
    }
}

TEST_F(VarKeeperTest, ExperienceWithoutSaveWaitsForTheNextSavingCall) {
    CreateStores();
    // Drops whatever was sent during start-up, so that the level-up event is the only one expected
    // below.
    events.clear();
    // 600 completes level 1 and leaves 100 in memory. The event goes out from this call even
    // though nothing is stored yet.
    EXPECT_TRUE(VarKeeper::GainPlayerExp(600, false));
    EXPECT_FALSE(PlayerPrefs::HasKey("player_lvl"));
    EXPECT_FALSE(PlayerPrefs::HasKey("player_exp"));
    // A gain of zero adds nothing but still writes the level and experience left by the call
    // before. With 100 of 2000 it completes no level, so no second event follows.
    VarKeeper::GainPlayerExp(0, true);
    EXPECT_EQ(PlayerPrefs::GetInt("player_lvl"), 2);
    EXPECT_EQ(PlayerPrefs::GetFloat("player_exp"), 100.0f);

    // The level-up event carries the new level and the progress in its fixed parameter order.
    ASSERT_EQ(EventNames(), std::vector<std::string>{"LevelUp"});
    std::vector<std::string> names;
    for (const auto& parameter : events[0].parameters) {
        names.push_back(parameter.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"PlayerLvl", "Money", "OfficeLvl", "TofuLvl", "StorageLvl",
                                               "GarageLvl", "CompletedRaces", "AppVersion"}));
    // `std::get` throws if the value has another type, so this also checks that the level is sent
    // as a 64-bit integer.
    EXPECT_EQ(std::get<std::int64_t>(events[0].parameters[0].value), 2);
    EXPECT_EQ(std::get<std::int64_t>(events[0].parameters[1].value), 1800);
}

TEST_F(VarKeeperTest, MoneyNeverGoesNegativeThroughGains) {
    CreateStores();
    // A loss greater than the balance is refused whole, not cut to what is there: the 1800 stay
    // and nothing is written. A loss of exactly 1800 is accepted and leaves 0.
    VarKeeper::GainPlayerMoney(-1801);
    EXPECT_EQ(VarKeeper::GetPlayerMoney(), 1800);
    EXPECT_FALSE(PlayerPrefs::HasKey("player_money"));
    VarKeeper::GainPlayerMoney(-1800);
    EXPECT_EQ(VarKeeper::GetPlayerMoney(), 0);
    VarKeeper::GainPlayerMoney(250);
    EXPECT_EQ(VarKeeper::GetPlayerMoney(), 250);
    EXPECT_EQ(PlayerPrefs::GetInt("player_money"), 250);
}

TEST_F(VarKeeperTest, GainTofuFillsUpToTheCapacityAndReportsRoom) {
    struct Case {
        int stock;
        int expected;
        bool room;
        bool clockMoves;
    };
    // Storage of 10 (level 2), batches of 5 (level 2).
    const Case cases[] = {{3, 8, true, true},
                          {5, 10, false, true},
                          {8, 10, false, true},
                          {10, 10, false, false},
                          {12, 12, false, false}};
    CreateStores();
    VarKeeper::SetStorageLevel(2);
    VarKeeper::SetTofuLevel(2);
    std::int64_t now = kStartUtc;
    for (const Case& c : cases) {
        VarKeeper::SetTotalTofu(c.stock);
        // Read after SetTotalTofu, because a restoring setter can move the clock too and that must
        // not be taken for the work of GainTofu.
        std::int64_t before = VarKeeper::GetTofuCompletedTime();
        // The clock moves on in each case, so a restarted production time differs from an
        // untouched one.
        Application::SetUtcNowOverride(now += 100);
        EXPECT_EQ(VarKeeper::GainTofu(), c.room) << c.stock;
        EXPECT_EQ(VarKeeper::GetTotalTofu(), c.expected) << c.stock;
        EXPECT_EQ(PlayerPrefs::GetInt("total_tofu"), c.expected);
        EXPECT_EQ(VarKeeper::GetTofuCompletedTime(), c.clockMoves ? now : before) << c.stock;
        EXPECT_EQ(PlayerPrefs::GetString("tofu_completed_time"),
                  std::to_string(VarKeeper::GetTofuCompletedTime()));
    }
}

TEST_F(VarKeeperTest, SpendingTofuStopsAtZeroAndRestartsAStoppedProduction) {
    CreateStores(); // 4 of 4: full
    Application::SetUtcNowOverride(kStartUtc + 500);
    // Taking one from a full store makes room, so production starts counting from now.
    VarKeeper::SpendTofu(1);
    EXPECT_EQ(VarKeeper::GetTotalTofu(), 3);
    EXPECT_EQ(VarKeeper::GetTofuCompletedTime(), kStartUtc + 500);
    Application::SetUtcNowOverride(kStartUtc + 900);
    // With 3 of 4 in stock production is already running, so its start time stays at +500. Asking
    // for 7 takes just the 3 that are there.
    VarKeeper::SpendTofu(7);
    EXPECT_EQ(VarKeeper::GetTotalTofu(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("total_tofu", -1), 0);
    EXPECT_EQ(VarKeeper::GetTofuCompletedTime(), kStartUtc + 500);
}

TEST_F(VarKeeperTest, OfficeLevelRestartsTheMissionClockOnlyFromAFullBoard) {
    CreateStores(); // five first missions: the level-1 board of 5 is full
    Application::SetUtcNowOverride(kStartUtc + 300);
    // The full board had no mission on the way. Level 2 raises the limit to 6, so the wait for the
    // next one begins now.
    VarKeeper::SetOfficeLevel(2);
    EXPECT_EQ(VarKeeper::GetMissionGenTime(), kStartUtc + 300);
    EXPECT_EQ(PlayerPrefs::GetInt("office_level"), 2);
    Application::SetUtcNowOverride(kStartUtc + 600);
    VarKeeper::SetOfficeLevel(3); // 5 of 6
    // With 5 of 6 the clock was already running, and raising the limit to 7 does not throw away
    // the time waited.
    EXPECT_EQ(VarKeeper::GetMissionGenTime(), kStartUtc + 300);
    EXPECT_EQ(PlayerPrefs::GetString("mission_gen_time"), std::to_string(kStartUtc + 300));
}

TEST_F(VarKeeperTest, RestoreSettersOverwriteAndRestartProduction) {
    CreateStores();
    Application::SetUtcNowOverride(kStartUtc + 42);
    VarKeeper::SetTotalTofu(2);
    VarKeeper::SetPlayerLevel(4);
    // The setter stores the value as given, even a negative one, unlike GainPlayerMoney, which
    // refuses to go below zero.
    VarKeeper::SetPlayerMoney(-5);
    VarKeeper::IncreaseCompletedRaces();
    EXPECT_EQ(VarKeeper::GetTofuCompletedTime(), kStartUtc + 42);
    EXPECT_EQ(PlayerPrefs::GetInt("total_tofu"), 2);
    EXPECT_EQ(VarKeeper::GetPlayerLvlUpFactor(), 8000);
    EXPECT_EQ(PlayerPrefs::GetInt("player_money"), -5);
    EXPECT_EQ(PlayerPrefs::GetInt("completed_races"), 1);
    // The restart must lie after +42: at the default start time the stored clock would be in the
    // future and would be replaced by the current time.
    Restart(kStartUtc + 50);
    EXPECT_EQ(VarKeeper::GetPlayerLvl(), 4);
    EXPECT_EQ(VarKeeper::GetTofuCompletedTime(), kStartUtc + 42);
}

// Room levels are held to 1..6: 9 and 7 become 6, while 0 and -4 become 1. The limits derived from
// them follow the held level, so the office allows 10 missions and the storage takes 4. The player
// level has no table here; the test shows its lower bound of 1.
TEST_F(VarKeeperTest, LevelsOutsideTheUpgradeTableAreHeldToIt) {
    PlayerPrefs::SetInt("office_level", 9);
    PlayerPrefs::SetInt("tofu_level", 0);
    PlayerPrefs::SetInt("storage_level", -4);
    PlayerPrefs::SetInt("garage_level", 7);
    PlayerPrefs::SetInt("player_lvl", -3);
    CreateStores();
    EXPECT_EQ(VarKeeper::GetOfficeLevel(), 6);
    EXPECT_EQ(VarKeeper::GetTofuLevel(), 1);
    EXPECT_EQ(VarKeeper::GetStorageLevel(), 1);
    EXPECT_EQ(VarKeeper::GetGarageLevel(), 6);
    EXPECT_EQ(VarKeeper::GetPlayerLvl(), 1);
    EXPECT_EQ(VarKeeper::GetStorageCapacity(), 4);
    EXPECT_EQ(VarKeeper::GetMaxMissionsCount(), 10);
    EXPECT_TRUE(Debug::RecentlyLogged("office_level 9 is outside the upgrade table"));
    EXPECT_TRUE(Debug::RecentlyLogged("player level -3 taken as 1"));
    // A restored save brings its levels through the setters, which hold them the same way.
    VarKeeper::SetStorageLevel(12);
    EXPECT_EQ(VarKeeper::GetStorageLevel(), 6);
    EXPECT_EQ(VarKeeper::GetStorageCapacity(), 50);
}

TEST_F(VarKeeperTest, StoredClocksInTheFutureOrUnreadableStartNow) {
    // One day ahead of the start time. Taken as it stands, it would hold production back for that
    // day.
    PlayerPrefs::SetString("tofu_completed_time", std::to_string(kStartUtc + 86400));
    PlayerPrefs::SetString("mission_gen_time", "soon");
    CreateStores();
    EXPECT_EQ(VarKeeper::GetTofuCompletedTime(), kStartUtc);
    EXPECT_EQ(VarKeeper::GetMissionGenTime(), kStartUtc);
    // The corrected time is written back, so the next start does not meet the bad value again.
    EXPECT_EQ(PlayerPrefs::GetString("tofu_completed_time"), std::to_string(kStartUtc));
    EXPECT_TRUE(Debug::RecentlyLogged("lies in the future"));
}

TEST_F(VarKeeperTest, TheStoreSurvivesSceneLoadsAndASecondCopyDestroysItself) {
    CreateStores();
    Ref<VarKeeper> first = VarKeeper::instanceRef;
    VarKeeper::GainPlayerMoney(100);
    SceneManager::RegisterScene("Other", [](Scene&) { GameObject::Create("other"); });
    SceneManager::LoadScene("Other");
    // Lets pending destruction finish, so that the Ref shows whether the store outlived its scene.
    Engine::Frame();
    EXPECT_TRUE(first);
    EXPECT_TRUE(first->gameObject().scene().isPersistent());
    // Loads the start-up scene a second time, which creates another VarKeeper beside the
    // persistent one.
    CreateStores();
    Engine::Frame();
    EXPECT_EQ(VarKeeper::instanceRef, first);
    // The first store still holds its 1800 + 100; the second copy has not put the defaults back.
    EXPECT_EQ(VarKeeper::GetPlayerMoney(), 1900);
    World& world = World::Get();
    EXPECT_EQ(world.FindObjectsOfType<VarKeeper>().size(), 1u);
}

TEST_F(VarKeeperTest, SettingsFlagsAreWrittenAtOnce) {
    CreateStores();
    VarKeeper::SoundOn(false);
    VarKeeper::MusicOn(false);
    VarKeeper::ShadowsOn(true);
    VarKeeper::BloomOn(false);
    // The default of -1 makes a stored 0 differ from a flag that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("SoundOn", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("MusicOn", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("ShadowsOn", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("BloomOn", -1), 0);
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::HardOnly);
    // No saving call comes in between, so the flags read below are the ones that the setters
    // wrote.
    Restart();
    EXPECT_FALSE(VarKeeper::GetSoundStatus());
    EXPECT_FALSE(VarKeeper::GetMusicStatus());
    EXPECT_TRUE(VarKeeper::GetShadowsStatus());
    EXPECT_FALSE(VarKeeper::GetBloomStatus());
}

} // namespace
