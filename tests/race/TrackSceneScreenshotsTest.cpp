#include "RaceFixture.h"
#include "content/scenes/TrackScene.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/storage/PlayerPrefs.h"
#include "race/RaceTutorial.h"
#include "state/VarKeeper.h"
#include "vehicle/ScreenUtil.h"

namespace {

class TrackSceneScreenshotsTest : public RaceTest {
protected:
    void TearDown() override {
        AudioListener::SetPause(false);
        RaceTest::TearDown();
    }
};

TEST_F(TrackSceneScreenshotsTest, TheCopyOfTheRaceSceneFreezesOnSpaceAndFliesTheCamera) {
    VarKeeper::SetCurrentMission(0);
    // A later run: the race tutorial is done, so nothing stops the race after its start.
    PlayerPrefs::SetInt(RaceTutorial::kDoneKey, 1);
    SceneManager::LoadScene(TrackScene::screenshotSceneName);
    GameObject* toolObject = GameObject::Find("ScreenUtil");
    ASSERT_NE(toolObject, nullptr);
    ScreenUtil& tool = *toolObject->GetComponent<ScreenUtil>();
    ASSERT_TRUE(tool.rm && tool.raceInterface && tool.camera);
    EXPECT_EQ(tool.camera.get(), Camera::main());
    EXPECT_EQ(tool.raceInterface.get(), GameObject::Find("RaceInterface"));
    EXPECT_TRUE(AudioListener::pause());
    // It is the whole run: the countdown frees the car as in the race scene.
    for (int i = 0; i < 4 * 60; ++i)
        Engine::Frame();
    EXPECT_FALSE(RaceManager::gamePaused);
    ASSERT_TRUE(tool.rm->IsCameraActive());

    Input::InjectKey("space", true);
    Engine::Frame();
    Input::InjectKey("space", false);
    EXPECT_TRUE(RaceManager::gamePaused);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(tool.rm->IsCameraActive());
    EXPECT_FALSE(tool.raceInterface->activeSelf());

    // The chase camera has let go: the camera stays put until W flies it.
    Transform& view = Camera::main()->transform();
    glm::vec3 frozen = view.position();
    for (int i = 0; i < 10; ++i)
        Engine::Frame();
    EXPECT_EQ(view.position(), frozen);
    Input::InjectKey("w", true);
    Engine::Frame();
    EXPECT_NEAR(glm::distance(view.position(), frozen), tool.moveSpeed, 1e-4f);
}

} // namespace
