// A seeded autoplay session of the built game, killed right after each of its writes to the disk in turn
// (SOYROAD_KILL_AFTER_WRITE), then started again: whatever the point, the progress found is a whole state of
// the session, never an upgrade paid but not built or a run counted but not paid.

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <gtest/gtest.h>

#include "platform/storage/DataFile.h"
#include "state/VarKeeper.h"
#include "support/GameProcess.h"
#include "support/TempDirectory.h"

namespace {

// The values of the store that the session changes together.
struct Stored {
    // These values stand when a file is missing or cannot be opened. A store that does not open
    // keeps level 0, which Torn reports; a board of -1 tells a missing file from an empty board.
    int races = 0, money = 0, level = 0, exp = 0, board = -1;
    // The order is shared with the key list in Read and the names in RoomIndex; all three must
    // change together.
    int rooms[4] = {1, 1, 1, 1}; // office, tofu, storage, garage
};

// Reads the database through SQLite itself and read-only, so that looking at the state neither
// creates nor changes it.
Stored Read(const std::filesystem::path& folder) {
    Stored stored;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((folder / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        // A key that is absent gives the value of a fresh player, such as 1800 coins, because a
        // session killed early may not have stored it yet.
        auto number = [db](const char* key, int absent) {
            sqlite3_stmt* row = nullptr;
            int value = absent;
            if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &row, nullptr) ==
                SQLITE_OK) {
                sqlite3_bind_text(row, 1, key, -1, SQLITE_STATIC);
                // Drops the fraction of the experience; Torn cuts the reported figure the same way
                // before comparing.
                if (sqlite3_step(row) == SQLITE_ROW) value = static_cast<int>(sqlite3_column_double(row, 0));
            }
            sqlite3_finalize(row);
            return value;
        };
        stored.races = number("completed_races", 0);
        stored.money = number("player_money", 1800);
        stored.level = number("player_lvl", 1);
        stored.exp = number("player_exp", 0);
        const char* rooms[4] = {"office_level", "tofu_level", "storage_level", "garage_level"};
        for (int i = 0; i < 4; ++i)
            stored.rooms[i] = number(rooms[i], 1);
    }
    // Outside the branch because a failed open can still hand back a handle to close; closing null
    // does nothing.
    sqlite3_close(db);
    if (DataFile::Exists(folder / "missions.dat"))
        stored.board = static_cast<int>(
            VarKeeper::ParseMissions(DataFile::ReadAll(folder / "missions.dat", 1 << 20)).size());
    return stored;
}

// Gives -1 for a purchase that is no room, whose cost Torn then leaves out.
int RoomIndex(const std::string& what) {
    const char* names[4] = {"office", "tofu", "storage", "garage"};
    for (int i = 0; i < 4; ++i)
        if (what == names[i]) return i;
    return -1;
}

// Why `s` is no whole state of the session that `run` reports, or nothing when it is one.
std::string Torn(const Stored& s, const nlohmann::json& run) {
    if (s.races == 0) {
        // Before the run is paid: only upgrades, each with its price.
        int paid = 0;
        // Counts a purchase as paid when its room has reached the level bought. With a level 2
        // tofu press for 1200, a stored level of 2 requires 600 coins and a stored level of 1 the
        // full 1800; any mix is torn.
        for (const nlohmann::json& bought : run["bought"]) {
            int room = RoomIndex(bought["what"].get<std::string>());
            if (room >= 0 && s.rooms[room] >= bought["level"].get<int>()) paid += bought["cost"].get<int>();
        }
        if (s.money != 1800 - paid)
            return "money " + std::to_string(s.money) + " with upgrades worth " + std::to_string(paid);
        if (s.exp != 0 || s.level != 1) return "experience before the run was paid";
        return "";
    }
    if (s.races != 1) return std::to_string(s.races) + " runs counted";
    // Once the run is counted, its pay, experience and board must all be there too.
    if (s.money != run["money_after"].get<int>() ||
        s.exp != static_cast<int>(run["exp_after"].get<double>()) || s.level != run["level"].get<int>() ||
        s.board != run["board_after"].get<int>())
        return "a counted run with money " + std::to_string(s.money) + ", experience " +
               std::to_string(s.exp) + ", board " + std::to_string(s.board);
    return "";
}

} // namespace

