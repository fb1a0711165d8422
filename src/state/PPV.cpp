/*
 * Keeps the bloom effect in step with the stored setting. Awake() finds the effect in the volume's
 * profile and applies the flag, and later changes arrive through SettingsScript::OnBloomChanged
 * until OnDestroy() detaches the handler.
 */
#include "state/PPV.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/PostProcessProfile.h"
#include "platform/render/PostProcessVolume.h"
#include "state/SettingsScript.h"
#include "state/VarKeeper.h"

void PPV::Awake() {
    SettingsScript::OnBloomChanged.Subscribe(this, [this] { UpdateStatus(); });
    PostProcessVolume* volume = GetComponent<PostProcessVolume>();
    if (volume && volume->profile()) bloomLayer = volume->profile()->TryGetBloom();
    // The handler is already attached here even if no bloom was found, which is why UpdateStatus()
    // tests the pointer too.
    if (!bloomLayer) return;
    if (VarKeeper::GetBloomStatus()) {
        bloomLayer->active = true;
        const std::string& scene = SceneManager::GetActiveScene().name();
        if (scene == "OfficeScene") bloomLayer->threshold = 1.0f;
        if (scene == "TrackScene") bloomLayer->threshold = 0.9f;
    } else {
        bloomLayer->active = false;
    }
}

void PPV::OnDestroy() {
    SettingsScript::OnBloomChanged.Unsubscribe(this);
}

void PPV::UpdateStatus() {
    if (bloomLayer) bloomLayer->active = VarKeeper::GetBloomStatus();
}
