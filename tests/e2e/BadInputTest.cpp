// The program given what it cannot work with: a clear message, a non-zero status and nothing lost.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/GameProcess.h"
#include "support/TempDirectory.h"

namespace {
// Runs the game with `args` after --headless --frames 1 --cloud none, with the variables of `environment`.
GameOutcome RunGame(const std::filesystem::path& scratch, std::vector<std::string> args,
                    const std::string& assets, const GameEnvironment& environment = {}) {
    // One frame is enough to go through the whole start, and makes a start that succeeds end by
    // itself.
    std::vector<std::string> all = {"--headless", "--frames", "1", "--cloud", "none"};
    all.insert(all.end(), args.begin(), args.end());
    return RunGameProcess(scratch, all, assets, environment);
}

// A file that cannot be opened reads as an empty string, so comparing with a non-empty text also
// proves that the file is still there.
std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces what the file held. The stream is a temporary, so it is flushed and closed by the end
// of the statement, before a game process can look at the file.
void Write(const std::filesystem::path& file, const std::string& contents) {
    std::ofstream(file, std::ios::binary) << contents;
}

// The names of the files in `directory` that were set aside as damaged.
std::vector<std::string> SetAside(const std::filesystem::path& directory) {
    // Matches ".bad" anywhere in the name, so numbered ones such as "missions.dat.bad.1" count,
    // and so do directories. The directory has to exist, or the iterator throws.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (entry.path().filename().string().find(".bad") != std::string::npos)
            names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order; sorting lets callers compare with a literal list.
    std::sort(names.begin(), names.end());
    return names;
}

// Gives an empty string when the variable is unset, as building a std::string from a null pointer
// is undefined.
std::string ShippedAssets() {
    const char* shipped = std::getenv("SOYROAD_ASSETS");
    return shipped ? shipped : "";
}
} // namespace

// Runs one bad start per case against the same data directory and looks at that directory after
// each of them, so the case that did damage is the one named in the failure.
TEST(BadInputTest, WhatTheGameCannotUseEndsItWithAReasonAndLeavesTheProgressAlone) {
    TempDirectory scratch;
    const std::filesystem::path root = scratch.path();
    const std::string assets = ShippedAssets();
    ASSERT_FALSE(assets.empty()) << "the tests run with SOYROAD_ASSETS set";
    // A data directory with progress in it, which no failed start may touch.
    const std::filesystem::path data = root / "data";
    // The directories come first: an ofstream does not create missing parents. The board's text
    // only has to be recognisable, as it is compared byte for byte after each case.
    std::filesystem::create_directories(data);
    std::ofstream(data / "missions.dat") << "the player's board";
    std::ofstream(root / "a-file") << "not a directory";
    std::filesystem::create_directories(root / "no-assets");
    // Each text table missing on its own.
    for (const char* table : {"localization.xml", "upgrades.xml"}) {
        // The directory is named after the table it holds, not the one it lacks:
        // "only-upgrades.xml" serves the case without a localization table, and the other way
        // round.
        std::filesystem::path only = root / (std::string("only-") + table);
        std::filesystem::create_directories(only);
        std::filesystem::copy_file(std::filesystem::path(assets) / table, only / table);
    }

    // `mentions` is a piece of text the error output must contain. In these cases status 2 goes
    // with a refused flag or flag value, and status 1 with a data directory or assets that cannot
    // be used.
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string assets;
        int status;
        const char* mentions;
    };
    // A vector and not an array, because one more case is appended below depending on the user.
    std::vector<Case> cases = {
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
        {"no localization table",
         {"--data-dir", data.string()},
         (root / "only-upgrades.xml").string(),
         1,
         "localization.xml"},
        {"no upgrade table",
         {"--data-dir", data.string()},
         (root / "only-localization.xml").string(),
         1,
         "upgrades.xml"},
        {"a scene that does not exist",
         {"--data-dir", data.string(), "--scene", "Nowhere"},
         assets,
         2,
         "Nowhere"},
        // A profile of its own, as the board must exist before its positions can be checked.
        {"a board position past the board",
         {"--data-dir", (root / "fresh").string(), "--mission", "99"},
         assets,
         2,
         "--mission 99"},
    };
    // Permissions do not stop root, so a read-only directory only says something to another user.
    if (::geteuid() != 0) {
        std::filesystem::create_directories(root / "read-only");
        // Replaces the permissions with read and execute for the owner: the directory can still be
        // entered and listed, but nothing can be created in it.
        std::filesystem::permissions(root / "read-only",
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        cases.push_back({"a read-only data directory",
                         {"--data-dir", (root / "read-only").string()},
                         assets,
                         1,
                         "cannot keep progress"});
    }
    for (const Case& c : cases) {
        GameOutcome outcome = RunGame(root, c.args, c.assets);
        EXPECT_EQ(outcome.status, c.status) << c.what << ": " << outcome.errors;
        EXPECT_NE(outcome.errors.find(c.mentions), std::string::npos) << c.what << ": " << outcome.errors;
        // The C++ runtime prints these words when an exception goes uncaught. Such an end has a
        // non-zero status too, and its message could even contain the expected words, so it is
        // ruled out separately.
        EXPECT_EQ(outcome.errors.find("terminate called"), std::string::npos) << c.what;
        // Checked for the cases with another data directory as well, which must not reach this one
        // either.
        EXPECT_EQ(Contents(data / "missions.dat"), "the player's board") << c.what;
        EXPECT_FALSE(std::filesystem::exists(data / "prefs.sqlite3"))
            << c.what << " started writing progress";
    }
}

