/*
 * Follows a change of scene through the persistent loading overlay, from the request to the moment
 * the cover has lifted. The overlay comes down over the old scene, LoaderScene replaces it, the
 * target is loaded behind the cover, and the cover lifts again. The fixture notes the name and
 * real time of each scene load, and the tests compare those notes with the overlay's animator,
 * background and progress bar. Other tests cover blocked touches, a second overlay, an unknown
 * scene name and a change of scene with no overlay.
 */
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/ContentRegistry.h"
#include "office/FillBar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/services/Analytics.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/LoadSceneScript.h"
#include "state/CloudSaving.h"
#include "state/TextKeeper.h"
#include "state/VarKeeper.h"
#include "support/EngineFixture.h"
#include "support/SoundFixture.h"

namespace {

// Length of one engine frame in seconds, used to turn frame counts into time limits.
constexpr double kFrame = 1.0 / 60;

// The long-lived components made by the real start-up scene, and a small target scene to go to.
class LoadSceneScriptTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetStatics();
        // Swallows the events, so start-up analytics are not written anywhere.
        Analytics::SetSink([](const std::string&, const std::vector<AnalyticsParameter>&) {});
        ContentRegistry::RegisterAll();
        SceneManager::RegisterScene("Target", [](Scene&) { GameObject::Create("TargetObject"); });
        // The handler captures the fixture, so TearDown has to unsubscribe it before the fixture
        // goes.
        SceneManager::sceneLoaded().Subscribe(this, [this](Scene& scene) {
            loads.push_back({scene.name(), Time::realtimeAsDouble(), Time::timeScale()});
        });
    }
    void TearDown() override {
        SceneManager::sceneLoaded().Unsubscribe(this);
        ResetStatics();
        PlayerPrefs::Reset();
        Analytics::Reset();
        EngineTest::TearDown();
    }
    // Run before and after each test, because these statics outlive the engine world and would
    // carry an overlay or player state into the next test.
    static void ResetStatics() {
        ResetSoundStatics();
        LoadSceneScript::ResetStatics();
        CloudSaving::ResetStatics();
        VarKeeper::ResetStatics();
        TextKeeper::ResetStatics();
    }
    // The real time at which a scene of this name was last loaded.
    std::optional<double> LoadedAt(const std::string& name) const {
        std::optional<double> at;
        // Later entries overwrite earlier ones, so the last load wins; with no match the result
        // stays empty, which the waiting loops use as their condition.
        for (const Load& load : loads)
            if (load.scene == name) at = load.realtime;
        return at;
    }
    // Runs frames until the overlay has lifted (at most `seconds`).
    static void UntilOverlayLifted(float seconds = 5) {
        // The default of 5 seconds is 300 frames. Reaching the limit is silent, so a test that
        // depends on the lift must check the background itself. An overlay instance must exist.
        for (int i = 0;
             i < static_cast<int>(seconds * 60) && LoadSceneScript::instance->background->activeSelf(); ++i)
            Engine::Frame();
    }

    struct Load {
        std::string scene;
        double realtime;
        float timeScale;
    };
    std::vector<Load> loads;
};

