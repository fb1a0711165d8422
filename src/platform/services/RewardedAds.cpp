/*
 * Keeps the whole service in one static state that the public calls change and Tick advances. Load
 * starts a countdown, Tick turns it into a ready placement, Show puts that on the screen, and
 * Finish, reached from CloseAd or from Tick when the time is up, ends it and clears the placement.
 * Start and error events are queued for the next Tick, while ready and finish events go straight
 * to the listeners. Initialize has to come before Load, which otherwise does nothing.
 */
#include "platform/services/RewardedAds.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

namespace {
// Both flags false means the placement was not loaded yet or its ad was used up.
struct Placement {
    bool loading = false;
    bool ready = false;
    float loadLeft = 0;
};

struct AdsState {
    bool initialized = false;
    bool neverReady = false;
    std::string gameId;
    std::vector<AdsListener*> listeners;
    std::map<std::string, Placement> placements;
    // The ad on the screen.
    bool showing = false;
    std::string shown;
    float left = 0;
    Ref<GameObject> screen;
    // Events waiting for the frame loop.
    std::vector<std::function<void()>> pending;
    RewardedAds::Presenter presenter;
};

AdsState& State() {
    static AdsState state;
    return state;
}

bool NeverReadyFromEnvironment() {
    const char* setting = std::getenv("SOYROAD_ADS");
    return setting && std::string(setting) == "never";
}

// Walks a copy of the list but looks each listener up in the live one first, so one that an
// earlier callback removed is not called; one added meanwhile waits for the next event.
template <class F> void ToListeners(F f) {
    std::vector<AdsListener*> listeners = State().listeners; // a listener may remove itself
    for (AdsListener* l : listeners)
        if (std::find(State().listeners.begin(), State().listeners.end(), l) != State().listeners.end())
            f(*l);
}

void Finish(ShowResult result) {
    AdsState& s = State();
    if (!s.showing) return;
    // Cleared before the listeners run, so a CloseAd from a callback returns at once instead of
    // finishing twice.
    s.showing = false;
    if (s.screen) Object::Destroy(*s.screen);
    s.screen = {};
    // Copied because a listener may show another ad from the callback, which overwrites `shown`.
    std::string placement = s.shown;
    s.placements[placement] = Placement{}; // a shown ad is used up: the next one is loaded again
    ToListeners([&](AdsListener& l) { l.OnAdsDidFinish(placement, result); });
}

class AdsSystem : public EngineSystem {
public:
    static constexpr int kOrder = 6;
    void AfterLateUpdate() override { RewardedAds::Tick(Time::unscaledDeltaTime()); }
    void Reset() override { RewardedAds::Reset(); }
};

void EnsureSystem() {
    if (!Engine::FindSystem<AdsSystem>()) Engine::AddSystem(std::make_unique<AdsSystem>(), AdsSystem::kOrder);
}
} // namespace

void RewardedAds::AddListener(AdsListener* listener) {
    EnsureSystem();
    auto& ls = State().listeners;
    if (std::find(ls.begin(), ls.end(), listener) == ls.end()) ls.push_back(listener);
}

void RewardedAds::RemoveListener(AdsListener* listener) {
    std::erase(State().listeners, listener);
}

bool RewardedAds::IsInitialized() {
    return State().initialized;
}

void RewardedAds::Initialize(const std::string& gameId, bool testMode) {
    EnsureSystem();
    AdsState& s = State();
    if (s.initialized) return;
    s.initialized = true;
    s.gameId = gameId;
    // An earlier SetNeverReady(true) is kept, whatever the environment says.
    s.neverReady = s.neverReady || NeverReadyFromEnvironment();
    Debug::Log("Ads: house ads for " + gameId + (testMode ? " (test mode)" : ""));
}

bool RewardedAds::IsReady(const std::string& placement) {
    AdsState& s = State();
    auto it = s.placements.find(placement);
    return s.initialized && !s.neverReady && it != s.placements.end() && it->second.ready;
}

void RewardedAds::Load(const std::string& placement) {
    EnsureSystem();
    AdsState& s = State();
    if (!s.initialized) return;
    Placement& p = s.placements[placement];
    if (p.ready || p.loading) return;
    p.loading = true;
    p.loadLeft = kLoadSeconds;
}

void RewardedAds::Show(const std::string& placement) {
    AdsState& s = State();
    if (s.showing) return;
    if (!IsReady(placement)) {
        s.pending.push_back([placement] {
            ToListeners(
                [&](AdsListener& l) { l.OnAdsDidError("the placement " + placement + " is not ready"); });
            ToListeners([&](AdsListener& l) { l.OnAdsDidFinish(placement, ShowResult::Failed); });
        });
        return;
    }
    s.showing = true;
    s.shown = placement;
    s.left = kAdSeconds;
    // Without a presenter the ad still runs its full time, just with no screen objects.
    if (s.presenter) s.screen = s.presenter(placement, [] { RewardedAds::CloseAd(); });
    s.pending.push_back([placement] { ToListeners([&](AdsListener& l) { l.OnAdsDidStart(placement); }); });
}

bool RewardedAds::isShowing() {
    return State().showing;
}

float RewardedAds::secondsLeft() {
    return State().showing ? std::max(0.0f, State().left) : 0.0f;
}

void RewardedAds::CloseAd() {
    AdsState& s = State();
    if (!s.showing) return;
    // Closed after 3 of the 5 seconds, `left` is 2 and the result is Skipped.
    Finish(s.left > 0 ? ShowResult::Skipped : ShowResult::Finished);
}

void RewardedAds::SetPresenter(Presenter presenter) {
    State().presenter = std::move(presenter);
}

void RewardedAds::SetNeverReady(bool never) {
    State().neverReady = never;
}

void RewardedAds::Tick(float dt) {
    AdsState& s = State();
    std::vector<std::function<void()>> pending;
    // Swapped out first: a callback that calls Show then appends to the emptied queue, run on the
    // next Tick, and not to the vector being walked.
    pending.swap(s.pending);
    for (auto& call : pending)
        call();
    for (auto& [name, p] : s.placements) {
        if (!p.loading) continue;
        p.loadLeft -= dt;
        // With frames of 0.5 seconds the 1.5 seconds reach 0 on the third Tick. Under neverReady
        // the placement stays loading while its countdown runs on, so it can become ready on the
        // first Tick after the flag is cleared.
        if (p.loadLeft > 0 || s.neverReady) continue;
        p.loading = false;
        p.ready = true;
        std::string placement = name;
        ToListeners([&](AdsListener& l) { l.OnAdsReady(placement); });
    }
    if (s.showing) {
        s.left -= dt;
        if (s.left <= 0) Finish(ShowResult::Finished); // watched to its end
    }
}

void RewardedAds::Reset() {
    AdsState& s = State();
    Presenter presenter = std::move(s.presenter);
    // Listeners and queued events go as well, so listeners have to be added again.
    s = AdsState{};
    s.presenter = std::move(presenter);
}
