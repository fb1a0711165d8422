/*
 * Puts one office panel into a small scene of its own, with the game's stores filled from test
 * data. SetUp clears the static state and prepares the car list, and Open then works in two
 * stages. A first scene creates the text and player stores, after which the caller's progress is
 * applied, and a second scene creates the audio and builds the panel. Progress therefore has to go
 * through Open's second argument if the panel is to be built from it.
 */
#include "office/OfficeScreensFixture.h"

#include <gtest/gtest.h>

#include "content/TextAssets.h"
#include "content/office/OfficeAudio.h"
#include "content/sprites/GameSprites.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/QualitySettings.h"
#include "platform/storage/PlayerPrefs.h"
#include "state/TextKeeper.h"
#include "state/TrackPreview.h"
#include "support/SoundFixture.h"

// The XML declaration follows the opening parenthesis directly, because XML allows nothing before
// it, not even a line break. In each group the cost is 1000 × (level − 1), so level 1 is free and
// level 6 costs 5000. Tofu times do not fall steadily: level 3 takes 70 seconds against 50 at
// level 2.
const char* const OfficeScreensTest::kScreensUpgrades = R"(<?xml version="1.0" encoding="utf-8"?>
<upgrade>
  <office>
    <level1 cost="0" req_lvl="1" missions_quantity="5" reward_bonus="10" />
    <level2 cost="1000" req_lvl="2" missions_quantity="6" reward_bonus="15" />
    <level3 cost="2000" req_lvl="3" missions_quantity="7" reward_bonus="18" />
    <level4 cost="3000" req_lvl="4" missions_quantity="8" reward_bonus="20" />
    <level5 cost="4000" req_lvl="5" missions_quantity="9" reward_bonus="22" />
    <level6 cost="5000" req_lvl="6" missions_quantity="10" reward_bonus="25" />
  </office>
  <tofu>
    <level1 cost="0" req_lvl="1" prod_volume="2" prod_time="60" />
    <level2 cost="1000" req_lvl="2" prod_volume="3" prod_time="50" />
    <level3 cost="2000" req_lvl="3" prod_volume="4" prod_time="70" />
    <level4 cost="3000" req_lvl="4" prod_volume="5" prod_time="40" />
    <level5 cost="4000" req_lvl="5" prod_volume="6" prod_time="30" />
    <level6 cost="5000" req_lvl="6" prod_volume="8" prod_time="20" />
  </tofu>
  <garage>
    <level1 cost="0" req_lvl="1" />
    <level2 cost="1000" req_lvl="2" />
    <level3 cost="2000" req_lvl="3" />
    <level4 cost="3000" req_lvl="4" />
    <level5 cost="4000" req_lvl="5" />
    <level6 cost="5000" req_lvl="6" />
  </garage>
  <storage>
    <level1 cost="0" req_lvl="1" capacity="8" />
    <level2 cost="1000" req_lvl="2" capacity="15" />
    <level3 cost="2000" req_lvl="3" capacity="25" />
    <level4 cost="3000" req_lvl="4" capacity="40" />
    <level5 cost="4000" req_lvl="5" capacity="60" />
    <level6 cost="5000" req_lvl="6" capacity="80" />
  </storage>
</upgrade>)";

namespace {
// The three driving figures follow from the capacity by integer division and differ by one, so a
// mix-up between them shows. A capacity of 4 gives speed 3, acceleration 4 and control 5.
VarKeeper::Vehicle Car(const std::string& id, int capacity, int cost, int garageReq) {
    VarKeeper::Vehicle car;
    car.id = id;
    car.weight = capacity;
    car.cost = cost;
    car.garageReq = garageReq;
    car.speed = capacity / 2 + 1;
    car.acceleration = capacity / 2 + 2;
    car.control = capacity / 2 + 3;
    return car;
}

// Statics outlive a test, so this runs both before and after each one.
void ResetStatics() {
    ResetSoundStatics();
    VarKeeper::ResetStatics();
    TextKeeper::ResetStatics();
    QualitySettings::Reset();
    PlayerPrefs::Reset();
}
} // namespace

void OfficeScreensTest::TearDown() {
    ResetStatics();
    EngineTest::TearDown();
}

void OfficeScreensTest::SetUp() {
    EngineTest::SetUp();
    ResetStatics();
    // Fixes the language, so the texts do not depend on the machine running the tests.
    Application::SetSystemLanguageOverride(SystemLanguage::English);
    // Car identifiers of the game's table, so that their names are real: two need garage level 3.
    catalogue = {Car("toyota_carina", 4, 0, 1), Car("kinu_hatch", 6, 2000, 2),
                 Car("momen_coupe", 10, 8000, 3), Car("yuba_wagon", 12, 9000, 3),
                 Car("shoyu_turbo", 20, 100000, 6)};
}

void OfficeScreensTest::Open(const std::function<void()>& build, const std::function<void()>& progress) {
    SceneManager::RegisterScene("OfficeScreens", [this, build, progress](Scene&) {
        auto& texts = GameObject::Create("TextKeeper").AddComponent<TextKeeper>();
        texts.localization = TextAssets::Load("localization.xml");
        texts.upgrades = kScreensUpgrades;
        GameObject& store = GameObject::Create("VarKeeper");
        store.AddComponent<TrackPreview>();
        store.AddComponent<VarKeeper>().vehicles = catalogue;
    });
    SceneManager::LoadScene("OfficeScreens");
    // An empty std::function throws when called, hence the check.
    if (progress) progress();
    SceneManager::RegisterScene("OfficePanels", [build](Scene&) {
        OfficeAudio::Create();
        build();
    });
    SceneManager::LoadScene("OfficePanels");
}

// A returned reference cannot say "not found", so a missing path records a failure and then
// throws, which ends the test there.
GameObject& OfficeScreensTest::At(GameObject& root, const std::string& path) {
    Transform* found = root.transform().Find(path);
    if (!found) {
        ADD_FAILURE() << "no object " << path << " under " << root.name();
        throw std::out_of_range(path);
    }
    return found->gameObject();
}
