// The settings panel, the office's rewarded ads and the support form, in the real office scene.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "office/OfficeFixture.h"
#include "office/ProdTimer.h"
#include "office/SimpleMessageScript.h"
#include "office/UIOfficeManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Graphics.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/services/CloudService.h"
#include "platform/services/DirectoryCloudBackend.h"
#include "platform/services/FeedbackReports.h"
#include "platform/services/RewardedAds.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/AdManager.h"
#include "state/CloudSaving.h"
#include "state/SettingsScript.h"
#include "state/TextKeeper.h"
#include "state/VarKeeper.h"
#include "support/HttpTestServer.h"
#include "support/TempDirectory.h"

namespace {

// Drives the office as a player would: a test prepares its cloud, ads or report server, starts the
// game, opens panels through UIOfficeManager, clicks objects by path and reads the message box.
// Cloud backends have to be installed before StartGame.
class OfficeServicesTest : public OfficeTest {
protected:
    void SetUp() override {
        OfficeTest::SetUp();
        CloudSaving::ResetStatics();
        SettingsScript::ResetStatics();
        AdManager::ResetStatics();
        SimpleMessageScript::ResetStatics();
        FeedbackReports::Reset();
    }
    // Reports are reset before the base takes the office down, the other statics after it.
    void TearDown() override {
        FeedbackReports::Reset();
        OfficeTest::TearDown();
        CloudSaving::ResetStatics();
        SettingsScript::ResetStatics();
        AdManager::ResetStatics();
        SimpleMessageScript::ResetStatics();
    }
    // Frames for `seconds` of the virtual clock, letting the cloud's thread answer between them.
    static void Settle(float seconds) {
        // Sixty frames stand for one second and a fraction of a frame is dropped, so 0.5 runs 30
        // frames. Flushing ahead of each frame lets that frame see the cloud's answers.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            CloudService::instance().Flush();
            Engine::Frame();
        }
    }
    // Frames in which every report request ends before the next frame starts, as a fast network would.
    static void SettleReports(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Engine::Frame();
            // There may be no client yet, as in a test that has not opened the form, so null is
            // skipped.
            if (FeedbackReports* client = FeedbackReports::current()) client->WaitForRequests();
        }
    }
    // A missing or hidden box reads as an empty string, so a check for a certain message fails
    // instead of dereferencing null.
    static std::string Message() {
        if (!SimpleMessageScript::instance || !SimpleMessageScript::instance->IsShown()) return "";
        return SimpleMessageScript::instance->messageText->text();
    }
    // A message as the box shows it: the table's line-break marks become line breaks.
    static std::string Localized(const char* key) {
        // A run of one or more backslashes followed by n becomes a single line break. For a, two
        // backslashes, n, b, the inner loop moves j from the first backslash to the n, a line
        // break is added, and copying resumes at b.
        std::string text = TextKeeper::GetLocalizationValue(key), out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\\') {
                size_t j = i;
                while (j < text.size() && text[j] == '\\')
                    ++j;
                if (j < text.size() && text[j] == 'n') {
                    out += '\n';
                    // Leaves i on the n, and the loop's own increment then steps past it.
                    i = j;
                    continue;
                }
            }
            // Ordinary characters land here, and so do backslashes with no n after them, which are
            // copied one by one.
            out += text[i];
        }
        return out;
    }
    static std::string RestoreLabel() {
        return Find("OfficeInterface/CanvasRestoreCloudSave/Card/ConfirmButton/Label")
            .GetComponent<Text>()
            ->text();
    }
    // The restore card is reached through the settings, and each panel gets a second of frames
    // before the next step.
    void OpenRestore() {
        UIOfficeManager::instance->ShowCanvasSettings();
        Settle(1);
        UIOfficeManager::instance->ShowCanvasRestoreCloudSave();
        Settle(1);
    }
    // Plays another device by writing into the same folder and player id that UseCloud gives the
    // game. Only the counter, the experience and the cars vary; the other values are fixed, and
    // the tests compare against them. A failed ASSERT here leaves this helper, not the calling
    // test.
    void WriteCloud(std::int64_t counter, std::int64_t exp, const std::string& cars) {
        DirectoryCloudBackend other(cloudDir.path(), "p");
        std::string error;
        ASSERT_TRUE(other.Open(error)) << error;
        // The first entry alone names its type, which makes every value a 64-bit integer.
        for (auto [key, value] : {std::pair{"progressCounterLong", counter},
                                  {"playerLevel", 4},
                                  {"playerExp", exp},
                                  {"totalMoney", 9000},
                                  {"totalTofu", 3},
                                  {"officeLevel", 2},
                                  {"tofuLevel", 3},
                                  {"storageLevel", 2},
                                  {"garageLevel", 2}})
            ASSERT_TRUE(other.Write(key, CloudValue::Long(value)));
        // With no cars the key is not written at all, which is different from writing an empty
        // list.
        if (!cars.empty()) {
            ASSERT_TRUE(other.Write("availableCars", CloudValue::String(cars)));
        }
    }
    void UseCloud() {
        CloudService::InstallBackend(std::make_unique<DirectoryCloudBackend>(cloudDir.path(), "p"));
    }

    // GoogleTest makes a new fixture object for each test, so no test sees another's cloud files.
    TempDirectory cloudDir;
};

