/*
 * Tests the mission board: how it is first made, drawn again, refilled, shortened, saved and read
 * back. `CreateStores` makes the board and its file, and `Restart` builds the stores again from
 * what was saved, so a comparison across it tests the saved form. The clock is set by hand, so the
 * generation time tells which call last restarted it. Missions are drawn at random, so apart from
 * the first board the tests check ranges over many draws rather than single results. The car
 * catalogue and the stored levels must be in place before the step that draws from them.
 */
#include <set>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/storage/DataFile.h"
#include "platform/storage/NrbfReader.h"
#include "platform/storage/PlayerPrefs.h"
#include "state/ProgressFile.h"
#include "state/StateFixture.h"
#include "state/TrackPreview.h"
#include "state/VarKeeper.h"

namespace {

using Mission = VarKeeper::Mission;

// Adds helpers to the state fixture that draw many boards and fix the two limits on a mission's
// tofu, the car and the storage.
class MissionTest : public StateTest {
protected:
    // Draws `rounds` full boards at the current levels and returns every mission drawn.
    static std::vector<Mission> DrawBoards(int rounds) {
        std::vector<Mission> drawn;
        for (int i = 0; i < rounds; ++i) {
            // Each call replaces the board, so its missions are copied out before the next round.
            VarKeeper::instanceRef->RegenerateMissions();
            drawn.insert(drawn.end(), VarKeeper::GetMissions().begin(), VarKeeper::GetMissions().end());
        }
        return drawn;
    }
    // Owns exactly one car of `capacity` and sets the storage level.
    void OwnCarAndStorage(const std::string& car, int storageLevel) {
        // Replaces the whole list of owned cars, so no bigger car from an earlier case can raise
        // the cap.
        VarKeeper::instanceRef->SetAvailableCars({car});
        VarKeeper::SetStorageLevel(storageLevel);
    }
};

TEST_F(MissionTest, FirstStartBoardHoldsFiveShortEasyMissions) {
    CreateStores();
    const auto& board = VarKeeper::GetMissions();
    ASSERT_EQ(board.size(), 5u);
    // Templates 0, 1, 2, 0, 1 in turn.
    const Biome biomes[] = {Biome::Grass, Biome::Desert, Biome::Grass, Biome::Grass, Biome::Desert};
    for (std::size_t i = 0; i < board.size(); ++i) {
        EXPECT_EQ(board[i].biome, biomes[i]);
        EXPECT_EQ(board[i].roadType, RoadType::TwoWay);
        EXPECT_FALSE(board[i].Obstacle);
        EXPECT_FALSE(board[i].Traffic);
        EXPECT_FALSE(board[i].ToDelete);
        EXPECT_EQ(board[i].TrackDifficulty, 1);
        EXPECT_EQ(board[i].TrackLength, 500);
        // With one or two tofu the reward below comes to 310 or 410.
        EXPECT_GE(board[i].TofuRequired, 1);
        EXPECT_LE(board[i].TofuRequired, 2);
        // 100 per tofu + (10 / 10) × (1 × 10 + 1 × 500 × 0.4)
        EXPECT_EQ(board[i].Reward, VarKeeper::RoundToTens(board[i].TofuRequired * 100 + 210));
    }
    // The start of level 1 is marked once, before the missions are made.
    EXPECT_EQ(EventNames(), std::vector<std::string>{"LevelUp"});
    // The board is saved as part of the first start, without waiting for a later change.
    EXPECT_TRUE(ProgressFile::Exists("missions.dat"));
}

TEST_F(MissionTest, TheBoardIsReadBackUnchangedAtTheNextStart) {
    CreateStores();
    std::vector<Mission> before = VarKeeper::GetMissions();
    // A minute later, so a board generated anew would give itself away by its time even if its
    // missions happened to match.
    Restart(kStartUtc + 60);
    EXPECT_EQ(VarKeeper::GetMissions(), before);
    EXPECT_EQ(VarKeeper::GetMissionGenTime(), kStartUtc);
    EXPECT_EQ(EventNames().size(), 1u); // no second level-1 event
}

TEST_F(MissionTest, RewardsFollowTheSinglePrecisionFormulaRoundedToTens) {
    struct Case {
        int tofu, difficulty, length, level;
        float bonus;
        int reward;
    };
    // The formula is 100 per tofu plus bonus / 10 × (10 per level + difficulty × length × 0.4).
    // The third case has no tofu: 1.6 × (60 + 200) = 416, rounded to 420.
    const Case cases[] = {
        {2, 1, 500, 1, 10, 410},   // 200 + 1 × (10 + 200)
        {1, 1, 500, 1, 15, 410},   // raw 415 rounds down
        {0, 1, 500, 6, 16, 420},   // raw 416 rounds up
        {7, 2, 1700, 4, 20, 3500}, // 700 + 2 × (40 + 1360) = 3500
        {5, 3, 1100, 9, 14, 2470}, // 500 + 1.4 × (90 + 1320) = 2474
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VarKeeper::MissionReward(c.tofu, c.difficulty, c.length, c.level, c.bonus), c.reward)
            << c.tofu << " " << c.bonus;
    }
    // A last digit of 5 goes down and 6 goes up: 415 gives 410 and 5 gives 0, while 416 gives 420.
    const std::pair<int, int> rounding[] = {{410, 410}, {415, 410}, {416, 420}, {419, 420},
                                            {0, 0},     {5, 0},     {6, 10}};
    for (auto [raw, rounded] : rounding) {
        EXPECT_EQ(VarKeeper::RoundToTens(raw), rounded) << raw;
    }
}

