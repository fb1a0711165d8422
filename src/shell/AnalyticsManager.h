#pragma once
// The game's analytics events.

#include <string>

// Builds the game's custom analytics events from the current progress and sends them.
class AnalyticsManager {
public:
    // "ViewAd": the kind of ad that was watched to its end.
    static void ViewAd(const std::string& type);
    // "LevelUp": the player reached a level (or started level 1).
    static void LevelUp();
    // "BuyCar": the player bought the car `car_id`.
    static void BuyCar(const std::string& car_id);
    // "RateTheApp": the player opened the store page to rate the game.
    static void RateTheApp();
};
