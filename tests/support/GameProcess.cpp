/*
 * Runs the game by fork and exec, sends its two output streams to files in the scratch folder and
 * reads them back once the child has ended. The file names are fixed, so games running at the same
 * time need a scratch folder each, and the folder must already exist.
 */
#include "support/GameProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
// A file that cannot be opened yields an empty string.
std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

GameOutcome RunGameProcess(const std::filesystem::path& scratch, const std::vector<std::string>& args,
                           const std::string& assets, const GameEnvironment& environment) {
    return WaitForGameProcess(StartGameProcess(scratch, args, assets, environment));
}

RunningGame StartGameProcess(const std::filesystem::path& scratch, const std::vector<std::string>& args,
                             const std::string& assets, const GameEnvironment& environment) {
#ifdef SOYROAD_EXECUTABLE
    std::vector<std::string> all = {SOYROAD_EXECUTABLE};
#else
    std::vector<std::string> all = {"soyroad"};
#endif
    all.insert(all.end(), args.begin(), args.end());
    const std::filesystem::path outputFile = scratch / "stdout.txt";
    const std::filesystem::path errorsFile = scratch / "stderr.txt";
    pid_t child = fork();
    if (child == 0) {
        int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        // Set before the caller's variables, so an entry of the same name in `environment` wins.
        setenv("SOYROAD_ASSETS", assets.c_str(), 1);
        for (const auto& [name, value] : environment)
            setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output
        // inherited from the test process.
        _exit(127);
    }
    return {child, scratch};
}

GameOutcome WaitForGameProcess(const RunningGame& game) {
    GameOutcome outcome;
    int status = 0;
    waitpid(game.pid, &status, 0);
    // A child ended by signal 11 reports 139.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.output = Contents(game.scratch / "stdout.txt");
    outcome.errors = Contents(game.scratch / "stderr.txt");
    return outcome;
}
