#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/PostProcessProfile.h"

// Puts a post-effect profile on the picture while it is live (the scenes have one each). The first live
// volume with a profile decides the effects.
class PostProcessVolume : public Component {
public:
    // The profile (nullptr: none).
    const std::shared_ptr<PostProcessProfile>& profile() const { return profile_; }
    // Sets the profile.
    void SetProfile(std::shared_ptr<PostProcessProfile> profile) { profile_ = std::move(profile); }

    // The bloom settings in force: those of the first live volume whose profile has bloom settings, or
    // nullptr (the renderer draws them only while they are active).
    static const Bloom* currentBloom();

protected:
    void OnLiveChanged(bool live) override;

private:
    std::shared_ptr<PostProcessProfile> profile_;
};