TEST_F(OfficeServicesTest, ThreePressesCountDownTheFourthRestoresAndReopeningStartsAgain) {
    WriteCloud(40, 120, R"(["toyota_carina","kinu_hatch"])");
    UseCloud();
    StartGame();
    Settle(1);
    OpenRestore();
    EXPECT_EQ(RestoreLabel(), Localized("RESTORE_SAVES_BUTTON"));
    const std::string confirm = "OfficeInterface/CanvasRestoreCloudSave/Card/ConfirmButton";
    Click(confirm);
    Click(confirm);
    // The label shows the presses still needed after this one: 3 after the first press, 2 after
    // the second, 1 after the third. The fourth restores.
    EXPECT_EQ(RestoreLabel(), "2...");
    // Closing and reopening the settings starts the count again.
    UIOfficeManager::instance->HideCanvasRestoreCloudSave();
    Settle(1);
    UIOfficeManager::instance->HideCanvasSettings();
    Settle(1);
    OpenRestore();
    EXPECT_EQ(RestoreLabel(), Localized("RESTORE_SAVES_BUTTON"));
    for (const char* shown : {"3...", "2...", "1..."}) {
        Click(confirm);
        EXPECT_EQ(RestoreLabel(), shown);
    }
    EXPECT_TRUE(Find(confirm).activeInHierarchy()) << "three presses only count down";
    const int missionsBefore = VarKeeper::GetMissionsCount();
    // The press that restores. The frames after it give the cloud time to answer and the game time
    // to apply the save.
    Click(confirm);
    Settle(2);
    EXPECT_EQ(Message(), Localized("RESTORE_SAVES_SUCCESS"));
    // These are the fixed figures from WriteCloud, so they can only match if the cloud's save
    // replaced the device's.
    EXPECT_EQ(VarKeeper::GetPlayerLvl(), 4);
    EXPECT_EQ(VarKeeper::GetPlayerMoney(), 9000);
    EXPECT_EQ(VarKeeper::GetOfficeLevel(), 2);
    EXPECT_EQ(VarKeeper::GetTofuLevel(), 3);
    EXPECT_EQ(VarKeeper::GetInVehicleIds(), (std::vector<std::string>{"toyota_carina", "kinu_hatch"}));
    EXPECT_EQ(VarKeeper::GetActiveVehicle(), "toyota_carina");
    // The cloud holds this number as progressCounterLong, while the device keeps it under
    // progressCounter.
    EXPECT_EQ(PlayerPrefs::GetInt("progressCounter"), 40);
    // Another experience: the board is made anew for it; neither tutorial comes back.
    EXPECT_EQ(VarKeeper::GetMissionsCount(), VarKeeper::GetMaxMissionsCount());
    (void)missionsBefore;
    EXPECT_EQ(PlayerPrefs::GetInt("office_tutorial"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("race_tutorial"), 1);
    // Closing the message reloads the office.
    SimpleMessageScript::instance->HideMessage();
    Settle(3);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "OfficeScene");
}

