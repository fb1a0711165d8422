#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Color.h"
#include "platform/ui/Easing.h"

class GameObject;

// A keyframed animation of an object and its children: tracks of keys over the anchored position, local
// position, scale, rotation, the canvas-group alpha, the graphics' colour or alpha, an image's fill, the
// active flag, or any value through a custom setter; and events that call a function at a time. Targets
// are named by a path of child names from the animated object ("" is the object itself).
class AnimationClip {
public:
    // What a track animates.
    enum class Property {
        AnchoredPosition, // x, y
        LocalPosition,    // x, y, z
        LocalScale,       // x, y, z
        LocalRotation,    // Euler angles in degrees, x, y, z
        GroupAlpha,       // x: alpha of the target's canvas group
        GraphicColor,     // r, g, b, a of every graphic of the target
        GraphicAlpha,     // x: alpha of every graphic of the target
        FillAmount,       // x: fill of the target's images
        Active,           // x > 0.5: the target is active (held until the next key)
        Custom            // the track's own setter
    };
    // A value at a time; the ease shapes the motion from this key to the next.
    struct Key {
        float time;
        glm::vec4 value;
        Ease ease;
    };
    // Keys for one property of one target.
    struct Track {
        std::string path;
        Property property;
        std::vector<Key> keys; // sorted by time
        std::function<void(GameObject&, glm::vec4)> setter;
    };
    // A function called when playback passes a time.
    struct ClipEvent {
        float time;
        std::string name;
        std::function<void(GameObject&)> function; // receives the animated object
    };

    // A clip of a length in seconds that plays once or loops.
    AnimationClip(std::string name, float length, bool loop = false);

    // The clip's name.
    const std::string& name() const { return name_; }
    // Length in seconds.
    float length() const { return length_; }
    // Whether the clip starts over when it ends.
    bool loop() const { return loop_; }

    // Adds a key to the track of a target and property (made on first use).
    AnimationClip& AddKey(const std::string& path, Property property, float time, glm::vec4 value,
                          Ease ease = Ease::Linear);
    // Adds a key of a custom track; the setter of the first key of a path and name is kept.
    AnimationClip& AddCustomKey(const std::string& path, const std::string& name, float time, glm::vec4 value,
                                std::function<void(GameObject&, glm::vec4)> setter, Ease ease = Ease::Linear);
    // Shorthands for the common tracks.
    AnimationClip& KeyAnchoredPosition(const std::string& path, float time, glm::vec2 p,
                                       Ease ease = Ease::Linear);
    AnimationClip& KeyScale(const std::string& path, float time, glm::vec3 s, Ease ease = Ease::Linear);
    AnimationClip& KeyScale(const std::string& path, float time, float s, Ease ease = Ease::Linear);
    AnimationClip& KeyRotation(const std::string& path, float time, float zDegrees, Ease ease = Ease::Linear);
    AnimationClip& KeyGroupAlpha(const std::string& path, float time, float alpha, Ease ease = Ease::Linear);
    AnimationClip& KeyColor(const std::string& path, float time, Color color, Ease ease = Ease::Linear);
    AnimationClip& KeyAlpha(const std::string& path, float time, float alpha, Ease ease = Ease::Linear);
    AnimationClip& KeyActive(const std::string& path, float time, bool active);
    // Calls function when playback passes time (events at the very start fire when the clip starts).
    AnimationClip& AddEvent(float time, std::function<void(GameObject&)> function, std::string name = "");

    // The tracks.
    const std::vector<Track>& tracks() const { return tracks_; }
    // The events, sorted by time.
    const std::vector<ClipEvent>& events() const { return events_; }
    // The value of a track at a time (clamped to its keys).
    static glm::vec4 Evaluate(const Track& track, float time);
    // Writes every track at a time (seconds) to the targets under root.
    void Sample(GameObject& root, float time) const;
    // Calls the events with from < time <= to (or to <= time < from when playing backwards); with
    // includeStart, an event exactly at from fires too.
    void FireEvents(GameObject& root, float from, float to, bool includeStart) const;

private:
    Track& TrackFor(const std::string& path, Property property, const std::string& customName);
    std::string name_;
    float length_;
    bool loop_;
    std::vector<Track> tracks_;
    std::vector<std::string> customNames_;
    std::vector<ClipEvent> events_;
};