// Plays the session once undisturbed for its report, then replays it with the kill one write later
// each time, restarts the game on what was left and holds the result against that report.
TEST(CrashPointTest, AGameKilledRightAfterAnyWriteStartsAgainOnAWholeState) {
    const char* shipped = std::getenv("SOYROAD_ASSETS");
    ASSERT_TRUE(shipped) << "the tests run with SOYROAD_ASSETS set";
    TempDirectory scratch;
    // The fixed seed makes each replay the same session, which is what lets one report judge them
    // all.
    const std::vector<std::string> session = {"--headless", "--autoplay", "1",   "--seed",
                                              "1",          "--cloud",    "none"};
    const std::vector<std::string> start = {"--headless", "--frames", "1", "--cloud", "none"};

    // Takes the arguments by value, so the shared lists stay as they are while each process gets
    // its own data directory.
    auto withData = [](std::vector<std::string> args, const std::filesystem::path& data) {
        args.insert(args.end(), {"--data-dir", data.string()});
        return args;
    };
    GameOutcome whole = RunGameProcess(scratch.path(), withData(session, scratch.path() / "whole"), shipped);
    ASSERT_EQ(whole.status, 0) << whole.errors;
    const nlohmann::json run = nlohmann::json::parse(whole.output);
    ASSERT_TRUE(run["completed"].get<bool>());
    // Shows that Torn accepts the finished session before it is used to judge the killed ones.
    ASSERT_EQ(Torn(Read(scratch.path() / "whole"), run), "");

    int points = 0, torn = 0;
    // The loop normally ends at the break; the limit only keeps it from running on if the kills
    // never stop.
    for (int point = 1; point < 1000; ++point) {
        const std::filesystem::path data = scratch.path() / ("killed-" + std::to_string(point));
        GameOutcome killed = RunGameProcess(scratch.path(), withData(session, data), shipped,
                                            {{"SOYROAD_KILL_AFTER_WRITE", std::to_string(point)}});
        if (killed.status == 0) break; // the session has fewer writes than this
        // A process ended by a signal is reported as 128 plus its number, here 128 + 9 = 137. Any
        // other status means the session failed by itself.
        ASSERT_EQ(killed.status, 128 + SIGKILL) << "after write " << point << ": " << killed.errors;
        ++points;
        // The restart comes before the reading, so what is judged is the state the game recovers
        // to.
        GameOutcome again = RunGameProcess(scratch.path(), withData(start, data), shipped);
        EXPECT_EQ(again.status, 0) << "after write " << point << ": " << again.errors;
        std::string why = Torn(Read(data), run);
        // Records the failure without stopping, so one run lists every torn point.
        if (!why.empty()) {
            ++torn;
            ADD_FAILURE() << "killed after write " << point << ": " << why;
        }
        for (const auto& entry : std::filesystem::directory_iterator(data)) {
            std::string name = entry.path().filename().string();
            // A kill must not leave a file the start takes for damaged, and temporary files of
            // interrupted writes must be gone after it.
            EXPECT_TRUE(name.find(".bad") == std::string::npos && !DataFile::IsTemporaryName(name))
                << "after write " << point << " the start left " << name;
        }
    }
    // Without this the test would pass untested if the variable had no effect and the first
    // session simply finished.
    EXPECT_GT(points, 10);
    RecordProperty("crashPoints", points);
    RecordProperty("tornStates", torn);
    std::cout << "game crash points tried: " << points << ", torn states found: " << torn << "\n";
}
