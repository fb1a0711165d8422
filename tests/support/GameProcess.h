#pragma once
// The built game run as a child process, for the end-to-end tests.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// What the game did: its exit status (128 + the signal when a signal ended it) and what it wrote.
struct GameOutcome {
    int status = -1;
    std::string output;
    std::string errors;
};

// Environment variables set for the child, as name and value.
using GameEnvironment = std::vector<std::pair<std::string, std::string>>;

// Runs the game (SOYROAD_EXECUTABLE) with `args`, the environment variable SOYROAD_ASSETS set to `assets`
// and those of `environment`, and its output and error output kept in files under `scratch`; waits for it
// to end.
GameOutcome RunGameProcess(const std::filesystem::path& scratch, const std::vector<std::string>& args,
                           const std::string& assets, const GameEnvironment& environment = {});

// A game started by StartGameProcess: its process id and where its output goes.
struct RunningGame {
    int pid = -1;
    std::filesystem::path scratch;
};

// Starts the game as RunGameProcess does, without waiting for it.
RunningGame StartGameProcess(const std::filesystem::path& scratch, const std::vector<std::string>& args,
                             const std::string& assets, const GameEnvironment& environment = {});
// Waits for a started game to end.
GameOutcome WaitForGameProcess(const RunningGame& game);