TEST_F(MissionTest, TofuAndLengthsFollowTheCapacityCap) {
    // `cap` is the smaller of the storage and what the car carries: 4 of 4 and 20, 8 of 10 and 8,
    // 20 of 20 and 20.
    struct Case {
        const char* car;
        int storageLevel;
        int cap;
        std::set<int> lengths;
    };
    // Storage 4, 10 and 20 against cars of 20, 8 and 20 tofu.
    const Case cases[] = {
        {"wagon", 1, 4, {500}}, {"coupe", 2, 8, {500, 1100}}, {"wagon", 3, 20, {500, 1100, 1700}}};
    CreateStores();
    for (const Case& c : cases) {
        OwnCarAndStorage(c.car, c.storageLevel);
        std::set<int> lengths;
        // The lengths seen must match the expected set exactly, so enough boards are drawn for
        // each permitted length to turn up.
        for (const Mission& m : DrawBoards(40)) {
            lengths.insert(m.TrackLength);
            // The permitted tofu for the mission's length: 1 to 5 for 500, 5 to 10 for 1100, and
            // from 7 up for 1700, each cut off at the cap. With a cap of 8, a mission of 1100 asks
            // for 5 to 8.
            auto [low, high] = m.TrackLength == 500    ? std::pair{1, c.cap <= 5 ? c.cap : 5}
                               : m.TrackLength == 1100 ? std::pair{5, std::min(c.cap, 10)}
                                                       : std::pair{7, c.cap};
            EXPECT_GE(m.TofuRequired, low) << "cap " << c.cap << " length " << m.TrackLength;
            EXPECT_LE(m.TofuRequired, high) << "cap " << c.cap << " length " << m.TrackLength;
        }
        EXPECT_EQ(lengths, c.lengths) << "cap " << c.cap;
    }
}

TEST_F(MissionTest, HigherOfficeLevelsOpenMoreTemplates) {
    // The first 4, 6, 12, 18 and 24 templates; templates 18 to 23 are the only ones with traffic.
    struct Case {
        int officeLevel;
        bool oneWay, obstacles, traffic, winter;
    };
    // Winter opens at level 2, one-way roads at 3, obstacles at 4 and traffic at 5. Level 6
    // expects the same features as level 5.
    const Case cases[] = {{1, false, false, false, false}, {2, false, false, false, true},
                          {3, true, false, false, true},   {4, true, true, false, true},
                          {5, true, true, true, true},     {6, true, true, true, true}};
    CreateStores();
    for (const Case& c : cases) {
        VarKeeper::SetOfficeLevel(c.officeLevel);
        bool oneWay = false, obstacles = false, traffic = false, winter = false;
        for (const Mission& m : DrawBoards(30)) {
            // The flags gather over all thirty boards. A false expectation means that not one
            // mission had the feature, a true one that at least one did.
            oneWay |= m.roadType == RoadType::OneWay;
            obstacles |= m.Obstacle;
            traffic |= m.Traffic;
            winter |= m.biome == Biome::Winter;
            EXPECT_NE(m.roadType, RoadType::FourWay);
            // Obstacles and traffic may both be open at a level but must not meet in one mission.
            EXPECT_FALSE(m.Obstacle && m.Traffic);
        }
        EXPECT_EQ(oneWay, c.oneWay) << c.officeLevel;
        EXPECT_EQ(obstacles, c.obstacles) << c.officeLevel;
        EXPECT_EQ(traffic, c.traffic) << c.officeLevel;
        EXPECT_EQ(winter, c.winter) << c.officeLevel;
        EXPECT_EQ(VarKeeper::GetMissionsCount(), VarKeeper::GetMaxMissionsCount());
    }
}