// Damages three files in different ways and starts twice: the first start must move each one aside
// under a free name and still succeed, the second must find nothing left to complain about.
TEST(BadInputTest, DamagedOrUnreadableProgressIsKeptAsideAndTheGameStartsAfresh) {
    TempDirectory scratch;
    const std::filesystem::path data = scratch.path() / "data";
    std::filesystem::create_directories(data);
    Write(data / "missions.dat", "not a board");
    // Takes the first name the damaged board would get, so the new one has to move on to
    // "missions.dat.bad.1".
    Write(data / "missions.dat.bad", "a board damaged on an earlier day");
    // A run of x has no SQLite header, so it cannot be opened as a database.
    Write(data / "prefs.sqlite3", std::string(4096, 'x'));
    // Unreadable as a file whoever runs the game: a directory where the garage file belongs.
    std::filesystem::create_directories(data / "vehicles.dat");
    // A file within, to show that the directory is moved whole and not emptied.
    Write(data / "vehicles.dat" / "inside", "kept");

    GameOutcome first = RunGame(scratch.path(), {"--data-dir", data.string()}, ShippedAssets());
    EXPECT_EQ(first.status, 0) << first.errors;
    for (const char* said : {"missions.dat is damaged", "vehicles.dat is damaged", "prefs.sqlite3.bad"})
        EXPECT_NE(first.errors.find(said), std::string::npos) << said << " in\n" << first.errors;
    // Equality also fixes the count: three names from this start and the one that was there
    // before.
    EXPECT_EQ(SetAside(data), (std::vector<std::string>{"missions.dat.bad", "missions.dat.bad.1",
                                                        "prefs.sqlite3.bad", "vehicles.dat.bad"}));
    // The earlier copy comes first: it must survive with its own text, not be overwritten by
    // today's damage.
    EXPECT_EQ(Contents(data / "missions.dat.bad"), "a board damaged on an earlier day");
    EXPECT_EQ(Contents(data / "missions.dat.bad.1"), "not a board");
    EXPECT_EQ(Contents(data / "prefs.sqlite3.bad"), std::string(4096, 'x'));
    EXPECT_EQ(Contents(data / "vehicles.dat.bad" / "inside"), "kept");

    // What the game wrote afresh reads back at the next start: nothing more is set aside.
    GameOutcome second = RunGame(scratch.path(), {"--data-dir", data.string()}, ShippedAssets());
    EXPECT_EQ(second.status, 0) << second.errors;
    EXPECT_EQ(second.errors.find("damaged"), std::string::npos) << second.errors;
    // The same four as after the first start.
    EXPECT_EQ(SetAside(data).size(), 4u);
}

// A normal start first creates real progress; the same directory is then started with no fonts to
// be found, and the board must come out unchanged.
TEST(BadInputTest, WithoutItsFontsTheGameStopsWithAReasonAndKeepsTheProgress) {
    TempDirectory scratch;
    const std::filesystem::path data = scratch.path() / "data";
    ASSERT_EQ(RunGame(scratch.path(), {"--data-dir", data.string()}, ShippedAssets()).status, 0);
    const std::string board = Contents(data / "missions.dat");
    // A missing file also reads as empty, so without this the final comparison could pass with no
    // board at all.
    ASSERT_FALSE(board.empty());

    // A font configuration that knows no fonts at all.
    const std::filesystem::path fonts = scratch.path() / "fonts";
    std::filesystem::create_directories(fonts / "none");
    // Points fontconfig at an empty directory and at a cache of its own, so that neither the
    // system's fonts nor an existing cache is used.
    Write(fonts / "fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + (fonts / "none").string() +
                                    "</dir><cachedir>" + (fonts / "cache").string() +
                                    "</cachedir></fontconfig>\n");
    // FONTCONFIG_FILE makes fontconfig load this file in place of the system's configuration, for
    // this process only.
    GameOutcome outcome = RunGame(scratch.path(), {"--data-dir", data.string()}, ShippedAssets(),
                                  {{"FONTCONFIG_FILE", (fonts / "fonts.conf").string()}});
    EXPECT_EQ(outcome.status, 1) << outcome.errors;
    EXPECT_NE(outcome.errors.find("is installed"), std::string::npos) << outcome.errors;
    EXPECT_EQ(outcome.errors.find("terminate called"), std::string::npos) << outcome.errors;
    EXPECT_EQ(Contents(data / "missions.dat"), board);
    // Missing fonts are no damage to the progress, so nothing may be set aside for them.
    EXPECT_TRUE(SetAside(data).empty());
}