TEST_F(OfficeServicesTest, AnImpossibleCloudSaveIsRefusedAndAnEmptyCarListKeepsTheCars) {
    // A room level the upgrade table does not have: refused, nothing changes.
    WriteCloud(40, 0, "");
    {
        // Replaces the garage level of 2 that WriteCloud stored and leaves the other values alone.
        // The block closes this backend before the game opens its own on the same folder.
        DirectoryCloudBackend other(cloudDir.path(), "p");
        std::string error;
        ASSERT_TRUE(other.Open(error));
        ASSERT_TRUE(other.Write("garageLevel", CloudValue::Long(99)));
    }
    UseCloud();
    StartGame();
    Settle(1);
    const int money = VarKeeper::GetPlayerMoney();
    OpenRestore();
    // Three presses count down and the fourth tries the restore.
    for (int i = 0; i < 4; ++i)
        Click("OfficeInterface/CanvasRestoreCloudSave/Card/ConfirmButton");
    Settle(2);
    EXPECT_EQ(Message(), Localized("RESTORE_SAVES_ERROR"));
    // The save also carries 9000 in money and garage level 99. Neither may arrive, since a refused
    // save must not be applied in part.
    EXPECT_EQ(VarKeeper::GetPlayerMoney(), money);
    EXPECT_EQ(VarKeeper::GetGarageLevel(), 1);
    SimpleMessageScript::instance->HideMessage();

    // A valid save without cars, with the device's own experience: the cars and the board stay.
    {
        // Only the garage level differs from the refused save, so the success below shows that 99
        // was the reason for the refusal.
        DirectoryCloudBackend other(cloudDir.path(), "p");
        std::string error;
        ASSERT_TRUE(other.Open(error));
        ASSERT_TRUE(other.Write("garageLevel", CloudValue::Long(2)));
    }
    // Taken after the refusal and before the second try. The cloud's experience is 0, like the
    // device's, so the board has to stay the same, whereas the 120 in the test above brings a new
    // one.
    const std::vector<VarKeeper::Mission> board = VarKeeper::GetMissions();
    const std::vector<std::string> cars = VarKeeper::GetInVehicleIds();
    OpenRestore();
    for (int i = 0; i < 4; ++i)
        Click("OfficeInterface/CanvasRestoreCloudSave/Card/ConfirmButton");
    Settle(2);
    EXPECT_EQ(Message(), Localized("RESTORE_SAVES_SUCCESS"));
    EXPECT_EQ(VarKeeper::GetPlayerMoney(), 9000);
    EXPECT_EQ(VarKeeper::GetInVehicleIds(), cars);
    EXPECT_EQ(VarKeeper::GetMissions(), board);
}

