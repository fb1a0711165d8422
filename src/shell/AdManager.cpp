#include "shell/AdManager.h"

#include "office/CanvasMissions.h"
#include "office/ProdTimer.h"
#include "office/SimpleMessageScript.h"
#include "office/UIOfficeManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/BuildInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "race/RaceInterface.h"
#include "shell/AnalyticsManager.h"
#include "shell/AudioManager.h"
#include "state/TextKeeper.h"

void AdManager::ResetStatics() {
    placementId = "rewardedVideo";
    instance = {};
    type = 0;
}

const char* AdManager::KindName(int t) {
    switch (t) {
    case RaceBonus:
        return "RaceBonus";
    case GetMissions:
        return "GetMissions";
    case GetTofu:
        return "GetTofu";
    default:
        return "Unknown";
    }
}

void AdManager::Awake() {
    instance = this;
    // A gameId already set on the component wins over the build's own.
    if (gameId.empty()) gameId = BuildInfo::adsGameId;
}

void AdManager::Start() {
    RewardedAds::AddListener(this);
    listening_ = true;
    att_initialized = 1;
    // WaitForAd holds every request until this stored value is 1.
    PlayerPrefs::SetInt("att_initialized", 1);
    if (!RewardedAds::IsInitialized()) RewardedAds::Initialize(gameId, testMode);
    if (!RewardedAds::IsReady(placementId)) RewardedAds::Load(placementId);
}

void AdManager::OnDestroy() {
    // listening_ turns true only in Start, so an object destroyed before that has nothing to
    // remove.
    if (listening_) RewardedAds::RemoveListener(this);
    listening_ = false;
}

void AdManager::ShowAd(int t) {
    AudioListener::SetVolume(0);
    type = t;
    if (instance) instance->StartSequence(instance->WaitForAd());
}

Sequence AdManager::WaitForAd() {
    // Known in memory once this manager started: a key that could not be stored must not hold the ad back.
    while (att_initialized != 1 && PlayerPrefs::GetInt("att_initialized", 0) != 1)
        co_await Wait::Frame();
    if (!RewardedAds::IsInitialized()) RewardedAds::Initialize(gameId, testMode);
    if (!RewardedAds::IsReady(placementId)) RewardedAds::Load(placementId);
    if (canvas) canvas->SetActive(true);
    float elapsed = 0;
    while (!RewardedAds::IsReady(placementId)) {
        co_await Wait::Frame();
        elapsed += Time::deltaTime();
        if (elapsed > kWaitSeconds) {
            if (canvas) canvas->SetActive(false);
            AudioListener::SetVolume(1);
            SimpleMessageScript::ShowMessage(TextKeeper::GetLocalizationValue("NO_ADS_MESSAGE"));
            co_return;
        }
    }
    // The waiting layer stays behind the ad until it ends.
    RewardedAds::Show(placementId);
}

void AdManager::OnAdsDidFinish(const std::string& placement, ShowResult result) {
    // An ad that ends with another result earns no reward and sends no event, but the clean-up
    // below still runs.
    if (result == ShowResult::Finished) {
        switch (type) {
        case RaceBonus:
            if (raceInterface) raceInterface->AdReward();
            AnalyticsManager::ViewAd(KindName(type));
            break;
        case GetMissions:
            if (canvasMission) canvasMission->MissionAdReward();
            AudioManager::PlayGetMissionsAdReward();
            AnalyticsManager::ViewAd(KindName(type));
            break;
        case GetTofu:
            if (prodTimer) prodTimer->ForceProduction();
            if (uiOfficeManager) uiOfficeManager->HideCanvasSpeedUp();
            AudioManager::PlaySpeedUpTofuProduction();
            AnalyticsManager::ViewAd(KindName(type));
            break;
        default:
            break;
        }
    }
    if (canvas) canvas->SetActive(false);
    // The game's sound comes back after every ad: with the sound switch off the effects stay muted by their
    // own sources, and the music (which has a switch of its own) must not stay silent.
    AudioListener::SetVolume(1);
    // Asks for the next ad now, so that a later request may find it ready.
    RewardedAds::Load(placement);
}
