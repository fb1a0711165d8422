#pragma once
// Test fixture that builds the long-lived stores the way the start-up scene does, from small tables of its
// own.

#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/services/Analytics.h"
#include "state/VarKeeper.h"
#include "support/EngineFixture.h"

// One analytics event as the fixture captured it.
struct CapturedEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

// Fresh stores on a fresh engine: TextKeeper then VarKeeper (with TrackPreview) on their own objects.
class StateTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the stores in a start-up scene; `catalogue` becomes VarKeeper's vehicle catalogue.
    void CreateStores();
    // Ends the "application" and starts it again at UTC `now` on a device set to `language`: statics and
    // objects go, stored data stays.
    void Restart(std::int64_t now = kStartUtc, SystemLanguage language = SystemLanguage::English);
    // The same with the data kept in `folder` instead of dataDir().
    void RestartIn(const std::filesystem::path& folder, std::int64_t now = kStartUtc,
                   SystemLanguage language = SystemLanguage::English);
    // Names of the analytics events sent so far.
    std::vector<std::string> EventNames() const;

    // The localization table given to TextKeeper.
    static const char* const kLocalization;
    // The upgrade table given to TextKeeper: office quotas 5..10 with reward bonus 10, 12, ..., 20; tofu
    // volume 1, 5, 10, ... per 60, 50, ... seconds; storage capacity 4, 10, 20, 30, 40, 50; six levels per
    // room.
    static const char* const kUpgrades;

    std::vector<VarKeeper::Vehicle> catalogue;
    std::vector<CapturedEvent> events;
};

// A catalogue car with the values the tests care about.
VarKeeper::Vehicle TestCar(const std::string& id, int capacity, int cost, int garageReq);