TEST_F(OfficeServicesTest, WithoutACloudTheRestoreFailsAndTheSwitchesFollowTheStore) {
    CloudService::Install("none");
    // The reset and the stored preference both come before StartGame, so the preference is in
    // place when the game starts.
    VarKeeper::ResetStatics();
    PlayerPrefs::SetInt("BloomOn", 1);
    StartGame();
    OpenRestore();
    for (int i = 0; i < 4; ++i)
        Click("OfficeInterface/CanvasRestoreCloudSave/Card/ConfirmButton");
    Settle(1);
    EXPECT_EQ(Message(), Localized("RESTORE_SAVES_ERROR"));
    SimpleMessageScript::instance->HideMessage();

    // Bloom off at once, then on again with its threshold as it was.
    Bloom* bloom = Find("PostProcessVolume").GetComponent<PostProcessVolume>()->profile()->TryGetBloom();
    ASSERT_TRUE(bloom);
    // The starting state is read rather than assumed, and the checks below compare against it or
    // its opposite.
    const bool startedOn = VarKeeper::GetBloomStatus();
    EXPECT_EQ(bloom->active, startedOn);
    // A marker value set on the live effect. If switching bloom rebuilt the effect or reset its
    // fields, the last threshold check would notice.
    bloom->threshold = 0.75f;
    Toggle& toggle = *Find("OfficeInterface/CanvasSettings/Card/BloomToggle/Box").GetComponent<Toggle>();
    EXPECT_EQ(toggle.isOn(), startedOn);
    toggle.SetIsOn(!startedOn);
    EXPECT_EQ(VarKeeper::GetBloomStatus(), !startedOn);
    EXPECT_EQ(bloom->active, !startedOn);
    toggle.SetIsOn(startedOn);
    EXPECT_EQ(bloom->active, startedOn);
    EXPECT_FLOAT_EQ(bloom->threshold, 0.75f);

    Toggle& sound = *Find("OfficeInterface/CanvasSettings/Card/SoundToggle/Box").GetComponent<Toggle>();
    // Flips whatever state the switch is in, then checks that the store followed.
    sound.SetIsOn(!sound.isOn());
    EXPECT_EQ(VarKeeper::GetSoundStatus(), sound.isOn());
}

// With SOYROAD_SCREENSHOT_DIR set, a picture of the promotion is written there to look at.
TEST_F(OfficeServicesTest, OnlyAWatchedAdPaysAndTheGameIsHeardAgainAfterEveryAd) {
    const char* dir = std::getenv("SOYROAD_SCREENSHOT_DIR");
    // ReadPixels further down needs a context to read from. Without the variable the test draws no
    // picture but still checks the payment and the sound.
    if (dir) Graphics::CreateOffscreenContext(540, 960);
    StartGame();
    const std::string watch = "OfficeInterface/CanvasSpeedUp/Card/WatchAdButton";
    VarKeeper::SoundOn(false); // sound off, music on: the music must come back after the ad
    const int tofu = VarKeeper::GetTotalTofu();
    UIOfficeManager::instance->ShowCanvasSpeedUp();
    Settle(1);
    Click(watch);
    // The game falls silent at the click, while the ad is still loading.
    EXPECT_EQ(AudioListener::volume(), 0);
    // Half a second more than loading takes, so the ad is on screen and there is something to
    // close.
    Settle(RewardedAds::kLoadSeconds + 0.5f);
    ASSERT_TRUE(RewardedAds::isShowing());
    RewardedAds::CloseAd(); // skipped
    Settle(0.5f);
    EXPECT_EQ(VarKeeper::GetTotalTofu(), tofu) << "a skipped ad pays nothing";
    EXPECT_EQ(AudioListener::volume(), 1);

    Click(watch);
    // Stops about one second into the ad, so that the picture shows it running.
    Settle(RewardedAds::kLoadSeconds + 1);
    if (dir) {
        auto picture = Graphics::ReadPixels();
        ASSERT_TRUE(picture);
        EXPECT_TRUE(picture->SaveAsPng(std::string(dir) + "/HouseAd.png"));
    }
    // A full ad length on top of the second already shown lets the ad end by itself, which is what
    // earns the reward.
    Settle(RewardedAds::kAdSeconds);
    EXPECT_FALSE(RewardedAds::isShowing());
    // The reward is 3 tofu, cut off at the storage's capacity: with 7 in a storage of 8 the total
    // would be 8, not 10.
    EXPECT_EQ(VarKeeper::GetTotalTofu(), std::min(tofu + 3, VarKeeper::GetStorageCapacity()));
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_FALSE(Find("OfficeInterface/AdWait").activeSelf());
}

