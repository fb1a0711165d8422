// Damaged or edited progress, as a hostile tester would leave it: every value the game reads back is one it
// could have written itself, and nothing overflows on the way (run these under the sanitizer build too).

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/core/Debug.h"
#include "platform/storage/DataFile.h"
#include "platform/storage/NrbfWriter.h"
#include "platform/storage/PlayerPrefs.h"
#include "state/ProgressFile.h"
#include "state/ProgressRules.h"
#include "state/StateFixture.h"
#include "state/VarKeeper.h"

namespace {

using Mission = VarKeeper::Mission;
using HostileProgressTest = StateTest;

// Each case writes one bad value straight into the store or the garage file, past VarKeeper's own
// setters, then restarts and looks at what VarKeeper makes of it. A new case needs a store step
// that writes the raw value and a check step that reads it back through VarKeeper.
TEST_F(HostileProgressTest, StoredNumbersAreHeldToWhatTheGameCanWrite) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        // These are std::function and not plain function pointers because the infinity case
        // captures inf.
        std::function<void()> store;
        std::function<void()> check;
    } cases[] = {
        {"level 10^9", [] { PlayerPrefs::SetInt("player_lvl", 1'000'000'000); },
         [] {
             EXPECT_EQ(VarKeeper::GetPlayerLvl(), ProgressRules::kMaxPlayerLevel);
             EXPECT_GT(VarKeeper::GetPlayerLvlUpFactor(), 0);
             // The true asks for a level-up as well. All 5000 points are still there afterwards,
             // so nothing was taken off for a level at the held maximum.
             VarKeeper::GainPlayerExp(5000, true); // one run later the experience is still a gain
             EXPECT_EQ(VarKeeper::GetPlayerExp(), 5000.0f);
         }},
        {"money -5000", [] { PlayerPrefs::SetInt("player_money", -5000); },
         [] { EXPECT_EQ(VarKeeper::GetPlayerMoney(), 0); }},
        {"money at INT_MAX", [] { PlayerPrefs::SetInt("player_money", INT_MAX); },
         [] {
             // INT_MAX + INT_MAX does not fit an int and signed overflow is undefined, so the gain
             // has to stop at INT_MAX instead of wrapping to a negative balance.
             VarKeeper::GainPlayerMoney(INT_MAX);
             EXPECT_EQ(VarKeeper::GetPlayerMoney(), INT_MAX);
         }},
        {"tofu -1000", [] { PlayerPrefs::SetInt("total_tofu", -1000); },
         [] { EXPECT_EQ(VarKeeper::GetTotalTofu(), 0); }},
        {"13 tofu in a storage of 4", [] { PlayerPrefs::SetInt("total_tofu", 13); },
         [] { EXPECT_EQ(VarKeeper::GetTotalTofu(), 4); }},
        {"experience infinity", [inf] { PlayerPrefs::SetFloat("player_exp", inf); },
         [] {
             // Infinity is not cut to the largest allowed amount as the finite 1e30 below is: it
             // counts as no experience at all, so the level check that follows finds nothing to
             // spend.
             EXPECT_EQ(VarKeeper::GetPlayerExp(), 0.0f);
             EXPECT_FALSE(VarKeeper::GainPlayerExp(0, true));
             EXPECT_EQ(VarKeeper::GetPlayerLvl(), 1);
         }},
        {"experience 1e30", [] { PlayerPrefs::SetFloat("player_exp", 1e30f); },
         [] {
             // Held to what levels 1 and 2 need together: two levels at most, never 32.
             EXPECT_EQ(VarKeeper::GetPlayerExp(), 2500.0f);
             // Five rounds are more than the two level-ups that 2500 points pay for (1 to 2, 2 to
             // 3), so a level that kept rising would show up here.
             for (int run = 0; run < 5; ++run)
                 VarKeeper::GainPlayerExp(0, true);
             EXPECT_EQ(VarKeeper::GetPlayerLvl(), 3);
         }},
        {"experience -7", [] { PlayerPrefs::SetFloat("player_exp", -7); },
         [] { EXPECT_EQ(VarKeeper::GetPlayerExp(), 0.0f); }},
        {"completed races at INT_MAX", [] { PlayerPrefs::SetInt("completed_races", INT_MAX); },
         [] {
             EXPECT_EQ(VarKeeper::GetCompletedRaces(), ProgressRules::kMaxCounter);
             VarKeeper::IncreaseCompletedRaces();
             // The limit applies to the stored value when it is read, not to counting afterwards.
             // It therefore has to lie below INT_MAX, or this one further race would overflow.
             EXPECT_EQ(VarKeeper::GetCompletedRaces(), ProgressRules::kMaxCounter + 1);
         }},
        {"a production clock at the 64-bit minimum",
         [] { PlayerPrefs::SetString("tofu_completed_time", "-9223372036854775808"); },
         [] {
             // Taking -2^63 away from a present-day time would overflow 64 bits, so the clock
             // restarts at the current time instead.
             EXPECT_EQ(VarKeeper::GetTofuCompletedTime(), kStartUtc);
             EXPECT_TRUE(Debug::RecentlyLogged("lies before 1970"));
         }},
        {"a car list of no car of the game",
         [] { ProgressFile::Save("vehicles.dat", NrbfWriter::WriteStringArray({"ferrari"})); },
         [] {
             EXPECT_TRUE(Debug::RecentlyLogged("vehicles.dat is damaged (it names none of the game's cars)"));
             EXPECT_EQ(VarKeeper::GetInVehicleIds(), std::vector<std::string>{"carina"});
         }},
        {"completed races -1", [] { PlayerPrefs::SetInt("completed_races", -1); },
         [] { EXPECT_EQ(VarKeeper::GetCompletedRaces(), 0); }},
        {"an active car not owned",
         [] {
             ProgressFile::Save("vehicles.dat", NrbfWriter::WriteStringArray({"carina", "hatch", "ferrari"}));
             PlayerPrefs::SetString("active_vehicle", "wagon");
         },
         [] {
             EXPECT_EQ(VarKeeper::GetActiveVehicle(), "carina");
             // One unknown name among known ones is logged by name, while the list with only
             // unknown names above is reported as a damaged file.
             EXPECT_TRUE(Debug::RecentlyLogged("names no car \"ferrari\""));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first restart ends the previous case's state, and the wipe follows it so that
        // nothing written until then survives. The second restart, after the store step, is the
        // one that loads the bad value.
        Restart();
        PlayerPrefs::DeleteAll();
        // The garage is a file of its own that DeleteAll on the preferences does not cover, so a
        // car list from an earlier case has to be removed separately.
        std::filesystem::remove(ProgressFile::PathOf("vehicles.dat"));
        c.store();
        // Cleared just before loading, so that a line logged for an earlier case cannot satisfy
        // this one's check.
        Debug::Reset();
        Restart();
        c.check();
        // The wording of a case decides whether the log line is expected: "car" or "clock"
        // anywhere in it exempts the case, so rewording one can change what is checked.
        const std::string what = c.what;
        // The numbers held are logged as such (the cars, the clock and the money that stays have lines of
        // their own).
        if (what != "money at INT_MAX" && what.find("car") == std::string::npos &&
            what.find("clock") == std::string::npos) {
            EXPECT_TRUE(Debug::RecentlyLogged("taken as")) << "a held value is logged";
        }
    }
}

// The spoiled mission always stands second, behind a valid one, which shows that a single bad
// mission costs the whole board and not just its own place.
TEST_F(HostileProgressTest, ABoardWithAMissionTheGameCouldNotMakeIsSetAside) {
    CreateStores();
    // An honest mission as the board prices it: 2 tofu, difficulty 1, 500 steps, at level 1 and bonus 10.
    Mission honest(Biome::Desert, RoadType::TwoWay, false, true, 1);
    honest.TofuRequired = 2;
    honest.TrackLength = 500;
    honest.Reward = 410;
    struct Case {
        const char* what;
        // Spoils one field of a copy of the honest mission. The flipped bit is the sign bit: 410 -
        // 2^31 = -2147483238.
        void (*spoil)(Mission&);
    } cases[] = {
        {"the honest mission", [](Mission&) {}},
        {"reward 410 with a flipped bit", [](Mission& m) { m.Reward = -2147483238; }},
        {"reward 2^31 - 1", [](Mission& m) { m.Reward = INT_MAX; }},
        {"0 tofu", [](Mission& m) { m.TofuRequired = 0; }},
        {"-5 tofu", [](Mission& m) { m.TofuRequired = -5; }},
        {"2^31 - 1 tofu", [](Mission& m) { m.TofuRequired = INT_MAX; }},
        {"length 0", [](Mission& m) { m.TrackLength = 0; }},
        {"difficulty 10^6", [](Mission& m) { m.TrackDifficulty = 1'000'000; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mission stored = honest;
        c.spoil(stored);
        std::vector<Mission> board = {honest, stored};
        std::vector<std::uint8_t> bytes = VarKeeper::MissionsFile(board);
        // A copy set aside in an earlier case would otherwise still be there for the comparison
        // below.
        std::filesystem::remove(ProgressFile::PathOf("missions.dat.bad"));
        DataFile::WriteAtomically(ProgressFile::PathOf("missions.dat"), bytes);
        Debug::Reset();
        Restart();
        // The first case is the control: two honest missions must come back unchanged, so the
        // rejections after it are due to the spoiled field and not to how the file was written.
        if (&c == cases) {
            EXPECT_EQ(VarKeeper::GetMissions(), board);
            continue;
        }
        // Missions are numbered from 1 in the message, so the spoiled one at index 1 is mission 2.
        EXPECT_TRUE(Debug::RecentlyLogged("missions.dat is damaged (mission 2 ")) << c.what;
        // The rejected file is kept byte for byte under the .bad name, so the player's data is not
        // lost when the new board takes its place.
        EXPECT_EQ(DataFile::ReadAll(ProgressFile::PathOf("missions.dat.bad"), ProgressFile::kMaxBytes),
                  bytes);
        // A fresh first board instead, every mission of it one the game can make.
        EXPECT_EQ(VarKeeper::GetMissionsCount(), 5);
        for (const Mission& m : VarKeeper::GetMissions()) {
            EXPECT_GE(m.TofuRequired, 1);
            EXPECT_LE(m.TofuRequired, 2);
            EXPECT_EQ(m.TrackLength, 500);
        }
    }
}

} // namespace
