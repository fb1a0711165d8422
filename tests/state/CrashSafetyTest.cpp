// Kills a process that keeps writing progress (SIGKILL, at seeded random moments, many times over, and right
// after each single write of a session) and checks that the progress store and both progress files always
// read back as the state before or after a whole change.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Application.h"
#include "platform/storage/DataFile.h"
#include "platform/storage/DurableWrites.h"
#include "platform/storage/NrbfReader.h"
#include "platform/storage/PlayerPrefs.h"
#include "state/ProgressFile.h"
#include "state/StateFixture.h"

namespace {
using CrashSafetyTest = StateTest;

constexpr int kIterations = 80;
// Missions the writer adds are told apart from the generated first board by their road: the board never
// generates four-way roads.
bool ByWriter(const VarKeeper::Mission& m) {
    return m.roadType == RoadType::FourWay;
}

// The cars owned at a step: the first car always, the others by the step's low bits.
std::vector<std::string> CarsAt(int step) {
    std::vector<std::string> cars = {"carina"};
    const char* others[] = {"hatch", "coupe", "wagon"};
    for (int bit = 0; bit < 3; ++bit)
        if (step & (1 << bit)) cars.push_back(others[bit]);
    std::sort(cars.begin(), cars.end());
    return cars;
}

// What one store reads back as: the step it holds, or -1 when it holds no step consistently.
struct ReadBack {
    int money, exp, text, missions;
    std::optional<std::vector<std::string>> cars; // nothing while no garage was written
};

int ParseStepText(const std::string& text) {
    if (text.empty()) return 0;
    if (text.rfind("step ", 0) != 0) return -1;
    try {
        return std::stoi(text.substr(5));
    } catch (...) {
        return -1;
    }
}

ReadBack ReadStores(std::string& problems) {
    ReadBack r{};
    r.money = PlayerPrefs::GetInt("player_money", 0);
    r.exp = static_cast<int>(PlayerPrefs::GetFloat("player_exp", 0));
    r.text = ParseStepText(PlayerPrefs::GetString("crash_step", ""));
    PlayerPrefs::Reset(); // no SQLite connection may be open across the next fork

    // The board: the generated missions first, then the writer's, one per step.
    std::function<std::vector<VarKeeper::Mission>(std::span<const std::uint8_t>)> parseMissions =
        VarKeeper::ParseMissions;
    r.missions = 0;
    if (auto board = ProgressFile::Load("missions.dat", parseMissions)) {
        for (const VarKeeper::Mission& m : *board) {
            if (!ByWriter(m)) {
                if (r.missions != 0) problems += "a generated mission after the writer's; ";
                continue;
            }
            r.missions += 1;
        }
    }

    std::function<std::vector<std::string>(std::span<const std::uint8_t>)> parseCars =
        [](std::span<const std::uint8_t> bytes) { return NrbfReader::ReadStringArray(bytes); };
    r.cars = ProgressFile::Load("vehicles.dat", parseCars);
    if (r.cars) std::sort(r.cars->begin(), r.cars->end());
    return r;
}

// The writer: carries on from step `from`, and after each step reports it on `report`. Never returns.
[[noreturn]] void Write(const std::function<void()>& createStores, int from, int report) {
    try {
        createStores();
        for (int step = from;; ++step) {
            VarKeeper::SetPlayerMoney(step);
            VarKeeper::SetPlayerExp(step);
            PlayerPrefs::SetString("crash_step", "step " + std::to_string(step));
            // A step the killed writer had already put on the board is not added twice.
            const auto& board = VarKeeper::GetMissions();
            if (std::count_if(board.begin(), board.end(), ByWriter) < step) {
                VarKeeper::Mission mission(Biome::Grass, RoadType::FourWay, false, false, 1);
                mission.TofuRequired = 1 + step % 7;
                mission.TrackLength = 500;
                VarKeeper::AddMission(mission);
            }
            VarKeeper::instanceRef->SetAvailableCars(CarsAt(step));
            if (::write(report, &step, sizeof step) != sizeof step) _exit(3);
        }
    } catch (...) {
        _exit(2);
    }
}
} // namespace

