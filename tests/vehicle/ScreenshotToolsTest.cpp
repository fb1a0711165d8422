/*
 * Drives two screenshot helpers with injected keys. The showcase watcher gets groups and lists of
 * plain objects, and the tests read back which one of a list is shown after the arrow keys.
 * ScreenUtil is tested on a real race, where holding space must pause the run and hide the
 * interface and the car's floating texts while the camera can still be flown. Key changes take
 * effect when a frame runs, so each injection is followed by Engine::Frame.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "race/RaceManager.h"
#include "support/EngineFixture.h"
#include "vehicle/CarFixture.h"
#include "vehicle/CarManager.h"
#include "vehicle/ScreenUtil.h"
#include "vehicle/ScreenshotCarKeyWatcher.h"

namespace {

class ShowcaseTest : public EngineTest {
protected:
    std::vector<Ref<GameObject>> Objects(const std::string& name, int count) {
        std::vector<Ref<GameObject>> out;
        for (int i = 0; i < count; ++i)
            out.emplace_back(GameObject::Create(name + std::to_string(i)));
        return out;
    }
    // The index of the one shown object of a list, or -1 when not exactly one is shown.
    static int Shown(const std::vector<Ref<GameObject>>& objects) {
        int shown = -1;
        for (size_t i = 0; i < objects.size(); ++i)
            if (objects[i]->activeSelf()) {
                if (shown >= 0) return -1;
                shown = static_cast<int>(i);
            }
        return shown;
    }
    // One whole keystroke: a frame with the key down and a frame with it up. The second frame
    // matters when the same key is sent again, since the next call then starts from a key that is
    // up.
    static void Release(const std::string& key) {
        Input::InjectKey(key, true);
        Engine::Frame();
        Input::InjectKey(key, false);
        Engine::Frame();
    }
    ScreenshotCarKeyWatcher& MakeWatcher(ScreenshotCarKeyWatcher::ObjType type) {
        // The component has to exist before its fields can be filled, so the batch stays open
        // until the type, groups, lights and lists are all set.
        World::Get().BeginBatch();
        auto& w = GameObject::Create("Showcase").AddComponent<ScreenshotCarKeyWatcher>();
        w.objType = type;
        w.carGroup = GameObject::Create("Cars");
        w.buildGroup = GameObject::Create("Building");
        w.directionalLightCars = GameObject::Create("CarLight");
        w.directionalLightBulding = GameObject::Create("BuildingLight");
        w.cars = Objects("car", 3);
        w.office = Objects("office", 2);
        w.tofu = Objects("tofu", 3);
        w.storage = Objects("storage", 2);
        w.garage = Objects("garage", 4);
        World::Get().EndBatch();
        return w;
    }
};

TEST_F(ShowcaseTest, TheArrowsStepThroughTheCarsAndStopAtEitherEnd) {
    auto& w = MakeWatcher(ScreenshotCarKeyWatcher::ObjType::cars);
    EXPECT_TRUE(w.carGroup->activeSelf());
    EXPECT_FALSE(w.buildGroup->activeSelf());
    EXPECT_FALSE(w.directionalLightBulding->activeSelf());
    EXPECT_EQ(Shown(w.cars), 0);
    Release("left");
    EXPECT_EQ(Shown(w.cars), 0);
    // Three cars need two steps to reach index 2; the other two presses must change nothing. Going
    // round would end at index 1.
    for (int i = 0; i < 4; ++i)
        Release("right");
    EXPECT_EQ(Shown(w.cars), 2);
}

TEST_F(ShowcaseTest, TheRoomsGoRoundAndTheirLevelsStopAtEitherEnd) {
    auto& w = MakeWatcher(ScreenshotCarKeyWatcher::ObjType::office);
    EXPECT_FALSE(w.carGroup->activeSelf());
    EXPECT_TRUE(w.buildGroup->activeSelf());
    EXPECT_EQ(Shown(w.office), 0);
    Release("down"); // below the office comes the garage
    // Rooms are numbered from 0 with the office first, so one step down from 0 goes round to 3,
    // the garage. The building group is turned as well, to a yaw of 90 degrees here.
    EXPECT_EQ(w.activeRoom, 3);
    EXPECT_EQ(Shown(w.garage), 0);
    EXPECT_NEAR(w.buildGroup->transform().eulerAngles().y, 90, 1e-3f);
    // Six presses on four levels: three reach index 3 and the rest are ignored, unlike the rooms,
    // which go round.
    for (int i = 0; i < 6; ++i)
        Release("right");
    EXPECT_EQ(Shown(w.garage), 3);
    Release("up"); // above the garage comes the office again, at its first level
    EXPECT_EQ(w.activeRoom, 0);
    // The garage was left at level 3, so 0 shows that changing rooms resets the level and does not
    // carry it over.
    EXPECT_EQ(w.activeRoomUpgrade, 0);
    Release("left");
    EXPECT_EQ(Shown(w.office), 0);
}

class ScreenUtilTest : public CarTest {};

TEST_F(ScreenUtilTest, HoldingSpaceFreezesTheRunAndHidesWhatCoversTheShot) {
    GameObject& view = GameObject::Create("Main Camera");
    view.SetTag("MainCamera");
    Camera& camera = view.AddComponent<Camera>();
    MakeRace();
    GameObject& screenRoot = GameObject::Create("RaceInterfaceRoot");
    World::Get().BeginBatch();
    auto& tool = GameObject::Create("ScreenUtil").AddComponent<ScreenUtil>();
    tool.rm = *race;
    tool.raceInterface = screenRoot;
    tool.camera = camera;
    World::Get().EndBatch();
    EXPECT_TRUE(AudioListener::pause());
    StartRun();
    // The score has to be showing before space is pressed, or finding it hidden later would prove
    // nothing.
    EXPECT_TRUE(car->currentDriftScore->gameObject().activeSelf());

    // Space is not released again in this test, so the camera flight at the end happens with the
    // run still frozen.
    Input::InjectKey("space", true);
    Engine::Frame();
    EXPECT_TRUE(RaceManager::gamePaused);
    EXPECT_FALSE(race->IsCameraActive());
    EXPECT_FALSE(screenRoot.activeSelf());
    EXPECT_FLOAT_EQ(camera.nearClipPlane(), 0.01f);
    for (const char* child : {"CatchedStars", "CatchedCoins", "current_drift_score",
                              "current_drift_multiplier", "current_drift_desc"})
        EXPECT_FALSE(car->carTransform->Find(child)->gameObject().activeSelf()) << child;

    // W flies the camera forward along its own axis.
    glm::vec3 before = view.transform().position();
    Input::InjectKey("w", true);
    Engine::Frame();
    // One frame covers the full moveSpeed: the step is a distance per frame, not scaled by the
    // frame time.
    EXPECT_NEAR(glm::distance(view.transform().position(), before), tool.moveSpeed, 1e-4f);
}

} // namespace