TEST_F(MissionTest, AFullBoardRefusesMoreMissions) {
    CreateStores();
    // The board starts full, so one mission is removed to leave a single place for the first call
    // to fill.
    VarKeeper::SetCurrentMission(0);
    VarKeeper::DestroyCurrentMission(); // 4 of 5
    auto bytes = DataFile::ReadAll(ProgressFile::PathOf("missions.dat"), ProgressFile::kMaxBytes);
    // Every step gets its own time, so the generation time checked below shows which call set it.
    Application::SetUtcNowOverride(kStartUtc + 10);
    EXPECT_TRUE(VarKeeper::GenerateMission(false));
    auto full = DataFile::ReadAll(ProgressFile::PathOf("missions.dat"), ProgressFile::kMaxBytes);
    EXPECT_NE(full, bytes);
    Application::SetUtcNowOverride(kStartUtc + 20);
    // Asked twice, because a refusal must not change anything that would let the next call
    // through.
    EXPECT_FALSE(VarKeeper::GenerateMission(false));
    EXPECT_FALSE(VarKeeper::GenerateMission(false));
    EXPECT_EQ(VarKeeper::GetMissionsCount(), 5);
    // Still the time of the successful call: a refused one moves neither the clock nor a byte of
    // the file.
    EXPECT_EQ(VarKeeper::GetMissionGenTime(), kStartUtc + 10);
    EXPECT_EQ(DataFile::ReadAll(ProgressFile::PathOf("missions.dat"), ProgressFile::kMaxBytes), full);
    // The first-generation call is the one that may go past the quota.
    EXPECT_TRUE(VarKeeper::GenerateMission(true));
    EXPECT_EQ(VarKeeper::GetMissionsCount(), 6);
}

TEST_F(MissionTest, RemovingAMissionRestartsTheClockOnlyFromAFullBoard) {
    CreateStores();
    std::vector<Mission> before = VarKeeper::GetMissions();
    Application::SetUtcNowOverride(kStartUtc + 100);
    VarKeeper::SetCurrentMission(2);
    VarKeeper::DestroyCurrentMission();
    // The board went from 5 to 4, so the wait for a new mission starts now.
    EXPECT_EQ(VarKeeper::GetMissionGenTime(), kStartUtc + 100);
    std::vector<Mission> expected = {before[0], before[1], before[3], before[4]};
    EXPECT_EQ(VarKeeper::GetMissions(), expected);
    Application::SetUtcNowOverride(kStartUtc + 200);
    // Index 3 is the last of the four left, which is why `expected` loses its last entry below.
    VarKeeper::SetCurrentMission(3);
    VarKeeper::DestroyCurrentMission();
    // The board was already short, so the wait that is running goes on from +100 and is not put
    // back to +200.
    EXPECT_EQ(VarKeeper::GetMissionGenTime(), kStartUtc + 100);
    expected.pop_back();
    Restart(kStartUtc + 300);
    EXPECT_EQ(VarKeeper::GetMissions(), expected);
    // Setting an index past the end is accepted; the exception comes only when the mission is
    // used.
    VarKeeper::SetCurrentMission(7);
    EXPECT_THROW(VarKeeper::DestroyCurrentMission(), std::out_of_range);
    // Three missions are left, so 3 is the first index out of range.
    EXPECT_THROW(VarKeeper::GetMissionReward(3), std::out_of_range);
}

