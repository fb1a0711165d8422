#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/AnimationClip.h"

// Plays one clip at a time on its object and children, without states (a reward that pops up, a blinking
// light). It can start by itself when the object is activated.
class Animation : public Component {
public:
    // Adds a clip it can play; the first one added becomes its clip.
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    // The clip Play() plays.
    const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }
    // Sets the clip Play() plays (added if new).
    void SetClip(std::shared_ptr<const AnimationClip> clip);
    // Whether the clip starts when the object is activated.
    bool playAutomatically() const { return playAutomatically_; }
    // Starts the clip on activation, or not.
    void SetPlayAutomatically(bool value) { playAutomatically_ = value; }
    // Plays its clip from the start; returns false when it has none.
    bool Play();
    // Plays an added clip by name from the start; an unknown name throws std::invalid_argument.
    bool Play(const std::string& clipName);
    // Stops playing (the targets keep their current values).
    void Stop();
    // Whether a clip is playing (a clip that does not loop stops at its end).
    bool isPlaying() const { return playing_ != nullptr; }
    // Whether the named clip is playing.
    bool IsPlaying(const std::string& clipName) const;
    // Seconds played of the current clip.
    float time() const { return time_; }
    // Advances by seconds and samples (the interface module calls this every frame).
    void Advance(float seconds);
    // Advances by this frame's game time.
    void UpdateAnimation();

protected:
    void OnAttached() override;
    void OnLiveChanged(bool live) override;
    void OnDetached() override;

private:
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::shared_ptr<const AnimationClip> clip_;
    const AnimationClip* playing_ = nullptr;
    float time_ = 0;
    bool fresh_ = false;
    bool playAutomatically_ = true;
};