TEST_F(CrashSafetyTest, AKilledWriterLeavesTheLastOrThePreviousStateOfEveryStore) {
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicroseconds(0, 100000);
    int done = 0; // the last step the writer reported finished
    int killedMidStep = 0;
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            Write([this] { CreateStores(); }, done + 1, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself (status " << status << ") in iteration " << iteration;
        int step = 0;
        while (read(pipeEnds[0], &step, sizeof step) == sizeof step)
            done = std::max(done, step);
        close(pipeEnds[0]);

        std::string problems;
        ReadBack r = ReadStores(problems);
        SCOPED_TRACE("iteration " + std::to_string(iteration) + ", last finished step " +
                     std::to_string(done));
        EXPECT_EQ(problems, "");
        // In the order of writing: a later store holds the next step only if every earlier one does.
        std::vector<std::pair<const char*, int>> order = {
            {"money", r.money}, {"experience", r.exp}, {"step text", r.text}, {"board", r.missions}};
        bool next = true;
        for (auto [what, value] : order) {
            EXPECT_TRUE(value == done || value == done + 1) << what << " holds step " << value;
            if (value == done + 1) {
                EXPECT_TRUE(next) << what << " holds the next step though an earlier write does not";
                killedMidStep += 1;
            } else {
                next = false;
            }
        }
        bool garageNow = done == 0 ? !r.cars : r.cars == CarsAt(done);
        bool garageNext = next && r.cars == CarsAt(done + 1);
        EXPECT_TRUE(garageNow || garageNext)
            << "the garage holds " << ::testing::PrintToString(r.cars.value_or(std::vector<std::string>{}));
        for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
            EXPECT_EQ(entry.path().filename().string().find(".bad"), std::string::npos)
                << entry.path() << " was set aside as damaged";
        if (HasFailure()) return;
    }
    // The moments must have fallen inside steps too, or the test proves little.
    EXPECT_GT(done, kIterations / 4);
    RecordProperty("steps", done);
    RecordProperty("killedMidStep", killedMidStep);
    EXPECT_GT(killedMidStep, 0);
}

namespace {

// Everything of the progress stored in `folder`, as text: every value of the store and both files' bytes.
std::string StoredProgress(const std::filesystem::path& folder) {
    std::string stored;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((folder / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, kind, quote(value) FROM prefs ORDER BY key", -1, &rows,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(rows) == SQLITE_ROW)
                stored += std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))) + " " +
                          std::to_string(sqlite3_column_int(rows, 1)) + " " +
                          reinterpret_cast<const char*>(sqlite3_column_text(rows, 2)) + "\n";
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    for (const char* name : {"missions.dat", "vehicles.dat"}) {
        if (!DataFile::Exists(folder / name)) continue;
        stored += name;
        for (std::uint8_t byte : DataFile::ReadAll(folder / name, 1 << 20))
            stored += " " + std::to_string(byte);
        stored += "\n";
    }
    return stored;
}

// A short session of one player after the first start at UTC `now`, every kind of change of progress made
// as the game makes it; `changed` is called after each whole change.
void PlaySession(std::int64_t now, const std::function<void()>& changed) {
    {
        // An upgrade: its price and the room level (the upgrade screen).
        VarKeeper::Change purchase;
        VarKeeper::GainPlayerMoney(-1000);
        VarKeeper::SetStorageLevel(2);
    }
    changed();
    // The production clock catches up on 150 s: two batches, each with its clock.
    Application::SetUtcNowOverride(now += 150);
    for (std::int64_t due = VarKeeper::GetTofuCompletedTime() + 60; due <= now; due += 60) {
        VarKeeper::GainTofu(due);
        changed();
    }
    // A run: its tofu is taken, then it is paid with a level-up and leaves the board (the results).
    VarKeeper::SetCurrentMission(0);
    VarKeeper::SpendTofu(VarKeeper::GetMissionRequiredTofu(0));
    changed();
    VarKeeper::GainPlayerExp(700, false);
    {
        VarKeeper::Change payment;
        VarKeeper::IncreaseCompletedRaces();
        VarKeeper::GainPlayerExp(0, true);
        VarKeeper::GainPlayerMoney(3000);
        VarKeeper::DestroyCurrentMission();
    }
    changed();
    // The mission clock adds the mission that fell due.
    Application::SetUtcNowOverride(now += 1000);
    VarKeeper::GenerateMissionDueAt(VarKeeper::GetMissionGenTime() + 500);
    changed();
    // A car: its price, the active car and the garage file.
    VarKeeper::BuyVehicle("hatch");
    changed();
    VarKeeper::SoundOn(false);
    changed();
    // A rewarded video's tofu.
    VarKeeper::GainBonusTofu(3);
    changed();
    {
        // A cloud restore (the settings screen): every value, the cars and a new board.
        VarKeeper::Change restore;
        VarKeeper::SetPlayerLevel(4);
        VarKeeper::SetPlayerExp(100);
        VarKeeper::SetPlayerMoney(9000);
        VarKeeper::SetTotalTofu(3);
        VarKeeper::SetOfficeLevel(3);
        VarKeeper::SetTofuLevel(2);
        VarKeeper::SetStorageLevel(3);
        VarKeeper::SetGarageLevel(2);
        VarKeeper::instanceRef->SetAvailableCars({"carina", "coupe"});
        VarKeeper::instanceRef->RegenerateMissions();
        PlayerPrefs::SetInt("office_tutorial", 1);
        PlayerPrefs::SetInt("race_tutorial", 1);
    }
    changed();
}

