#include <fstream>
#include <string>
#include <vector>

#include "platform/core/CommandLine.h"
#include "platform/input/Screen.h"
#include "platform/render/WindowMemory.h"
#include "support/EngineFixture.h"

namespace {
class WindowMemoryTest : public EngineTest {
protected:
    std::filesystem::path file() const { return WindowMemory::FileIn(dataDir()); }
    void Write(const std::string& text) const {
        std::filesystem::create_directories(dataDir());
        std::ofstream(file()) << text;
    }
};

LaunchOptions Parsed(const std::vector<std::string>& args) {
    CommandLine::Result result = CommandLine::Parse(args);
    EXPECT_TRUE(result.ok()) << result.error;
    return result.options;
}
} // namespace

TEST_F(WindowMemoryTest, ASavedWindowReadsBackAndAnAbsurdOneIsIgnored) {
    EXPECT_FALSE(WindowMemory::Load(file())) << "nothing remembered yet";
    std::filesystem::create_directories(dataDir());
    ASSERT_TRUE(WindowMemory::Save(file(), {720, 1280, true}));
    auto loaded = WindowMemory::Load(file());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 720);
    EXPECT_EQ(loaded->height, 1280);
    EXPECT_TRUE(loaded->fullscreen);

    for (const char* bad : {"", "not json", "[]", R"({"width":720,"height":1280})",
                            R"({"width":"720","height":1280,"fullscreen":false})",
                            R"({"width":0,"height":1280,"fullscreen":false})",
                            R"({"width":-500,"height":900,"fullscreen":false})",
                            R"({"width":540,"height":99999,"fullscreen":false})",
                            R"({"width":1e30,"height":900,"fullscreen":false})"}) {
        Write(bad);
        EXPECT_FALSE(WindowMemory::Load(file())) << bad;
    }
}

TEST_F(WindowMemoryTest, TheCommandLineWinsOverWhatWasRemembered) {
    struct Case {
        std::vector<std::string> args;
        std::optional<WindowMemory::State> remembered;
        int width, height;
        bool fullscreen;
    };
    const WindowMemory::State windowed{700, 900, false}, full{700, 900, true};
    const std::vector<Case> cases = {
        {{}, std::nullopt, 540, 960, false},
        {{}, windowed, 700, 900, false},
        {{}, full, 700, 900, true},
        {{"--size", "400x800"}, full, 400, 800, false},
        {{"--size", "400x800", "--fullscreen"}, windowed, 400, 800, true},
        {{"--fullscreen"}, windowed, 700, 900, true},
    };
    for (const Case& c : cases) {
        WindowOptions chosen = WindowMemory::Choose({}, c.remembered, Parsed(c.args));
        std::string what = ::testing::PrintToString(c.args);
        EXPECT_EQ(chosen.width, c.width) << what;
        EXPECT_EQ(chosen.height, c.height) << what;
        EXPECT_EQ(chosen.fullscreen, c.fullscreen) << what;
    }
}

TEST_F(WindowMemoryTest, ItFollowsTheWindowAndKeepsTheWindowedSizeThroughFullScreen) {
    WindowMemory::Install({540, 960, false});
    Screen::NotifySize(1200, 1600, 2.0f); // a high-density display: 600 x 800 points
    Engine::Frame();
    EXPECT_EQ(WindowMemory::current().width, 600);
    EXPECT_EQ(WindowMemory::current().height, 800);

    Screen::NotifyFullScreen(true);
    Screen::NotifySize(3840, 2160, 2.0f);
    Engine::Frame();
    WindowMemory::State state = WindowMemory::current();
    EXPECT_TRUE(state.fullscreen);
    EXPECT_EQ(state.width, 600) << "the size to come back to";
    EXPECT_EQ(state.height, 800);
}