TEST_F(LoadSceneScriptTest, LeavingAPausedSceneShowsTheLoaderAndActivatesTheTargetAfterOneRealSecond) {
    SceneManager::LoadScene(ContentRegistry::startScene);
    Ref<LoadSceneScript> overlay = LoadSceneScript::instance;
    ASSERT_TRUE(overlay && overlay->an && overlay->background && overlay->loading && overlay->progressBar);
    EXPECT_TRUE(overlay->gameObject().scene().isPersistent());
    EXPECT_FALSE(overlay->an->enabled());
    EXPECT_FALSE(overlay->background->activeSelf());
    Engine::Frame();
    // Drops the loads made by start-up, so that the order checked at the end holds only this
    // change of scene.
    loads.clear();

    // A paused race: game time stands still, the overlay comes down on real time all the same.
    Time::SetTimeScale(0);
    const double calledAt = Time::realtimeAsDouble();
    LoadSceneScript::LoadScene("Target");
    EXPECT_TRUE(overlay->an->enabled());
    EXPECT_TRUE(overlay->background->activeSelf());
    // No frame has run since the call: the cover is up and its animation chosen within LoadScene
    // itself.
    EXPECT_EQ(overlay->an->GetCurrentAnimatorStateInfo(0).name, "LoaderScreenShow");
    const float showLength = overlay->an->GetCurrentAnimatorStateInfo(0).length;
    ASSERT_GT(showLength, 0);
    // The limit of 300 frames turns a load that never comes into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 5 * 60 && !LoadedAt("LoaderScene"); ++i)
        Engine::Frame();
    ASSERT_TRUE(LoadedAt("LoaderScene"));
    // The old scene may go only after the whole show animation has played in real time; the small
    // margin is for rounding.
    EXPECT_GE(*LoadedAt("LoaderScene") - calledAt, showLength - 1e-6);
    EXPECT_TRUE(overlay->loading->activeSelf());
    // Fully covered by the time the old scene goes.
    EXPECT_FLOAT_EQ(overlay->background->GetComponent<CanvasGroup>()->alpha(), 1);
    Engine::Frame();
    // The pause belonged to the old scene, so the time scale must be back at 1 before the target
    // appears.
    EXPECT_EQ(Time::timeScale(), 1);

    // The target is built in the background and held: the loader scene stays for a whole real second from
    // the frame the load began in (the one after the loader scene came).
    const double loadBegan = *LoadedAt("LoaderScene") + kFrame;
    // Starts far below any real position, so the first reading cannot count as a step back.
    float lastBar = -1e9f;
    bool barNeverWentBack = true;
    CanvasGroup& cover = *overlay->background->GetComponent<CanvasGroup>();
    for (int i = 0; i < 5 * 60 && !LoadedAt("Target"); ++i) {
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "LoaderScene");
        EXPECT_TRUE(cover.blocksRaycasts());
        float bar = overlay->progressBar->transform().localPosition().x;
        // Gathers the result over all frames, so a bar that slips back is reported once and not on
        // each frame.
        barNeverWentBack = barNeverWentBack && bar >= lastBar;
        lastBar = bar;
        Engine::Frame();
    }
    ASSERT_TRUE(LoadedAt("Target"));
    EXPECT_TRUE(barNeverWentBack);
    const double waited = *LoadedAt("Target") - loadBegan;
    EXPECT_GE(waited, 1.0 - 1e-6);
    // Two frames of 1/60 s allow a wait of up to about 1.033 s.
    EXPECT_LE(waited, 1.0 + 2 * kFrame); // and not much longer
    EXPECT_NE(GameObject::Find("TargetObject"), nullptr);

    // The cover lifts, letting touches through to the new scene at once.
    Engine::Frame();
    Engine::Frame();
    EXPECT_EQ(overlay->an->GetCurrentAnimatorStateInfo(0).name, "LoaderScreenHide");
    EXPECT_FALSE(cover.blocksRaycasts());

    // The bar was full; the overlay rests hidden and still.
    UntilOverlayLifted();
    EXPECT_FALSE(overlay->background->activeSelf());
    EXPECT_FALSE(overlay->loading->activeSelf());
    EXPECT_FALSE(overlay->an->enabled());
    // Full, the fill covers the bar's mask exactly.
    auto& fill = static_cast<RectTransform&>(overlay->progressBar->transform());
    auto& mask = static_cast<RectTransform&>(*fill.parent());
    // The overlay is already hidden, so it is shown briefly for measuring, with the layout forced
    // at once instead of waiting for a frame.
    overlay->background->SetActive(true);
    Canvas::ForceUpdateCanvases();
    for (int corner = 0; corner < 4; ++corner)
        EXPECT_LT(glm::distance(fill.GetWorldCorners()[corner], mask.GetWorldCorners()[corner]), 0.01f)
            << corner;
    overlay->background->SetActive(false);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Target");
    std::vector<std::string> order;
    for (const Load& load : loads)
        order.push_back(load.scene);
    EXPECT_EQ(order, (std::vector<std::string>{"LoaderScene", "Target"}));
    EXPECT_EQ(overlay, LoadSceneScript::instance);
}

