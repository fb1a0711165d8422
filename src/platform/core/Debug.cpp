/*
 * Sends each message to stderr, an optional file and a bounded in-memory history, all held in one
 * function-local state. The three log calls differ only in the prefix they pass to Write, and the
 * history keeps the bare message, so searches never match on a prefix.
 */
#include "platform/core/Debug.h"

#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>

namespace {
constexpr size_t kRecentLines = 256;

struct LogState {
    std::vector<std::string> recent;
    std::ofstream file;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(const char* level, const std::string& message) {
    LogState& s = State();
    if (s.echo) std::cerr << level << message << '\n';
    if (s.file.is_open()) s.file << level << message << '\n' << std::flush;
    // Drops the oldest line before adding, so the 257th message pushes out the first and the size
    // never passes 256.
    if (s.recent.size() >= kRecentLines) s.recent.erase(s.recent.begin());
    s.recent.push_back(message);
}
} // namespace

void Debug::Log(const std::string& message) {
    Write("", message);
}
void Debug::LogWarning(const std::string& message) {
    Write("warning: ", message);
}
void Debug::LogError(const std::string& message) {
    Write("error: ", message);
}

const std::vector<std::string>& Debug::recentLines() {
    return State().recent;
}

bool Debug::RecentlyLogged(const std::string& text) {
    for (const auto& line : State().recent)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void Debug::SetLogFile(const std::filesystem::path& path) {
    LogState& s = State();
    // An ofstream that is already open refuses a second open, so the old file is closed first.
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return;
    std::error_code ignored;
    // A directory error is ignored here because it shows up as the failed open below.
    std::filesystem::create_directories(path.parent_path(), ignored);
    s.file.open(path, std::ios::app);
    if (!s.file.is_open()) std::cerr << "warning: cannot write the log file " << path.string() << '\n';
}

void Debug::SetEcho(bool echo) {
    State().echo = echo;
}

void Debug::Reset() {
    LogState& s = State();
    s.recent.clear();
    if (s.file.is_open()) s.file.close();
}
