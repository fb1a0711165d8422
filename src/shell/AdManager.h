#pragma once
// The ads component of a scene: asks the rewarded-video service for an ad, shows a waiting layer while one
// is prepared (giving up after 30 s with a message), silences the game meanwhile, and hands out the reward
// of the ad's kind when the player watched it to its end.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/services/RewardedAds.h"

class CanvasMissions;
class GameObject;
class ProdTimer;
class RaceInterface;
class UIOfficeManager;

class AdManager : public Behaviour, public AdsListener {
public:
    // The kinds of ad, and their names in the analytics.
    enum Kind { RaceBonus = 0, GetMissions = 1, GetTofu = 2 };
    static const char* KindName(int type);

    void Awake() override;
    // Listens to the service, settles the tracking permission, initialises the service and loads the ad.
    void Start() override;
    void OnDestroy() override;

    // Asks for an ad of kind t (the ad buttons call this).
    static void ShowAd(int t);

    void OnAdsDidFinish(const std::string& placement, ShowResult result) override;

    static inline std::string placementId = "rewardedVideo";
    static inline Ref<AdManager> instance;
    static inline int type = 0;
    // Seconds of game time to wait for an ad before giving up.
    static constexpr float kWaitSeconds = 30;

    Ref<RaceInterface> raceInterface;
    Ref<CanvasMissions> canvasMission;
    Ref<UIOfficeManager> uiOfficeManager;
    Ref<ProdTimer> prodTimer;
    Ref<GameObject> canvas;
    std::string gameId;
    bool testMode = false;
    int att_initialized = 0;

    // Restores the class-construction state (tests).
    static void ResetStatics();

private:
    Sequence WaitForAd();
    bool listening_ = false;
};
