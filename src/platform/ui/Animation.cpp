/*
 * Plays one clip at a time by moving a clock along it, writing the pose and firing the events it
 * passes. Play picks a clip and rewinds the clock; Advance then moves it until Stop, deactivation
 * or the end of a clip that does not loop clears playing_. That pointer owns nothing: it stays
 * valid because a clip that can be played is also held in clips_, which only grows.
 */
#include "platform/ui/Animation.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/ui/UiSystem.h"

void Animation::OnAttached() {
    UiSystem::Get().Register(*this);
}
void Animation::OnDetached() {
    UiSystem::Get().Unregister(*this);
}

void Animation::OnLiveChanged(bool live) {
    if (live && playAutomatically_ && clip_) Play();
    if (!live) playing_ = nullptr;
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    for (const auto& c : clips_)
        if (c == clip) return;
    clips_.push_back(clip);
    if (!clip_) clip_ = clips_.back();
}

void Animation::SetClip(std::shared_ptr<const AnimationClip> clip) {
    AddClip(clip);
    clip_ = std::move(clip);
}

bool Animation::Play() {
    if (!clip_) return false;
    playing_ = clip_.get();
    time_ = 0;
    // Makes the next Advance fire the events at time 0, which its range would otherwise leave out.
    fresh_ = true;
    return true;
}

bool Animation::Play(const std::string& clipName) {
    for (const auto& c : clips_)
        if (c->name() == clipName) {
            playing_ = c.get();
            time_ = 0;
            fresh_ = true;
            return true;
        }
    throw std::invalid_argument("Animation of \"" + gameObject().name() + "\": no clip \"" + clipName + "\"");
}

void Animation::Stop() {
    playing_ = nullptr;
}

bool Animation::IsPlaying(const std::string& clipName) const {
    return playing_ && playing_->name() == clipName;
}

void Animation::UpdateAnimation() {
    Advance(Time::deltaTime());
}

void Animation::Advance(float seconds) {
    const AnimationClip* clip = playing_;
    if (!clip) return;
    Ref<GameObject> guard(gameObject());
    float length = clip->length();
    float before = time_;
    float after = before + seconds;
    bool ended = false;
    if (clip->loop() && length > 0) {
        if (after >= length) {
            // With a length of 2, a step of 1 from 1.5 fires up to 2 here, then goes on at 0.5 and
            // fires from 0, start included.
            clip->FireEvents(gameObject(), before, length, fresh_);
            if (!guard || playing_ != clip) return;
            after = std::fmod(after, length);
            before = 0;
            fresh_ = true;
        }
    } else if (after >= length) {
        after = length;
        ended = true;
    }
    time_ = after;
    // Cleared before the events run, so that a Play called by one of them is not undone.
    if (ended) playing_ = nullptr;
    // The pose first, then the events, so that what an event changes stays changed this frame.
    clip->Sample(gameObject(), time_);
    bool includeStart = fresh_;
    fresh_ = false;
    clip->FireEvents(gameObject(), before, after, includeStart);
}
