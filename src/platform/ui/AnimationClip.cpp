/*
 * Stores keyframes and timed functions, and replays them on an object and its children. The
 * shorthands pack their values into a vec4 and end in AddKey, which keeps each track sorted;
 * Evaluate searches and blends on the strength of that order, and Sample writes the results to the
 * targets. No play position is kept here: the caller passes the times, and wrapping a loop or
 * stopping at the clip's length is left to it.
 */
#include "platform/ui/AnimationClip.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {
    // Written as a negation so that NaN is refused too; the message reads name_ because name has
    // been moved from.
    if (!(length >= 0)) throw std::invalid_argument("AnimationClip \"" + name_ + "\": negative length");
}

// customNames_ runs parallel to tracks_, so both must grow together. The returned reference holds
// only until another track is added, as the vector may then move its tracks.
AnimationClip::Track& AnimationClip::TrackFor(const std::string& path, Property property,
                                              const std::string& customName) {
    for (size_t i = 0; i < tracks_.size(); ++i)
        if (tracks_[i].path == path && tracks_[i].property == property && customNames_[i] == customName)
            return tracks_[i];
    tracks_.push_back({path, property, {}, nullptr});
    customNames_.push_back(customName);
    return tracks_.back();
}

AnimationClip& AnimationClip::AddKey(const std::string& path, Property property, float time, glm::vec4 value,
                                     Ease ease) {
    if (property == Property::Custom)
        throw std::invalid_argument("AnimationClip \"" + name_ + "\": custom keys need AddCustomKey");
    Track& track = TrackFor(path, property, "");
    Key key{time, value, ease};
    // A key goes after those of equal time, which allows a jump: with keys 0 at 0 s, 1 at 1 s, 5
    // at 1 s and 5 at 2 s, the value climbs towards 1 and is 5 from 1 s on.
    track.keys.insert(std::upper_bound(track.keys.begin(), track.keys.end(), key,
                                       [](const Key& a, const Key& b) { return a.time < b.time; }),
                      key);
    return *this;
}

AnimationClip& AnimationClip::AddCustomKey(const std::string& path, const std::string& name, float time,
                                           glm::vec4 value,
                                           std::function<void(GameObject&, glm::vec4)> setter, Ease ease) {
    Track& track = TrackFor(path, Property::Custom, name);
    // Later keys of the track may pass an empty function; a different setter given later is
    // ignored.
    if (!track.setter) track.setter = std::move(setter);
    if (!track.setter)
        throw std::invalid_argument("AnimationClip \"" + name_ + "\": custom track without setter");
    Key key{time, value, ease};
    track.keys.insert(std::upper_bound(track.keys.begin(), track.keys.end(), key,
                                       [](const Key& a, const Key& b) { return a.time < b.time; }),
                      key);
    return *this;
}

AnimationClip& AnimationClip::KeyAnchoredPosition(const std::string& path, float time, glm::vec2 p,
                                                  Ease ease) {
    return AddKey(path, Property::AnchoredPosition, time, glm::vec4(p, 0, 0), ease);
}
AnimationClip& AnimationClip::KeyScale(const std::string& path, float time, glm::vec3 s, Ease ease) {
    return AddKey(path, Property::LocalScale, time, glm::vec4(s, 0), ease);
}
AnimationClip& AnimationClip::KeyScale(const std::string& path, float time, float s, Ease ease) {
    // Only x and y take the factor; z is set to 1, not left as it was.
    return KeyScale(path, time, glm::vec3(s, s, 1), ease);
}
AnimationClip& AnimationClip::KeyRotation(const std::string& path, float time, float zDegrees, Ease ease) {
    return AddKey(path, Property::LocalRotation, time, glm::vec4(0, 0, zDegrees, 0), ease);
}
AnimationClip& AnimationClip::KeyGroupAlpha(const std::string& path, float time, float alpha, Ease ease) {
    return AddKey(path, Property::GroupAlpha, time, glm::vec4(alpha), ease);
}
AnimationClip& AnimationClip::KeyColor(const std::string& path, float time, Color color, Ease ease) {
    return AddKey(path, Property::GraphicColor, time, color.ToVec4(), ease);
}
AnimationClip& AnimationClip::KeyAlpha(const std::string& path, float time, float alpha, Ease ease) {
    return AddKey(path, Property::GraphicAlpha, time, glm::vec4(alpha), ease);
}
AnimationClip& AnimationClip::KeyActive(const std::string& path, float time, bool active) {
    return AddKey(path, Property::Active, time, glm::vec4(active ? 1.0f : 0.0f), Ease::Step);
}

