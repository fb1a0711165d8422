// The settings panel of the real office reaches the shared and the office sounds, and rating reaches the
// analytics, through the hooks the start-up connects (the restore's message box, panel and scene loading are
// seen by the restore tests of OfficeServicesTest).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "office/OfficeAudioManager.h"
#include "office/OfficeFixture.h"
#include "office/UIOfficeManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Toggle.h"
#include "shell/AudioManager.h"

namespace {

class SettingsConnectionsTest : public OfficeTest {};

TEST_F(SettingsConnectionsTest, SwitchesClickAndSetTheSharedAndOfficeSoundsAndRatingIsReported) {
    StartGame();
    std::vector<std::string> events;
    Analytics::SetSink([&events](const std::string& name, const std::vector<AnalyticsParameter>&) {
        events.push_back(name);
    });
    UIOfficeManager::instance->ShowCanvasSettings();
    Frames(2);
    const std::string card = "OfficeInterface/CanvasSettings/Card/";
    Toggle& sound = *Find(card + "SoundToggle/Box").GetComponent<Toggle>();
    Toggle& music = *Find(card + "MusicToggle/Box").GetComponent<Toggle>();
    AudioSource& click = *AudioManager::instance->buttonClick;
    AudioSource& cue = *OfficeAudioManager::instance->construction;
    AudioSource& officeMusic = *OfficeAudioManager::instance->officeMusic;
    ASSERT_TRUE(sound.isOn() && music.isOn());

    click.Stop();
    sound.SetIsOn(false);
    EXPECT_TRUE(click.isPlaying()) << "a switch clicks first";
    EXPECT_TRUE(click.mute());
    EXPECT_TRUE(cue.mute());
    EXPECT_FALSE(officeMusic.mute());
    music.SetIsOn(false);
    EXPECT_TRUE(officeMusic.mute());
    sound.SetIsOn(true);
    music.SetIsOn(true);
    EXPECT_FALSE(click.mute());
    EXPECT_FALSE(cue.mute());
    EXPECT_FALSE(officeMusic.mute());

    Click(card + "RateButton");
    EXPECT_EQ(events, std::vector<std::string>{"RateTheApp"});
}

} // namespace
