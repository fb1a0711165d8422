// Kills a process that keeps writing progress (SIGKILL, at seeded random moments, many times over) and
// checks that the progress store and both progress files always read back as the last or the previous
// state written.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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
