#pragma once
#include <filesystem>
#include <string>
#include <vector>

// The game's log: every line goes to stderr and to log.txt in the data directory.
class Debug {
public:
    // Writes an information line.
    static void Log(const std::string& message);
    // Writes a warning line.
    static void LogWarning(const std::string& message);
    // Writes an error line.
    static void LogError(const std::string& message);
    // The last lines written (at most 256), oldest first, without their level prefix.
    static const std::vector<std::string>& recentLines();
    // Whether any recent line contains text.
    static bool RecentlyLogged(const std::string& text);
    // Sends the log to this file as well (appending); an empty path stops writing to a file.
    static void SetLogFile(const std::filesystem::path& path);
    // Switches the copy on stderr on or off (tests keep their output quiet).
    static void SetEcho(bool echo);
    // Forgets the recent lines and closes the file (fresh-process state).
    static void Reset();
};
