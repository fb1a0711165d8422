// Two games started on one data folder: the second says so, ends with status 1 and touches nothing.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/GameProcess.h"
#include "support/TempDirectory.h"

namespace {

// Every file of `folder` with its contents.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        files[entry.path().filename().string()] = text.str();
    }
    return files;
}

// Whether some process holds the lock of the data folder `folder`.
bool Held(const std::filesystem::path& folder) {
    int fd = ::open((folder / "soyroad.lock").c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

} // namespace

TEST(DataFolderTest, ASecondGameOnTheSameFolderSaysSoAndLeavesTheFirstAlone) {
    const char* shipped = std::getenv("SOYROAD_ASSETS");
    ASSERT_TRUE(shipped) << "the tests run with SOYROAD_ASSETS set";
    TempDirectory scratch;
    const std::filesystem::path data = scratch.path() / "data";
    std::filesystem::create_directories(scratch.path() / "first");
    std::filesystem::create_directories(scratch.path() / "second");
    const std::vector<std::string> args = {"--headless", "--cloud", "none", "--data-dir", data.string()};

    std::vector<std::string> firstArgs = args;
    firstArgs.insert(firstArgs.end(), {"--frames", "100000000"});
    RunningGame first = StartGameProcess(scratch.path() / "first", firstArgs, shipped);
    // The first game has the folder once its lock is held and its office stands.
    for (int wait = 0; wait < 600 && !(Held(data) && std::filesystem::exists(data / "missions.dat")); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(Held(data)) << "the first game did not take its data folder";
    // Held still while the second one tries, so that whatever changes in the folder is the second's doing.
    ::kill(first.pid, SIGSTOP);
    const auto before = Snapshot(data);

    std::vector<std::string> secondArgs = args;
    secondArgs.insert(secondArgs.end(), {"--frames", "1"});
    GameOutcome second = RunGameProcess(scratch.path() / "second", secondArgs, shipped);
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.errors.find("another game is running on " + data.string()), std::string::npos)
        << second.errors;
    EXPECT_EQ(Snapshot(data), before);

    ::kill(first.pid, SIGKILL);
    ::kill(first.pid, SIGCONT);
    EXPECT_EQ(WaitForGameProcess(first).status, 128 + SIGKILL);
    // A killed game gives its folder up: the next start plays on it.
    GameOutcome third = RunGameProcess(scratch.path() / "second", secondArgs, shipped);
    EXPECT_EQ(third.status, 0) << third.errors;
}
