#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A mission given on the command line: ROAD,BIOME,LENGTH,TOFU,DIFFICULTY,OBSTACLE,TRAFFIC.
struct MissionDefinition {
    int roadType = 0;    // 0 one-way, 1 two-way, 2 four-way
    int biome = 0;       // 0 grass, 1 desert, 2 winter
    int trackLength = 0; // in road steps
    int tofuRequired = 0;
    int trackDifficulty = 0;
    bool obstacle = false;
    bool traffic = false;
};

// What the game was started with.
struct LaunchOptions {
    bool headless = false;
    std::optional<uint64_t> seed;
    std::optional<std::string> dataDir;
    std::optional<std::pair<int, int>> size;
    bool fullscreen = false;
    std::optional<int> frames;
    std::optional<std::string> screenshot;
    std::optional<std::string> scene;
    std::optional<int> mission;
    std::optional<MissionDefinition> missionDefinition;
    std::optional<std::string> cloud;
    bool autopilot = false;
    std::optional<int> autoplayRuns;
    std::optional<std::string> bench;
    // Debug: the levels (1..6) of the office, tofu production, storage and garage, set before the office
    // opens.
    std::optional<std::array<int, 4>> roomLevels;
    // Debug: the office room (1..4) shown once the office opens.
    std::optional<int> officeRoom;
    // Debug: the office panel opened once the office opens ("missions", "upgrade-tofu", ...).
    std::optional<std::string> officePanel;
    bool help = false;
    bool version = false;
    // The flags that were given, in order (for messages).
    std::vector<std::string> given;
};

// Reads the command line; unknown or malformed arguments are reported as an error text.
class CommandLine {
public:
    // The result of parsing: the options, or a message that says what is wrong.
    struct Result {
        LaunchOptions options;
        std::string error;
        // Whether the arguments were understood.
        bool ok() const { return error.empty(); }
    };
    // Parses the arguments after the program name.
    static Result Parse(const std::vector<std::string>& args);
    // The --help text.
    static std::string Usage();
    // The options the running game was started with.
    static const LaunchOptions& current();
    // Sets the options of the running game (main, tests).
    static void SetCurrent(LaunchOptions options);
    // The office panels --office-panel can open.
    static const std::vector<std::string>& OfficePanelNames();
};