TEST_F(LoadSceneScriptTest, WhileTheCoverIsDownTouchesDoNotReachTheSceneBeneath) {
    int clicks = 0;
    SceneManager::RegisterScene("WithButton", [&clicks](Scene&) {
        GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<CanvasScaler>();
        GameObject& face = GameObject::CreateWith<RectTransform>("Button");
        auto& rect = static_cast<RectTransform&>(face.transform());
        rect.SetParent(&canvas.transform(), false);
        // The button fills the whole canvas, so the tap lands on it wherever the canvas scaler
        // puts things.
        rect.Stretch();
        face.AddComponent<Image>();
        face.AddComponent<Button>().onClick().Subscribe([&clicks] { ++clicks; });
    });
    // Press and release fall in separate frames and share one touch id, so they make a single tap.
    auto tap = [] {
        Input::InjectTouch(7, TouchPhase::Began, {270, 480});
        Engine::Frame();
        Input::InjectTouch(7, TouchPhase::Ended, {270, 480});
        Engine::Frame();
    };
    SceneManager::LoadScene(ContentRegistry::startScene);
    SceneManager::LoadScene("WithButton");
    Engine::Frame();
    tap();
    // Proves that the tap works on the uncovered button; without this, an unchanged count later
    // would say nothing about the cover.
    ASSERT_EQ(clicks, 1);
    LoadSceneScript::LoadScene("Target");
    tap();
    EXPECT_EQ(clicks, 1);
}

TEST_F(LoadSceneScriptTest, TheOverlayOutlivesScenesAndASecondCopyGoes) {
    SceneManager::LoadScene(ContentRegistry::startScene);
    Ref<LoadSceneScript> overlay = LoadSceneScript::instance;
    ASSERT_TRUE(overlay);
    LoadSceneScript::LoadScene("Target");
    UntilOverlayLifted();
    // Start-up builds another overlay here while the first is still alive, and the following frame
    // gives the surplus one time to go.
    SceneManager::LoadScene(ContentRegistry::startScene);
    Engine::Frame();
    EXPECT_EQ(LoadSceneScript::instance, overlay);
    int copies = 0;
    // Looks through all objects of the world, because the instance reference alone would not
    // reveal a leftover copy.
    for (const auto& object : World::Get().objects())
        if (object->GetComponent<LoadSceneScript>()) ++copies;
    EXPECT_EQ(copies, 1);

    // And it still carries the next change of scene.
    loads.clear();
    LoadSceneScript::LoadScene("Target");
    UntilOverlayLifted();
    // One change of scene makes two loads: LoaderScene first, then the target.
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[1].scene, "Target");
}

TEST_F(LoadSceneScriptTest, AnUnknownSceneFailsAtOnceAndWithoutAnOverlayTheSceneLoadsAtOnce) {
    SceneManager::LoadScene(ContentRegistry::startScene);
    loads.clear();
    EXPECT_THROW(LoadSceneScript::LoadScene("NoSuchScene"), std::invalid_argument);
    // A frame is run after the exception so that an overlay started by mistake would have had time
    // to show.
    Engine::Frame();
    EXPECT_FALSE(LoadSceneScript::instance->background->activeSelf());
    // The only load is the start-up's own hand-over to the office.
    for (const auto& load : loads)
        EXPECT_EQ(load.scene, "OfficeScene");

    // Takes the overlay away with the world, while the scene registrations and the load handler
    // stay in use below.
    Engine::Reset();
    loads.clear();
    Time::SetTimeScale(0);
    LoadSceneScript::LoadScene("Target");
    // A single load, made before the call returns, shows that LoaderScene is skipped.
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].scene, "Target");
    // The direct route has to end the pause too, or the new scene would start with its time
    // standing still.
    EXPECT_EQ(Time::timeScale(), 1);
}

} // namespace