// Files of `folder` that a start must not leave behind: copies set aside as damaged, temporary files.
std::vector<std::string> Leftovers(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.find(".bad") != std::string::npos || DataFile::IsTemporaryName(name)) found.push_back(name);
    }
    return found;
}

} // namespace

TEST_F(CrashSafetyTest, KilledRightAfterAnyWriteTheProgressIsTheStateBeforeOrAfterAWholeChange) {
    // The session once, with every write and the state after every whole change recorded. The first
    // start is the first change; state 0 is a folder with nothing in it.
    std::vector<std::string> writes;
    std::vector<int> ends = {0};
    std::vector<std::string> states = {StoredProgress(dataDir() / "nothing")};
    const std::filesystem::path recorded = dataDir() / "recorded";
    std::filesystem::create_directories(recorded);
    DurableWrites::Reset();
    DurableWrites::Watch([&](int, const std::string& what) { writes.push_back(what); });
    auto changed = [&] {
        ends.push_back(DurableWrites::Total());
        states.push_back(StoredProgress(recorded));
    };
    RestartIn(recorded);
    changed();
    PlaySession(kStartUtc, changed);
    DurableWrites::Reset();
    Engine::Reset();
    PlayerPrefs::Reset(); // no SQLite connection may be open across a fork
    const int total = static_cast<int>(writes.size());
    ASSERT_GT(total, 20);

    int torn = 0;
    for (int point = 1; point <= total; ++point) {
        const std::filesystem::path folder = dataDir() / ("killed-" + std::to_string(point));
        std::filesystem::create_directories(folder);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            DurableWrites::Reset();
            DurableWrites::KillAfter(point);
            try {
                RestartIn(folder);
                PlaySession(kStartUtc, [] {});
            } catch (...) {
                _exit(2);
            }
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the session was not killed after write " << point << " (status " << status << ")";

        // What the next start finds, once the store has finished what the kill interrupted.
        PlayerPrefs::Open(folder / "prefs.sqlite3");
        PlayerPrefs::Reset();
        const std::string found = StoredProgress(folder);
        // The change that write `point` belongs to: the state before it or after it, nothing in between.
        std::size_t change = 1;
        while (ends[change] < point)
            ++change;
        if (found != states[change - 1] && found != states[change]) {
            ++torn;
            ADD_FAILURE() << "killed after write " << point << " (" << writes[point - 1] << ", change "
                          << change
                          << "): the progress is neither the state before nor the one after that change";
        }
        // The game starts on what it finds and leaves nothing behind.
        EXPECT_NO_THROW(RestartIn(folder)) << "after write " << point;
        EXPECT_EQ(Leftovers(folder), std::vector<std::string>{}) << "after write " << point;
        Engine::Reset();
        PlayerPrefs::Reset();
    }
    RecordProperty("crashPoints", total);
    RecordProperty("tornStates", torn);
    std::cout << "crash points tried: " << total << ", torn states found: " << torn << "\n";
}
