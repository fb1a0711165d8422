/*
 * Feeds argument lists to CommandLine::Parse and checks what comes back: typed options after a
 * good parse, or a message in error after a refused one. Accepted input is compared option by
 * option, while refused input runs through tables whose rows pair arguments with text the message
 * must contain. The lists start directly with a flag, with no program name in front. A new flag
 * belongs in the usage list and, if it takes a value, in the table of malformed values too.
 */
#include <gtest/gtest.h>

#include "platform/core/CommandLine.h"

TEST(CommandLineTest, ReadsEveryFlag) {
    // Both spellings are mixed on purpose: a value may be the next argument or follow an equals
    // sign, as in --frames=600.
    auto r = CommandLine::Parse({"--headless", "--seed",        "42",
                                 "--data-dir", "/tmp/x",        "--size",
                                 "540x960",    "--frames=600",  "--scene",
                                 "TrackScene", "--mission-def", "TwoWay,Winter,120,3,2,1,0",
                                 "--cloud",    "none",          "--autopilot",
                                 "--bench",    "out.json",      "--room-levels",
                                 "1,6,3,2",    "--office-room", "4"});
    ASSERT_TRUE(r.ok()) << r.error;
    const LaunchOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.size, std::make_pair(540, 960));
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.scene, "TrackScene");
    // The checks below dereference the definition, so a missing one has to end the test here.
    ASSERT_TRUE(o.missionDefinition);
    EXPECT_EQ(o.missionDefinition->roadType, 1);
    EXPECT_EQ(o.missionDefinition->biome, 2);
    EXPECT_EQ(o.missionDefinition->trackLength, 120);
    // The last two of the seven fields are 1 and 0, so swapping obstacle and traffic would show.
    EXPECT_TRUE(o.missionDefinition->obstacle);
    EXPECT_FALSE(o.missionDefinition->traffic);
    EXPECT_TRUE(o.autopilot);
    EXPECT_EQ(o.roomLevels, (std::array<int, 4>{1, 6, 3, 2}));
    EXPECT_EQ(o.officeRoom, 4);
}

TEST(CommandLineTest, RejectsWhatItDoesNotUnderstandWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // The rows from --mission with --mission-def onward join flags that exclude each other. With
    // --autoplay the message must name the other flag, whichever of the two comes first.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-3"}, "--seed"},
        {{"--frames", "ten"}, "--frames"},
        {{"--size", "540by960"}, "--size"},
        {{"--mission-def", "TwoWay,Grass,10"}, "7 comma-separated"},
        {{"--mission-def", "Sideways,Grass,10,1,1,0,0"}, "ROAD"},
        {{"--cloud", "ftp://x"}, "--cloud"},
        {{"--room-levels", "1,2,3"}, "--room-levels"},
        {{"--room-levels", "1,2,3,7"}, "--room-levels"},
        {{"--office-room", "5"}, "--office-room"},
        {{"--headless=yes"}, "takes no value"},
        {{"--mission", "1", "--mission-def", "OneWay,Grass,10,1,1,0,0"}, "together"},
        {{"--autoplay", "2", "--scene", "TrackScene"}, "--scene"},
        {{"--mission", "0", "--autoplay", "2"}, "--mission"},
        {{"--autoplay", "2", "--mission-def", "OneWay,Grass,10,1,1,0,0"}, "--mission-def"},
        {{"--autoplay", "2", "--bench", "out.json"}, "--bench"},
        {{"--screenshot", "a.png", "--autoplay", "1"}, "--screenshot"},
    };
    for (const Case& c : cases) {
        auto r = CommandLine::Parse(c.args);
        EXPECT_FALSE(r.ok()) << c.args[0];
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
}

TEST(CommandLineTest, UsageListsEveryFlag) {
    std::string usage = CommandLine::Usage();
    // The space after --mission matters: without it the search would already be satisfied by
    // --mission-def.
    for (const char* flag :
         {"--headless", "--seed", "--data-dir", "--size", "--fullscreen", "--frames", "--screenshot",
          "--scene", "--mission ", "--mission-def", "--cloud", "--autopilot", "--autoplay", "--bench",
          "--room-levels", "--office-room", "--help"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

TEST(CommandLineTest, EveryFlagRefusesMalformedValues) {
    // Many rows sit just outside a limit: 63 and 16385 are refused as sides of --size, 0 and 7 as
    // room levels, 0 and 5 as office rooms. Most --mission-def rows spoil one field of
    // TwoWay,Grass,1700,10,2,1,1; the one with a trailing comma has an empty eighth field instead.
    const std::vector<std::pair<std::string, std::vector<std::string>>> malformed = {
        {"--seed", {"", "abc", "1.5", "-1", "0x10", "99999999999999999999999", " 7"}},
        {"--data-dir", {""}},
        {"--size",
         {"", "0x0", "63x100", "100x16385", "100x", "x100", "100x100x1", "-100x100", "100X100", " 100x100"}},
        {"--frames", {"", "-1", "1.5", "ten", "99999999999"}},
        {"--screenshot", {""}},
        {"--scene", {""}},
        {"--mission", {"", "-1", "one", "2.0"}},
        {"--mission-def",
         {"", "TwoWay,Grass,1700,10,2,1,1,", "TwoWay,Mars,1700,10,2,1,1", "TwoWay,Grass,0,10,2,1,1",
          "TwoWay,Grass,2000000000,10,2,1,1", "TwoWay,Grass,1700,0,2,1,1", "TwoWay,Grass,1700,5000,2,1,1",
          "TwoWay,Grass,1700,10,-1,1,1", "TwoWay,Grass,1700,10,7,1,1", "TwoWay,Grass,1700,10,2,maybe,1",
          "TwoWay,Grass,1700,10,2,1,2", "3,Grass,1700,10,2,1,1"}},
        {"--cloud", {"", "ftp://host", "dir:"}},
        {"--autoplay", {"", "0", "-2", "x"}},
        {"--bench", {""}},
        {"--room-levels", {"", "1,2,3", "1,2,3,4,5", "0,1,1,1", "1,1,1,7", "1,,1,1", "a,b,c,d", "1,2,3,4,"}},
        {"--office-room", {"", "0", "5", "-1", "two", "1.5"}},
    };
    for (const auto& [flag, values] : malformed) {
        EXPECT_FALSE(CommandLine::Parse({flag}).ok()) << flag << " without a value";
        for (const std::string& value : values) {
            // Each bad value is tried as a separate argument and after an equals sign, so the two
            // paths cannot drift apart. An empty value becomes "--seed=" in the second form.
            for (const auto& args :
                 {std::vector<std::string>{flag, value}, std::vector<std::string>{flag + "=" + value}}) {
                auto r = CommandLine::Parse(args);
                EXPECT_FALSE(r.ok()) << flag << " \"" << value << "\"";
                EXPECT_NE(r.error.find(flag), std::string::npos) << r.error;
            }
        }
    }
    // The largest values that are still sensible are taken.
    EXPECT_TRUE(CommandLine::Parse({"--mission-def", "FourWay,Winter,100000,1000,3,1,1"}).ok());
}

// Repeats are recognised by flag, not by the text of the argument: --size=100x100 followed by
// --size 200x200 counts as the same flag twice.
TEST(CommandLineTest, AFlagGivenTwiceIsRefused) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"--seed", "1", "--seed", "2"},
                                                                  {"--headless", "--headless"},
                                                                  {"--size=100x100", "--size", "200x200"}}) {
        auto r = CommandLine::Parse(args);
        EXPECT_FALSE(r.ok()) << args[0];
        EXPECT_NE(r.error.find("more than once"), std::string::npos) << r.error;
    }
}
