// The program given what it cannot work with: a clear message, a non-zero status and nothing lost.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/GameProcess.h"
#include "support/TempDirectory.h"

namespace {
// Runs the game with `args` after --headless --frames 1 --cloud none.
GameOutcome RunGame(const std::filesystem::path& scratch, std::vector<std::string> args,
                    const std::string& assets) {
    std::vector<std::string> all = {"--headless", "--frames", "1", "--cloud", "none"};
    all.insert(all.end(), args.begin(), args.end());
    return RunGameProcess(scratch, all, assets);
}

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

TEST(BadInputTest, WhatTheGameCannotUseEndsItWithAReasonAndLeavesTheProgressAlone) {
    TempDirectory scratch;
    const std::filesystem::path root = scratch.path();
    const char* shipped = std::getenv("SOYROAD_ASSETS");
    ASSERT_NE(shipped, nullptr) << "the tests run with SOYROAD_ASSETS set";
    const std::string assets = shipped;
    // A data directory with progress in it, which no failed start may touch.
    const std::filesystem::path data = root / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "missions.dat") << "the player's board";
    std::ofstream(root / "a-file") << "not a directory";
    std::filesystem::create_directories(root / "no-assets");

    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string assets;
        int status;
        const char* mentions;
    };
    const std::vector<Case> cases = {
        {"a malformed flag", {"--data-dir", data.string(), "--size", "0x0"}, assets, 2, "--size"},
        {"a data directory that is a file",
         {"--data-dir", (root / "a-file").string()},
         assets,
         1,
         "cannot keep progress"},
        {"a data directory inside a file",
         {"--data-dir", (root / "a-file" / "sub").string()},
         assets,
         1,
         "cannot keep progress"},
        {"missing assets",
         {"--data-dir", data.string()},
         (root / "no-assets").string(),
         1,
         "a game file is missing"},
        {"figures for a directory that is not there",
         {"--data-dir", data.string(), "--bench", (root / "nowhere" / "b.json").string()},
         assets,
         2,
         "--bench"},
        {"a screenshot for a directory that is not there",
         {"--data-dir", data.string(), "--screenshot", (root / "nowhere" / "s.png").string()},
         assets,
         2,
         "--screenshot"},
    };
    for (const Case& c : cases) {
        GameOutcome outcome = RunGame(root, c.args, c.assets);
        EXPECT_EQ(outcome.status, c.status) << c.what << ": " << outcome.errors;
        EXPECT_NE(outcome.errors.find(c.mentions), std::string::npos) << c.what << ": " << outcome.errors;
        EXPECT_EQ(outcome.errors.find("terminate called"), std::string::npos) << c.what;
        EXPECT_EQ(Contents(data / "missions.dat"), "the player's board") << c.what;
        EXPECT_FALSE(std::filesystem::exists(data / "prefs.sqlite3"))
            << c.what << " started writing progress";
    }
}