TEST_F(MissionTest, ADamagedBoardIsSetAsideAndTheFirstBoardIsMade) {
    CreateStores();
    // Level 2 gives a quota of six, which tells the boards made below from the five missions of a
    // new game.
    VarKeeper::SetOfficeLevel(2);
    VarKeeper::instanceRef->RegenerateMissions(); // six missions at level 2
    auto path = ProgressFile::PathOf("missions.dat");
    auto bytes = DataFile::ReadAll(path, ProgressFile::kMaxBytes);
    struct Damage {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> badBiome = bytes;
    // The first mission's biome value sits right after its enum class record; find "value__" and skip its
    // types.
    auto at = std::search(badBiome.begin(), badBiome.end(), std::begin("value__"), std::end("value__") - 1);
    ASSERT_NE(at, badBiome.end());
    // Steps over the seven characters of the name and six more bytes, then changes a single byte.
    // The file keeps its length and layout, so it is the biome value that has to be turned down.
    badBiome[static_cast<std::size_t>(at - badBiome.begin()) + 7 + 2 + 4] = 7;
    // The cases cover a file that breaks off, one with no content, one that is well formed with a
    // value out of range, and one that is filled with a repeated byte.
    const Damage damages[] = {{"cut short", {bytes.begin(), bytes.begin() + 100}},
                              {"empty", {}},
                              {"unknown biome", badBiome},
                              {"not a board", std::vector<std::uint8_t>(300, 0x41)}};
    // Each damaged board is kept beside the ones set aside before it.
    std::string aside = "missions.dat.bad";
    for (const Damage& damage : damages) {
        // Goes over the good board the previous round ended with, so each case starts from its own
        // damage alone.
        DataFile::WriteAtomically(path, damage.bytes);
        Restart();
        EXPECT_TRUE(Debug::RecentlyLogged("is damaged")) << damage.what;
        // The damaged bytes must be kept exactly as they were.
        EXPECT_EQ(DataFile::ReadAll(ProgressFile::PathOf(aside), ProgressFile::kMaxBytes), damage.bytes)
            << damage.what;
        // The distance between the addresses is the index of the case, so `damage` has to stay a
        // reference into the array. After the first case the next name ends in .bad.1, then .bad.2
        // and .bad.3.
        aside = "missions.dat.bad." + std::to_string(&damage - damages + 1);
        // Office level 2: as many first-generation missions as the quota, drawn from the first six templates.
        EXPECT_EQ(VarKeeper::GetMissionsCount(), 6) << damage.what;
        // Clears the log, or the message from this round would satisfy the next round's check.
        Debug::Reset();
    }
}

// Whether a board is the first-generation one: templates 0, 1, 2, 0, 1 with one or two tofu each.
bool IsFirstBoard(const std::vector<Mission>& board) {
    // The biomes follow the order in which the first generation takes its templates.
    const Biome biomes[] = {Biome::Grass, Biome::Desert, Biome::Grass, Biome::Grass, Biome::Desert};
    if (board.size() != 5u) {
        return false;
    }
    for (std::size_t i = 0; i < board.size(); ++i) {
        // The tofu limit matters because a board drawn later could show the same biomes by chance.
        if (board[i].biome != biomes[i] || board[i].TofuRequired > 2) {
            return false;
        }
    }
    return true;
}

TEST_F(MissionTest, OwnersOfBiggerCarsGetTheirBoardRegeneratedOnceOnUpdate) {
    // Set before the stores are created, since the board is regenerated during that first start.
    catalogue[1].weight = 6; // the cheapest car carries six
    CreateStores();
    EXPECT_EQ(VarKeeper::GetMissionsCount(), 5);
    EXPECT_FALSE(IsFirstBoard(VarKeeper::GetMissions()));
    // The stored mark is what keeps the regeneration to a single time; the restart below finds it
    // and leaves the board alone.
    EXPECT_EQ(PlayerPrefs::GetInt("1.3.2_update"), 1);
    std::vector<Mission> board = VarKeeper::GetMissions();
    Restart();
    EXPECT_EQ(VarKeeper::GetMissions(), board);
}

TEST_F(MissionTest, SmallCarsOrAnUpdatedStoreKeepTheBoard) {
    CreateStores();
    EXPECT_TRUE(IsFirstBoard(VarKeeper::GetMissions()));
    // Wiping the preferences and moving the board away brings back a first start, this time with
    // the update mark already stored.
    PlayerPrefs::DeleteAll();
    DataFile::MoveAside(ProgressFile::PathOf("missions.dat"), ".old");
    // Must follow `DeleteAll`, which would wipe the mark again.
    PlayerPrefs::SetInt("1.3.2_update", 1);
    // The same weight leads to a regenerated board in the test above, so here it is the mark alone
    // that prevents it.
    catalogue[1].weight = 6;
    Restart();
    EXPECT_TRUE(IsFirstBoard(VarKeeper::GetMissions()));
}

TEST_F(MissionTest, TitlesAndPicturesComeFromTheLastMatchingPreview) {
    CreateStores();
    auto* previews = VarKeeper::instanceRef->GetComponent<TrackPreview>();
    ASSERT_NE(previews, nullptr);
    TrackPreview::Preview grass;
    grass.roadType = RoadType::TwoWay;
    grass.biome = Biome::Grass;
    grass.Title = "TRACK_GRASS";
    // Both previews match the same road and biome and differ only in title, so the title returned
    // shows which of them was chosen.
    previews->trackPreview = {grass, grass};
    previews->trackPreview[1].Title = "TRACK_GRASS_AGAIN";
    EXPECT_EQ(VarKeeper::GetMissionTitle(0), "Meadow road again"); // mission 0 is Grass
    EXPECT_EQ(VarKeeper::GetMissionTitle(1), std::nullopt);        // mission 1 is Desert
    // The preview matches but was given no picture, so the result is null.
    EXPECT_EQ(VarKeeper::GetMissionImage(0), nullptr);
    // Removing index 0 moves the others up, so the same index serves until the board is empty.
    while (VarKeeper::GetMissionsCount() > 0) {
        VarKeeper::SetCurrentMission(0);
        VarKeeper::DestroyCurrentMission();
    }
    // An index past the end gives no title here, whereas `GetMissionReward` throws for one.
    EXPECT_EQ(VarKeeper::GetMissionTitle(0), std::nullopt);
}

} // namespace
