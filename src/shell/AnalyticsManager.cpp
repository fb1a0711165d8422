/*
 * Turns progress into named events for the analytics service. Each method reads the level, money
 * and counts from VarKeeper at the moment of the call and adds the application version, so an
 * event describes the state as it stands then. Int and Text pair a name with a value to form the
 * parameters.
 */
#include "shell/AnalyticsManager.h"

#include "platform/core/Application.h"
#include "platform/services/Analytics.h"
#include "state/VarKeeper.h"

namespace {

AnalyticsParameter Int(const char* name, std::int64_t value) {
    return {name, value};
}
AnalyticsParameter Text(const char* name, const std::string& value) {
    return {name, value};
}

} // namespace

// AdManager passes the text from KindName here, not the number of the kind.
void AnalyticsManager::ViewAd(const std::string& type) {
    Analytics::CustomEvent("ViewAd", {Text("AdType", type), Text("AppVersion", Application::version()),
                                      Int("PlayerLvl", VarKeeper::GetPlayerLvl())});
}

// Call it after VarKeeper holds the new level: called while the level is still 4, it reports 4
// even if 5 is about to be stored.
void AnalyticsManager::LevelUp() {
    Analytics::CustomEvent(
        "LevelUp",
        {Int("PlayerLvl", VarKeeper::GetPlayerLvl()), Int("Money", VarKeeper::GetPlayerMoney()),
         Int("OfficeLvl", VarKeeper::GetOfficeLevel()), Int("TofuLvl", VarKeeper::GetTofuLevel()),
         Int("StorageLvl", VarKeeper::GetStorageLevel()), Int("GarageLvl", VarKeeper::GetGarageLevel()),
         Int("CompletedRaces", VarKeeper::GetCompletedRaces()), Text("AppVersion", Application::version())});
}

void AnalyticsManager::BuyCar(const std::string& car_id) {
    Analytics::CustomEvent("BuyCar", {Text("Car", car_id), Text("AppVersion", Application::version()),
                                      Int("PlayerLvl", VarKeeper::GetPlayerLvl())});
}

void AnalyticsManager::RateTheApp() {
    Analytics::CustomEvent("RateTheApp", {Text("AppVersion", Application::version()),
                                          Int("PlayerLvl", VarKeeper::GetPlayerLvl()),
                                          Int("CompletedRaces", VarKeeper::GetCompletedRaces())});
}
