/*
 * Builds the progress stores in a scene of their own and takes them down again, so that a test can
 * play through several application starts. SetUp only prepares the statics, the catalogue and the
 * analytics capture; the stores exist once a test calls CreateStores or one of the restarts. A
 * restart drops the engine's objects and the statics, then builds the scene anew over the data
 * folder. The catalogue and the captured events belong to the fixture and carry over from one
 * start to the next.
 */
#include "state/StateFixture.h"

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/QualitySettings.h"
#include "platform/storage/PlayerPrefs.h"
#include "shell/ProgressReactions.h"
#include "state/CloudSaving.h"
#include "state/TextKeeper.h"
#include "state/TextLocalization.h"
#include "state/TrackPreview.h"
#include "support/SoundFixture.h"

// In this raw string the two backslashes of TWO_LINES stay two characters before the n. The ru and
// ua tables are shorter than en, ua holding START alone, so a lookup can meet a key its language
// lacks.
const char* const StateTest::kLocalization = R"(<?xml version="1.0" encoding="utf-8"?>
<language>
  <en>
    <THIS_LANGUAGE text="English" />
    <START text="Start" />
    <TWO_LINES text="first\\nsecond" />
    <TRACK_GRASS text="Meadow road" />
    <TRACK_GRASS_AGAIN text="Meadow road again" />
    <carina text="Courier" />
    <hatch text="Hatch" />
  </en>
  <ru>
    <THIS_LANGUAGE text="Русский" />
    <START text="Старт" />
    <carina text="Курьер" />
  </ru>
  <ua>
    <START text="Старт" />
  </ua>
</language>)";

// In each room level N costs (N - 1) x 1000 and asks for player level N: level 3 costs 2000 and
// needs level 3.
const char* const StateTest::kUpgrades = R"(<?xml version="1.0" encoding="utf-8"?>
<upgrade>
  <office>
    <level1 cost="0" req_lvl="1" missions_quantity="5" reward_bonus="10" />
    <level2 cost="1000" req_lvl="2" missions_quantity="6" reward_bonus="12" />
    <level3 cost="2000" req_lvl="3" missions_quantity="7" reward_bonus="14" />
    <level4 cost="3000" req_lvl="4" missions_quantity="8" reward_bonus="16" />
    <level5 cost="4000" req_lvl="5" missions_quantity="9" reward_bonus="18" />
    <level6 cost="5000" req_lvl="6" missions_quantity="10" reward_bonus="20" />
  </office>
  <tofu>
    <level1 cost="0" req_lvl="1" prod_volume="1" prod_time="60" />
    <level2 cost="1000" req_lvl="2" prod_volume="5" prod_time="50" />
    <level3 cost="2000" req_lvl="3" prod_volume="10" prod_time="40" />
    <level4 cost="3000" req_lvl="4" prod_volume="15" prod_time="30" />
    <level5 cost="4000" req_lvl="5" prod_volume="20" prod_time="20" />
    <level6 cost="5000" req_lvl="6" prod_volume="25" prod_time="10" />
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
    <level1 cost="0" req_lvl="1" capacity="4" />
    <level2 cost="1000" req_lvl="2" capacity="10" />
    <level3 cost="2000" req_lvl="3" capacity="20" />
    <level4 cost="3000" req_lvl="4" capacity="30" />
    <level5 cost="4000" req_lvl="5" capacity="40" />
    <level6 cost="5000" req_lvl="6" capacity="50" />
  </storage>
</upgrade>)";

// Derives the driving values from the capacity so that they all differ and a mixed-up field shows:
// capacity 6 gives weight 6, speed 7, acceleration 8 and control 9.
VarKeeper::Vehicle TestCar(const std::string& id, int capacity, int cost, int garageReq) {
    VarKeeper::Vehicle car;
    car.id = id;
    car.weight = capacity;
    car.cost = cost;
    car.garageReq = garageReq;
    car.speed = capacity + 1;
    car.acceleration = capacity + 2;
    car.control = capacity + 3;
    return car;
}

namespace {

// Clears what outlives the scene's objects in memory. The files in the data folder must survive
// this, since RestartIn calls it and then reads them back.
void ResetStateStatics() {
    ResetSoundStatics();
    VarKeeper::ResetStatics();
    CloudSaving::ResetStatics();
    TextKeeper::ResetStatics();
    QualitySettings::Reset();
    PlayerPrefs::Reset();
}

} // namespace

void StateTest::SetUp() {
    EngineTest::SetUp();
    ResetStateStatics();
    Application::SetSystemLanguageOverride(SystemLanguage::English);
    // Listed out of price order: the store sorts them.
    catalogue = {TestCar("hatch", 6, 2500, 1), TestCar("carina", 4, 0, 1), TestCar("coupe", 8, 6000, 2),
                 TestCar("wagon", 20, 12000, 3)};
    events.clear();
    // The sink holds `this`, so TearDown has to remove it before the fixture is destroyed.
    Analytics::SetSink([this](const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
        events.push_back({name, parameters});
    });
}

void StateTest::TearDown() {
    Analytics::Reset();
    ResetStateStatics();
    EngineTest::TearDown();
}

void StateTest::CreateStores() {
    // The builder reads `catalogue` when the scene is built, so a test can change the cars before
    // CreateStores or a restart. ProgressReactions is wired before either store is added.
    SceneManager::RegisterScene("TestStart", [this](Scene&) {
        ProgressReactions::Wire();
        auto& texts = GameObject::Create("TextKeeper").AddComponent<TextKeeper>();
        texts.localization = kLocalization;
        texts.upgrades = kUpgrades;
        GameObject& progress = GameObject::Create("VarKeeper");
        progress.AddComponent<TrackPreview>();
        progress.AddComponent<VarKeeper>().vehicles = catalogue;
    });
    SceneManager::LoadScene("TestStart");
}

void StateTest::Restart(std::int64_t now, SystemLanguage language) {
    RestartIn(dataDir(), now, language);
}

// Folder, clock and language are set after the resets and before CreateStores, so the new stores
// come up under them.
void StateTest::RestartIn(const std::filesystem::path& folder, std::int64_t now, SystemLanguage language) {
    Engine::Reset();
    ResetStateStatics();
    Application::SetDataPath(folder);
    Application::SetUtcNowOverride(now);
    Application::SetSystemLanguageOverride(language);
    CreateStores();
}

// Names come in the order sent, repeats included, and with those from before a restart.
std::vector<std::string> StateTest::EventNames() const {
    std::vector<std::string> names;
    for (const CapturedEvent& event : events) {
        names.push_back(event.name);
    }
    return names;
}