AnimationClip& AnimationClip::AddEvent(float time, std::function<void(GameObject&)> function,
                                       std::string name) {
    ClipEvent event{time, std::move(name), std::move(function)};
    // Events of equal time keep the order they were added in. std::move is only a cast here, so
    // the search still reads the full event before insert takes it.
    events_.insert(std::upper_bound(events_.begin(), events_.end(), event,
                                    [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; }),
                   std::move(event));
    return *this;
}

glm::vec4 AnimationClip::Evaluate(const Track& track, float time) {
    const auto& keys = track.keys;
    if (keys.empty()) return glm::vec4(0.0f);
    // These two returns clamp the time and also guarantee that the search below finds a key with
    // another before it.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    // Held whatever ease the key was given, so the flag takes no value in between.
    if (track.property == Property::Active) return a.value;
    float span = b.time - a.time;
    // The earlier key's ease shapes the whole stretch. Linear keys of 0 at 1 s and 10 at 3 s give
    // t = 0.75 and the value 7.5 at 2.5 s.
    float t = span > 0 ? ApplyEase(a.ease, (time - a.time) / span) : 1.0f;
    return a.value + (b.value - a.value) * t;
}

// Paths are looked up on every call, and one that leads nowhere is skipped, so children may come
// and go between frames. Tracks are written in the order they were created: where two touch the
// same value, such as a colour and an alpha track, the later one wins.
void AnimationClip::Sample(GameObject& root, float time) const {
    for (const Track& track : tracks_) {
        Transform* target = track.path.empty() ? &root.transform() : root.transform().Find(track.path);
        if (!target) continue;
        GameObject& object = target->gameObject();
        glm::vec4 v = Evaluate(track, time);
        // An interface element's pose is written only when it changes: a clip that rests on its last key
        // would otherwise mark the element and everything below it as moved on every frame. Objects of the
        // world are written anyway, as the physics takes every write of a collider's pose as a move.
        const bool element = target->isRectTransform();
        switch (track.property) {
        case Property::AnchoredPosition:
            if (auto* rt = dynamic_cast<RectTransform*>(target))
                rt->SetAnchoredPosition(glm::vec2(v));
            else
                target->SetLocalPosition(glm::vec3(v.x, v.y, target->localPosition().z));
            break;
        case Property::LocalPosition:
            if (!element || target->localPosition() != glm::vec3(v)) target->SetLocalPosition(glm::vec3(v));
            break;
        case Property::LocalScale:
            if (!element || target->localScale() != glm::vec3(v)) target->SetLocalScale(glm::vec3(v));
            break;
        case Property::LocalRotation:
            // Compared with the rotation the transform keeps for these angles.
            if (!element || target->localRotation() != glm::normalize(Quat::Euler(glm::vec3(v))))
                target->SetLocalEulerAngles(glm::vec3(v));
            break;
        case Property::GroupAlpha:
            if (auto* group = object.GetComponent<CanvasGroup>()) group->SetAlpha(v.x);
            break;
        case Property::GraphicColor:
            for (Graphic* g : object.GetComponents<Graphic>())
                g->SetColor({v.x, v.y, v.z, v.w});
            break;
        case Property::GraphicAlpha:
            for (Graphic* g : object.GetComponents<Graphic>()) {
                Color c = g->color();
                c.a = v.x;
                g->SetColor(c);
            }
            break;
        case Property::FillAmount:
            for (Image* image : object.GetComponents<Image>())
                image->SetFillAmount(v.x);
            break;
        case Property::Active:
            // Set only on a change, so resting on a key does not repeat the activation.
            if (object.activeSelf() != (v.x > 0.5f)) object.SetActive(v.x > 0.5f);
            break;
        case Property::Custom:
            if (track.setter) track.setter(object, v);
            break;
        }
    }
}

void AnimationClip::FireEvents(GameObject& root, float from, float to, bool includeStart) const {
    if (events_.empty()) return;
    // A called function may destroy the object, so the guard is checked before each call.
    Ref<GameObject> guard(root);
    bool forward = to >= from;
    // An event may change the animation; copy the ones due first.
    std::vector<const ClipEvent*> due;
    // Leaving out from and taking in to makes successive calls meet without overlap: with steps 0
    // to 0.5 and 0.5 to 1, an event at 0.5 fires in the first only, and one at 0 needs
    // includeStart.
    for (const ClipEvent& e : events_) {
        bool hit = forward ? (e.time > from || (includeStart && e.time == from)) && e.time <= to
                           : (e.time < from || (includeStart && e.time == from)) && e.time >= to;
        // These point into events_, so the clip has to stay alive and gain no events until the
        // calls below are done.
        if (hit) due.push_back(&e);
    }
    // Backwards playback meets the latest event first.
    if (!forward) std::reverse(due.begin(), due.end());
    for (const ClipEvent* e : due) {
        if (!guard) return;
        if (e->function) e->function(root);
    }
}
