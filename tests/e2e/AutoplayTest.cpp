// The game playing itself from a fresh install: whole delivery runs through the office's and the race's own
// buttons, one report line per run, and a progress store that agrees with every line.

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/storage/PlayerPrefs.h"
#include "support/GameProcess.h"
#include "support/TempDirectory.h"

namespace {
std::vector<nlohmann::json> Lines(const std::string& output) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line)); // stdout holds the report lines and nothing else
    return lines;
}

// Experience counted from the start of level 1 (a level costs 500 x level x level), so that the runs that
// cross a level-up compare too.
double LifetimeExperience(int level, double exp) {
    for (int l = 1; l < level; ++l)
        exp += 500.0 * l * l;
    return exp;
}

// The progress store the game left on disk.
struct Store {
    int money = 0, level = 0, completedRaces = 0, tofuLevel = 0;
    float exp = 0;
    bool officeTutorialDone = false, raceTutorialDone = false;
};
Store ReadStore(const std::filesystem::path& data) {
    PlayerPrefs::Reset();
    PlayerPrefs::Open(data / "prefs.sqlite3");
    Store s{PlayerPrefs::GetInt("player_money"),    PlayerPrefs::GetInt("player_lvl", 1),
            PlayerPrefs::GetInt("completed_races"), PlayerPrefs::GetInt("tofu_level", 1),
            PlayerPrefs::GetFloat("player_exp"),    PlayerPrefs::HasKey("office_tutorial"),
            PlayerPrefs::HasKey("race_tutorial")};
    PlayerPrefs::Reset();
    return s;
}
} // namespace

TEST(AutoplayTest, RunsAreDrivenFromTheOfficeAndTheStoreAgreesWithEveryReport) {
    TempDirectory scratch;
    const char* assets = std::getenv("SOYROAD_ASSETS");
    ASSERT_NE(assets, nullptr) << "the tests run with SOYROAD_ASSETS set";
    const std::filesystem::path data = scratch.path() / "data";
    const std::vector<std::string> common = {"--headless",  "--seed",  "5",   "--data-dir",
                                             data.string(), "--cloud", "none"};

    // Two runs in one session, then one more in a second session that carries on from the stored progress.
    std::vector<nlohmann::json> runs;
    int completed = 0;
    for (int runsInSession : {2, 1}) {
        std::vector<std::string> args = common;
        args.insert(args.end(), {"--autoplay", std::to_string(runsInSession)});
        const GameOutcome outcome = RunGameProcess(scratch.path(), args, assets);
        ASSERT_EQ(outcome.status, 0) << outcome.errors;
        const std::vector<nlohmann::json> lines = Lines(outcome.output);
        ASSERT_EQ(lines.size(), static_cast<size_t>(runsInSession)) << outcome.output;

        int runInSession = 0;
        for (const nlohmann::json& line : lines) {
            SCOPED_TRACE(line.dump());
            EXPECT_EQ(line["run"], ++runInSession);
            const bool finished = line["completed"];
            completed += finished;
            // The results paid what they showed, and the run took its mission off the board.
            EXPECT_EQ(line["money_after"].get<int>() - line["money_before"].get<int>(),
                      line["coins_earned"].get<int>());
            EXPECT_DOUBLE_EQ(LifetimeExperience(line["level"], line["exp_after"]) -
                                 LifetimeExperience(line["level_before"], line["exp_before"]),
                             line["exp_earned"].get<double>());
            EXPECT_EQ(line["board_after"].get<int>(), line["board_before"].get<int>() - (finished ? 1 : 0));
            EXPECT_LE(line["required"].get<int>(), 4) << "a fresh player's car carries four boxes";
            EXPECT_LE(line["delivered"].get<int>(), line["required"].get<int>());
            if (finished) {
                EXPECT_GT(line["coins_earned"].get<int>(), 0);
            }
            // Between two runs the only money spent is what the office's purchases cost.
            int spent = 0;
            for (const nlohmann::json& purchase : line["bought"])
                spent += purchase["cost"].get<int>();
            if (!runs.empty()) {
                EXPECT_EQ(line["money_before"].get<int>(), runs.back()["money_after"].get<int>() - spent);
            }
            EXPECT_GT(line["rss_mb"].get<double>(), 0);
            runs.push_back(line);
        }

        // What the last report says is what the store holds.
        const Store store = ReadStore(data);
        const nlohmann::json& last = runs.back();
        EXPECT_EQ(store.money, last["money_after"].get<int>());
        EXPECT_EQ(store.level, last["level"].get<int>());
        EXPECT_FLOAT_EQ(store.exp, last["exp_after"].get<float>());
        EXPECT_EQ(store.completedRaces, completed);
        // Both tutorials were read through with their own buttons on the first runs.
        EXPECT_TRUE(store.officeTutorialDone);
        EXPECT_TRUE(store.raceTutorialDone);
    }

    // A fresh player starts with 1 800 coins at level 1, where the second tofu press level (1 200) is the one
    // thing for sale: the first visit buys it, and the store keeps it.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0]["money_before"], 1800 - 1200);
    ASSERT_EQ(runs[0]["bought"].size(), 1u);
    EXPECT_EQ(runs[0]["bought"][0]["what"], "tofu");
    EXPECT_EQ(runs[0]["bought"][0]["level"], 2);
    EXPECT_EQ(runs[0]["bought"][0]["cost"], 1200);
    EXPECT_EQ(ReadStore(data).tofuLevel, 2);
}

TEST(AutoplayTest, AnAutoplayThatCannotPlayItsRunsSaysSoAndFails) {
    TempDirectory scratch;
    const char* assets = std::getenv("SOYROAD_ASSETS");
    ASSERT_NE(assets, nullptr) << "the tests run with SOYROAD_ASSETS set";
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* mentions;
    };
    const Case cases[] = {
        // Cut short: the frames end before the first run does, which is no success.
        {{"--autoplay", "2", "--frames", "30"}, 1, "--frames ended the autoplay after 0 of 2 runs"},
        // It plays from the office, so it cannot start in a race.
        {{"--autoplay", "1", "--scene", "TrackScene"}, 2, "cannot be used with --scene"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless", "--data-dir", (scratch.path() / "data").string(),
                                         "--cloud", "none"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const GameOutcome outcome = RunGameProcess(scratch.path(), args, assets);
        EXPECT_EQ(outcome.status, c.status) << outcome.errors;
        EXPECT_NE(outcome.errors.find(c.mentions), std::string::npos) << outcome.errors;
        EXPECT_EQ(outcome.output, "") << "no run was reported";
    }
}
