/*
 * Fires four analytics events from a known player state, then reads the log they leave in the
 * fixture's data directory. Player state and the analytics service are reset first, because both
 * are static and would carry over between tests. Each line of the log is parsed on its own and
 * compared with a table of names and parameters.
 */
#include "shell/AnalyticsManager.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/services/Analytics.h"
#include "state/VarKeeper.h"
#include "support/EngineFixture.h"

namespace {

class AnalyticsManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        VarKeeper::ResetStatics();
        Analytics::Reset();
    }
    void TearDown() override {
        VarKeeper::ResetStatics();
        EngineTest::TearDown();
    }
    // The ordered JSON type keeps parameters as written; the plain one sorts its keys, which would
    // defeat the order check. A missing file gives an empty list, and a malformed line throws.
    std::vector<nlohmann::ordered_json> Lines() const {
        std::ifstream file(dataDir() / "analytics.jsonl");
        std::vector<nlohmann::ordered_json> lines;
        for (std::string line; std::getline(file, line);) {
            lines.push_back(nlohmann::ordered_json::parse(line));
        }
        return lines;
    }
};

TEST_F(AnalyticsManagerTest, EventsAreJsonLinesWithTheirParametersInOrder) {
    VarKeeper::SetPlayerLevel(3);
    VarKeeper::IncreaseCompletedRaces();
    AnalyticsManager::ViewAd("rewarded \"bonus\"");
    AnalyticsManager::BuyCar("kinu_hatch");
    AnalyticsManager::RateTheApp();
    AnalyticsManager::LevelUp();
    auto lines = Lines();
    // This has to stop the test on a mismatch: the loop runs over the lines but also indexes the
    // four-row table.
    ASSERT_EQ(lines.size(), 4u);
    const std::pair<const char*, std::vector<std::string>> expected[] = {
        {"ViewAd", {"AdType", "AppVersion", "PlayerLvl"}},
        {"BuyCar", {"Car", "AppVersion", "PlayerLvl"}},
        {"RateTheApp", {"AppVersion", "PlayerLvl", "CompletedRaces"}},
        {"LevelUp",
         {"PlayerLvl", "Money", "OfficeLvl", "TofuLvl", "StorageLvl", "GarageLvl", "CompletedRaces",
          "AppVersion"}},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["event"], expected[i].first);
        EXPECT_EQ(lines[i]["time"], kStartUtc);
        std::vector<std::string> names;
        for (const auto& [name, value] : lines[i]["parameters"].items()) {
            names.push_back(name);
        }
        EXPECT_EQ(names, expected[i].second) << expected[i].first;
        EXPECT_EQ(lines[i]["parameters"]["PlayerLvl"], 3);
        EXPECT_EQ(lines[i]["parameters"]["AppVersion"], Application::version());
    }
    // The quotes inside the value show that it is escaped on writing.
    EXPECT_EQ(lines[0]["parameters"]["AdType"], "rewarded \"bonus\"");
    EXPECT_EQ(lines[1]["parameters"]["Car"], "kinu_hatch");
    EXPECT_EQ(lines[2]["parameters"]["CompletedRaces"], 1);
    EXPECT_EQ(lines[3]["parameters"]["Money"], 1800);
}

} // namespace