TEST_F(OfficeServicesTest, NoAdWithinThirtySecondsSaysSoAndRestoresTheSound) {
    StartGame();
    // Keeps an ad from ever becoming ready, so the wait can end only by running out of time.
    RewardedAds::SetNeverReady(true);
    const int missions = VarKeeper::GetMissionsCount();
    UIOfficeManager::instance->ShowCanvasMissions();
    Settle(1);
    Click("OfficeInterface/CanvasMissions/MissionView/MoreOrdersButton");
    // The limit is tested from both sides: after 10 seconds the wait is still up and the sound
    // off, and the 21 more below make 31, just past the thirty.
    Settle(10);
    EXPECT_TRUE(Find("OfficeInterface/AdWait").activeSelf());
    EXPECT_EQ(AudioListener::volume(), 0);
    Settle(21);
    EXPECT_FALSE(Find("OfficeInterface/AdWait").activeSelf());
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_EQ(Message(), Localized("NO_ADS_MESSAGE"));
    // No ad was watched, so no order may be added.
    EXPECT_EQ(VarKeeper::GetMissionsCount(), missions);
}

TEST_F(OfficeServicesTest, ASentReportSaysSoAndClearsTheFieldAFailedOneKeepsTheText) {
    HttpTestServer server;
    FeedbackSettings settings;
    settings.baseUrl = server.baseUrl();
    settings.projectIdentifier = "soyroad";
    // Has to come before the form opens, because opening it already sends a request.
    FeedbackReports::Configure(settings);
    StartGame();
    UIOfficeManager::instance->ShowCanvasSupport();
    Settle(1);
    FeedbackReports::current()->WaitForRequests();
    ASSERT_FALSE(server.requests().empty()) << "the form pings the service when it first opens";
    // The body is a JSON string, so the quotation marks are part of it.
    EXPECT_EQ(server.requests()[0].body, "\"Ping\"");
    InputField& field = *Find("OfficeInterface/CanvasSupport/Card/MessageField").GetComponent<InputField>();
    field.SetText("The third road sign hums.");
    Click("OfficeInterface/CanvasSupport/Card/SendButton");
    // Requests run in real time while the frames use a virtual clock, so each request is waited
    // for; otherwise the second could pass before the server answers.
    SettleReports(1);
    EXPECT_EQ(Message(), Localized("REPORT_OK"));
    EXPECT_EQ(field.text(), "");
    SimpleMessageScript::instance->HideMessage();

    // A report the service does not take waits in the outbox and goes by itself later: the player is told so
    // and the field is cleared, so that sending it again makes no second copy.
    server.SetStatus(503);
    UIOfficeManager::instance->ShowCanvasSupport();
    Settle(1);
    // Uses the field found at the first opening, so this relies on the form keeping its objects
    // when it closes.
    field.SetText("Again, please.");
    Click("OfficeInterface/CanvasSupport/Card/SendButton");
    SettleReports(1);
    EXPECT_EQ(Message(), Localized("REPORT_KEPT"));
    EXPECT_EQ(field.text(), "");
    // The text has left the field, so the file in the outbox is what shows that the report was not
    // lost.
    EXPECT_FALSE(std::filesystem::is_empty(FeedbackReports::OutboxPath()));
    EXPECT_FALSE(Find("OfficeInterface/SendingWait").activeSelf());
    SimpleMessageScript::instance->HideMessage();

    // Only when it cannot even be kept does the text stay for another try.
    std::filesystem::remove_all(FeedbackReports::OutboxPath());
    // A plain file now stands where the outbox folder belongs, so no report can be stored in it.
    // The temporary stream closes at the end of the statement, before the form is used.
    std::ofstream(FeedbackReports::OutboxPath()) << "not a folder";
    UIOfficeManager::instance->ShowCanvasSupport();
    Settle(1);
    field.SetText("Once more.");
    Click("OfficeInterface/CanvasSupport/Card/SendButton");
    SettleReports(1);
    EXPECT_EQ(Message(), Localized("REPORT_ERROR"));
    EXPECT_EQ(field.text(), "Once more.");
}

} // namespace
