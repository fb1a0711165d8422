#pragma once
// The rewarded-video service. This build plays house ads: a full-screen promotion of the game's own cars and
// roads for a few seconds, with a close button. A placement is ready a short while after it was loaded;
// closing the promotion before its end reports "skipped", watching it to its end "finished". Every call
// back arrives on the frame loop. The setting SOYROAD_ADS=never makes no placement ever ready.

#include <functional>
#include <string>

#include "platform/core/Ref.h"

class GameObject;

// How an ad ended.
enum class ShowResult { Failed, Skipped, Finished };

// Receives the service's events.
class AdsListener {
public:
    virtual ~AdsListener() = default;
    virtual void OnAdsReady(const std::string& placement) { (void)placement; }
    virtual void OnAdsDidError(const std::string& message) { (void)message; }
    virtual void OnAdsDidStart(const std::string& placement) { (void)placement; }
    virtual void OnAdsDidFinish(const std::string& placement, ShowResult result) = 0;
};

class RewardedAds {
public:
    // Seconds from loading a placement until it is ready, and the length of a promotion (unscaled time).
    static constexpr float kLoadSeconds = 1.5f;
    static constexpr float kAdSeconds = 5.0f;

    // Builds the promotion's objects for a placement; the button it shows calls `close`. Returns the root,
    // which the service removes when the ad ends.
    using Presenter =
        std::function<Ref<GameObject>(const std::string& placement, std::function<void()> close)>;

    static void AddListener(AdsListener* listener);
    static void RemoveListener(AdsListener* listener);
    static bool IsInitialized();
    static void Initialize(const std::string& gameId, bool testMode);
    static bool IsReady(const std::string& placement);
    static void Load(const std::string& placement);
    // Shows a ready placement (a placement that is not ready fails at once with an error).
    static void Show(const std::string& placement);

    // Whether an ad is on the screen, and the seconds left of it.
    static bool isShowing();
    static float secondsLeft();
    // Closes the ad on the screen, as its close button does.
    static void CloseAd();

    static void SetPresenter(Presenter presenter);
    // Never ready (to try the waiting limit); also from SOYROAD_ADS=never.
    static void SetNeverReady(bool never);
    // Called once per frame by the engine: loading and showing advance.
    static void Tick(float unscaledDeltaTime);
    // Back to a fresh, uninitialised service; the presenter stays.
    static void Reset();
};
