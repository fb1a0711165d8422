/*
 * Runs the whole game for the office tests, from its start-up scene to a settled office, and gives
 * them helpers to pass time, find objects by path and press buttons. SetUp() clears the state kept
 * in statics and stored preferences before registering the content, and StartGame() then loads the
 * first scene. The tests reach the office through UIOfficeManager::instance, which is set only
 * once that has run.
 */
#include "office/OfficeFixture.h"

#include <gtest/gtest.h>

#include "content/ContentRegistry.h"
#include "office/UIOfficeManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/services/Analytics.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "shell/InterfaceTouch.h"
#include "state/TextKeeper.h"
#include "state/VarKeeper.h"
#include "support/SoundFixture.h"

void OfficeTest::SetUp() {
    EngineTest::SetUp();
    ResetSoundStatics();
    TextKeeper::ResetStatics();
    VarKeeper::ResetStatics();
    UIOfficeManager::ResetStatics();
    PlayerPrefs::Reset();
    // Analytics events are swallowed here, so that playing through the office reports nothing.
    Analytics::SetSink([](const std::string&, const std::vector<AnalyticsParameter>&) {});
    Application::SetSystemLanguageOverride(SystemLanguage::English);
    ContentRegistry::RegisterAll();
    SceneManager::RegisterScene("Empty", [](Scene&) {});
}

void OfficeTest::TearDown() {
    // Replaces the office scene before the statics its objects use are cleared. The base fixture
    // is torn down last, the reverse of SetUp().
    SceneManager::LoadScene("Empty");
    ResetSoundStatics();
    TextKeeper::ResetStatics();
    VarKeeper::ResetStatics();
    UIOfficeManager::ResetStatics();
    PlayerPrefs::Reset();
    Analytics::Reset();
    EngineTest::TearDown();
}

void OfficeTest::StartGame() {
    // A player who has driven before: the first visit's greeting would cover the screen these tests press.
    PlayerPrefs::SetInt("office_tutorial", 1);
    SceneManager::LoadScene(ContentRegistry::startScene);
    Frames(2);
    // A failed ASSERT returns from this function only; the calling test goes on unless it checks
    // for itself.
    ASSERT_TRUE(UIOfficeManager::instance) << "the game did not open the office";
    // The display car has dropped in and the action panel has slid up.
    Seconds(2);
}

void OfficeTest::Frames(int n) {
    for (int i = 0; i < n; ++i)
        Engine::Frame();
}

// Runs whole frames until the virtual clock reaches the end, so it may overshoot by part of a
// frame. Zero seconds runs none.
void OfficeTest::Seconds(float seconds) {
    const float end = Time::time() + seconds;
    while (Time::time() < end)
        Engine::Frame();
}

GameObject& OfficeTest::Find(const std::string& path) {
    if (GameObject* found = InterfaceTouch::Find(path)) return *found;
    ADD_FAILURE() << "no scene object " << path;
    // The function returns a reference and has no null to give back, so the exception ends the
    // test after the failure has recorded the path.
    throw std::runtime_error("no scene object " + path);
}

// An object without an Animator gives an empty string instead of a failure.
std::string OfficeTest::StateOf(const std::string& path) {
    Animator* animator = Find(path).GetComponent<Animator>();
    return animator ? animator->GetCurrentAnimatorStateInfo(0).name : "";
}

// The names must match the objects under "OfficeInterface", since tests use them to build paths
// for Find(). Callers that need further panels append to a copy.
const std::vector<OfficeTest::PanelCase>& OfficeTest::Panels() {
    static const std::vector<PanelCase> panels = {
        {"CanvasUpgradeOffice", &UIOfficeManager::ShowCanvasUpgradeOffice},
        {"CanvasUpgradeTofu", &UIOfficeManager::ShowCanvasUpgradeTofu},
        {"CanvasUpgradeGarage", &UIOfficeManager::ShowCanvasUpgradeGarage},
        {"CanvasUpgradeStorage", &UIOfficeManager::ShowCanvasUpgradeStorage},
        {"CanvasGarage", &UIOfficeManager::ShowCanvasGarage},
        {"CanvasShop", &UIOfficeManager::ShowCanvasShop},
        {"CanvasSettings", &UIOfficeManager::ShowCanvasSettings},
        {"CanvasRestoreCloudSave", &UIOfficeManager::ShowCanvasRestoreCloudSave},
        {"CanvasSupport", &UIOfficeManager::ShowCanvasSupport},
        {"CanvasSpeedUp", &UIOfficeManager::ShowCanvasSpeedUp},
    };
    return panels;
}

void OfficeTest::Click(const std::string& path) {
    Button* button = Find(path).GetComponent<Button>();
    ASSERT_NE(button, nullptr) << path;
    // Presses the button directly instead of injecting a touch, so its place on the screen plays
    // no part.
    button->Press();
}
