/*
 * Registers live volumes and searches them in registry order for bloom settings. A volume without
 * a profile, or whose profile lacks bloom, is passed over.
 */
#include "platform/render/PostProcessVolume.h"

#include "platform/render/RenderRegistry.h"

const Bloom* PostProcessVolume::currentBloom() {
    for (PostProcessVolume* v : RenderRegistry::volumes())
        if (v->profile_)
            if (const Bloom* bloom = v->profile_->TryGetBloom()) return bloom;
    return nullptr;
}

void PostProcessVolume::OnLiveChanged(bool live) {
    RenderRegistry::Set(RenderRegistry::volumes(), this, live);
}
