#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/RewardedAds.h"
#include "support/EngineFixture.h"

namespace {

struct RecordingListener : AdsListener {
    std::vector<std::string> events;
    void OnAdsReady(const std::string& p) override { events.push_back("ready " + p); }
    void OnAdsDidError(const std::string&) override { events.push_back("error"); }
    void OnAdsDidStart(const std::string& p) override { events.push_back("start " + p); }
    void OnAdsDidFinish(const std::string& p, ShowResult r) override {
        events.push_back("finish " + p +
                         (r == ShowResult::Finished  ? " finished"
                          : r == ShowResult::Skipped ? " skipped"
                                                     : " failed"));
    }
};

class RewardedAdsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RewardedAds::SetPresenter([this](const std::string&, std::function<void()> close) {
            closeButton = std::move(close);
            return Ref<GameObject>(&GameObject::Create("AdScreen"));
        });
        RewardedAds::AddListener(&listener);
        RewardedAds::Initialize("test-game", true);
    }
    void TearDown() override {
        RewardedAds::RemoveListener(&listener);
        RewardedAds::SetPresenter(nullptr);
        EngineTest::TearDown();
    }
    void RunSeconds(float seconds) { Engine::RunFrames(static_cast<int>(seconds * 60.0f) + 1); }

    RecordingListener listener;
    std::function<void()> closeButton;
};

TEST_F(RewardedAdsTest, APlacementIsReadyAfterLoadingAndAnAdWatchedToItsEndFinishes) {
    RewardedAds::Load("rewardedVideo");
    EXPECT_FALSE(RewardedAds::IsReady("rewardedVideo"));
    RunSeconds(RewardedAds::kLoadSeconds);
    ASSERT_TRUE(RewardedAds::IsReady("rewardedVideo"));

    RewardedAds::Show("rewardedVideo");
    EXPECT_TRUE(RewardedAds::isShowing());
    EXPECT_TRUE(GameObject::Find("AdScreen"));
    RunSeconds(RewardedAds::kAdSeconds);
    EXPECT_FALSE(RewardedAds::isShowing());
    Engine::Frame();
    EXPECT_FALSE(GameObject::Find("AdScreen")) << "the promotion goes with the ad";
    EXPECT_EQ(listener.events, (std::vector<std::string>{"ready rewardedVideo", "start rewardedVideo",
                                                         "finish rewardedVideo finished"}));
    EXPECT_FALSE(RewardedAds::IsReady("rewardedVideo")) << "a shown ad is used up";
}

TEST_F(RewardedAdsTest, ClosingBeforeTheEndSkipsAndShowingAnUnreadyPlacementFails) {
    RewardedAds::Show("rewardedVideo");
    Engine::Frame();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"error", "finish rewardedVideo failed"}));
    listener.events.clear();

    RewardedAds::Load("rewardedVideo");
    RunSeconds(RewardedAds::kLoadSeconds);
    RewardedAds::Show("rewardedVideo");
    RunSeconds(2);
    ASSERT_TRUE(closeButton);
    closeButton();
    EXPECT_EQ(listener.events.back(), "finish rewardedVideo skipped");
}

TEST_F(RewardedAdsTest, NeverReadyKeepsEveryPlacementLoading) {
    RewardedAds::SetNeverReady(true);
    RewardedAds::Load("rewardedVideo");
    RunSeconds(10);
    EXPECT_FALSE(RewardedAds::IsReady("rewardedVideo"));
    EXPECT_TRUE(listener.events.empty());
}

} // namespace
